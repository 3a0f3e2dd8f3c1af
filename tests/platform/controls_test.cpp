// The standard controls as the program uses them: edits with typing limits and forced case,
// combo boxes (sorted, found without regard to case, picked and closed), check boxes and statics.
#include <QLabel>

#include "platform/commctrl.h"
#include "platform/core.h"
#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

// Returns what CB_ADDSTRING returns. On a sorted combo the list decides where the item goes, so
// the order of the calls says nothing about the resulting indexes.
LRESULT Add(HWND combo, const wchar_t* text) { return SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)text); }

// All rows run on the same edit, so each sets the limit, the text and the caret again before it
// types. With limit 3 and an empty edit, typing "abcd" keeps "abc" and drops the "d".
TEST_F(ProgramTest, TypingLimitHoldsForTypingNotForProgramText) {
  struct Case {
    const char* what;
    int limit;
    std::wstring programText;
    std::wstring typed;
    std::wstring expected;
  };
  const Case cases[] = {
      {"typing stops at the limit", 3, L"", L"abcd", L"abc"},
      {"no limit", 0, L"", L"abcdefgh", L"abcdefgh"},
      {"program text longer than the limit is kept", 3, L"abcdef", L"", L"abcdef"},
      {"nothing can be typed onto an over-long text", 3, L"abcdef", L"x", L"abcdef"},
  };
  for (const Case& c : cases) {
    HWND edit = Item(kEdit);
    // The limit is in force before the program text is set, which is what makes the two "abcdef"
    // rows show that SetWindowTextW is not bound by it. A limit of 0 lifts the limit the row
    // before left behind.
    SendMessageW(edit, EM_LIMITTEXT, c.limit, 0);
    SetWindowTextW(edit, c.programText.c_str());
    SetFocus(edit);
    // Text set by the program leaves the caret at 0, so it is moved to the end here. Otherwise the
    // backspace after the loop would have nothing in front of it to delete.
    SendMessageW(edit, EM_SETSEL, c.programText.size(), c.programText.size());
    driver.Type(c.typed);
    EXPECT_EQ(driver.Text(edit), c.expected) << c.what;
  }
  // Deleting from an over-long text is allowed.
  driver.PressKey(VK_BACK);
  // This depends on the last row: the edit still holds "abcdef" with the caret at its end and a
  // limit of 3. The backspace removes the "f", and the five characters left may still exceed the
  // limit.
  EXPECT_EQ(driver.Text(Item(kEdit)), L"abcde");
}

TEST_F(ProgramTest, EachTypedCharacterSendsOneChange) {
  SetFocus(Item(kEdit));
  // Clearing after SetFocus leaves only what the typing causes, because the whole log is compared
  // below.
  Log.clear();
  driver.Type(L"Hi");
  EXPECT_EQ(Log, (Lines{"screen WM_COMMAND 1001 EN_CHANGE", "screen WM_COMMAND 1001 EN_CHANGE"}));
  EXPECT_EQ(driver.Text(Item(kEdit)), L"Hi");
}

TEST_F(ProgramTest, EditStylesShapeWhatIsTyped) {
  struct Case {
    int id;
    std::wstring typed;
    std::wstring text;
  };
  const Case cases[] = {
      {kLowerEdit, L"MiXeD Case", L"mixed case"},
      {kPassword, L"Secret1", L"Secret1"},  // masked on screen, read back in clear
      {kMultiEdit, L"one\ntwo", L"one\r\ntwo"},
  };
  for (const Case& c : cases) {
    // A tap rather than SetFocus, so each row also checks that tapping an edit gives it the focus.
    driver.Tap(ScreenWindow, c.id);
    EXPECT_EQ(driver.Focus(), Item(c.id));
    driver.Type(c.typed);
    EXPECT_EQ(driver.Text(Item(c.id)), c.text) << "control " << c.id;
  }
  // Program text that already has CR LF must come back unchanged, while the single line feed typed
  // in the table above is stored as CR LF.
  SetWindowTextW(Item(kMultiEdit), L"a\r\nb");
  EXPECT_EQ(driver.Text(Item(kMultiEdit)), L"a\r\nb");
}

TEST_F(ProgramTest, FocusWithTheWholeTextSelected) {
  SetWindowTextW(Item(kEdit), L"Unfiled");
  SetFocus(Item(kEdit));
  // An end of -1 means the end of the text, so the seven characters of "Unfiled" give the
  // selection (0, 7).
  SendMessageW(Item(kEdit), EM_SETSEL, 0, -1);
  EXPECT_EQ(driver.Focus(), Item(kEdit));
  EXPECT_EQ(driver.Selection(Item(kEdit)), std::make_pair(0, 7));
  // The end position is exclusive: 2 to 4 covers the "fi" of "Unfiled", and typing "X" over it
  // leaves "UnXled".
  SendMessageW(Item(kEdit), EM_SETSEL, 2, 4);
  EXPECT_EQ(driver.Selection(Item(kEdit)), std::make_pair(2, 4));
  driver.Type(L"X");
  EXPECT_EQ(driver.Text(Item(kEdit)), L"UnXled") << "typing replaces the selection";
}

TEST_F(ProgramTest, AProgramTextShowsFromItsStart) {
  // Longer than the edit is wide: the start shows, the caret before it, nothing selected.
  const std::wstring text = L"christopher.montgomery-whitfield@contoso.example";
  SetWindowTextW(Item(kEdit), text.c_str());
  EXPECT_EQ(driver.Selection(Item(kEdit)), std::make_pair(0, 0));
  SetFocus(Item(kEdit));
  // The text is made different from the first one, so this is a real change made while the edit
  // has the focus.
  SetWindowTextW(Item(kEdit), (text + L".org").c_str());
  EXPECT_EQ(driver.Selection(Item(kEdit)), std::make_pair(0, 0)) << "also while it has the focus";
}

TEST_F(ProgramTest, SortedComboKeepsListOrderWithoutRegardToCase) {
  HWND list = Item(kList);
  // "Alpha" and "alpha" compare equal when case is ignored, and the expected list has them in the
  // order they were added.
  for (const wchar_t* name : {L"delta", L"Alpha", L"charlie", L"Bravo", L"alpha"}) Add(list, name);
  EXPECT_EQ(driver.ComboItems(list), (std::vector<std::wstring>{L"Alpha", L"alpha", L"Bravo", L"charlie", L"delta"}));
  EXPECT_EQ(driver.ComboSelection(list), -1) << "adding selects nothing";
  // Inserting at a position never sorts: the filters put "All" and "Unfiled" on top this way.
  SendMessageW(list, CB_INSERTSTRING, 0, (LPARAM)L"Unfiled");
  // Each insert at 0 pushes the earlier ones down, so "All", inserted last, ends above "Unfiled".
  // The two join the five sorted names, which gives the count of 7.
  SendMessageW(list, CB_INSERTSTRING, 0, (LPARAM)L"All");
  EXPECT_EQ(driver.ComboItems(list).front(), L"All");
  EXPECT_EQ(driver.ComboItems(list)[1], L"Unfiled");
  EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 7);
}

TEST_F(ProgramTest, ComboFindsWholeTextsIgnoringCase) {
  HWND list = Item(kList);
  // The names are added in alphabetical order, so their sorted indexes are 0, 1 and 2 and the
  // expected results can be written as plain numbers.
  for (const wchar_t* name : {L"Apparel", L"Banking", L"Biotechnology"}) Add(list, name);
  struct Case {
    const wchar_t* text;
    LRESULT expected;
  };
  // The misses show that the whole text must match: a prefix such as "Bank" fails, an empty text
  // finds nothing, and the trailing space in "Apparel " counts.
  const Case cases[] = {{L"banking", 1}, {L"BIOTECHNOLOGY", 2}, {L"Bank", CB_ERR}, {L"", CB_ERR}, {L"Apparel ", CB_ERR}};
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageW(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)c.text), c.expected)
        << QString::fromWCharArray(c.text).toStdString();
  EXPECT_EQ(SendMessageW(list, CB_FINDSTRING, (WPARAM)-1, (LPARAM)L"bi"), 2) << "prefix search";
  EXPECT_EQ(SendMessageW(list, CB_SETCURSEL, 1, 0), 1);
  // CB_GETLBTEXT is not told the size of the buffer, so the buffer must hold the item and its
  // terminator. "Banking" needs 8 of the 20 characters, and the returned length of 7 leaves the
  // terminator out.
  wchar_t text[20];
  EXPECT_EQ(SendMessageW(list, CB_GETLBTEXT, 1, (LPARAM)text), 7);
  EXPECT_EQ(std::wstring(text), L"Banking");
  EXPECT_EQ(driver.Text(list), L"Banking") << "a drop-down list's text is its selected item";
  // Index 9 is past the three items. The call fails and also clears the earlier selection of item
  // 1, so a failed CB_SETCURSEL is not without effect.
  EXPECT_EQ(SendMessageW(list, CB_SETCURSEL, 9, 0), CB_ERR);
  EXPECT_EQ(driver.ComboSelection(list), -1) << "an index beyond the items selects none";
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  EXPECT_TRUE(driver.ComboItems(list).empty());
}

// The rows share one combo and build on each other. The selection starts at 0, the first row moves
// it to 2, the second picks "Cid" again by a text in other case, and the third only opens and
// closes the list.
TEST_F(ProgramTest, PickingAndClosingAComboNotifiesAsTheProgramExpects) {
  HWND list = Item(kList);
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cid"}) Add(list, name);
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  struct Case {
    const char* what;
    std::function<void()> act;
    Lines expected;
    int selection;
  };
  // The order matters: the change is reported before the list closes. When the picked item is
  // already selected, CBN_SELCHANGE is left out and only the opening and closing are reported.
  const Lines pick = {"screen WM_COMMAND 1005 CBN_DROPDOWN", "screen WM_COMMAND 1005 CBN_SELCHANGE",
                      "screen WM_COMMAND 1005 CBN_CLOSEUP"};
  const Lines closeOnly = {"screen WM_COMMAND 1005 CBN_DROPDOWN", "screen WM_COMMAND 1005 CBN_CLOSEUP"};
  const Case cases[] = {
      {"pick another item", [&] { driver.PickComboItem(list, 2); }, pick, 2},
      {"pick the same item", [&] { driver.PickComboItem(list, L"cid"); }, closeOnly, 2},
      {"open and close", [&] { driver.OpenCloseCombo(list); }, closeOnly, 2},
  };
  for (const Case& c : cases) {
    Log.clear();
    c.act();
    EXPECT_EQ(Log, c.expected) << c.what;
    EXPECT_EQ(driver.ComboSelection(list), c.selection) << c.what;
  }
}

TEST_F(ProgramTest, SelectionChangeArrivesWithTheNewSelection) {
  HWND list = Item(kList);
  for (const wchar_t* name : {L"Ann", L"Bob"}) Add(list, name);
  // -5 is neither an index nor CB_ERR, so a failure shows whether the notification never came or
  // came without a selection.
  LRESULT seen = -5;
  // The hook asks the combo for its selection while the notification is being handled, using the
  // control handle in lParam. It captures a local by reference, so it must not be called once the
  // test body has ended.
  ScreenHook = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
      seen = SendMessageW(reinterpret_cast<HWND>(lParam), CB_GETCURSEL, 0, 0);
    return false;
  };
  driver.PickComboItem(list, 1);
  EXPECT_EQ(seen, 1);
}

TEST_F(ProgramTest, EditableComboTakesTypedAndChosenText) {
  HWND combo = Item(kEditableCombo);
  // Inserting at -1 appends, and this combo has no CBS_SORT, so the second question is item 1 for
  // the pick below.
  for (const wchar_t* q : {L"name of your pet", L"your first car or bike"}) SendMessageW(combo, CB_INSERTSTRING, -1, (LPARAM)q);
  SendMessageW(combo, CB_LIMITTEXT, 10, 0);
  driver.Tap(combo);
  SetFocus(combo);
  Log.clear();
  // The first ten characters, "My Own Que", are accepted and lowered. The five after them are
  // refused and send no CBN_EDITCHANGE, hence exactly ten notifications.
  driver.Type(L"My Own Question");
  EXPECT_EQ(driver.Text(combo), L"my own que") << "lower case, limited while typing";
  EXPECT_EQ(LogWith("CBN_EDITCHANGE").size(), 10u);
  driver.PickComboItem(combo, 1);
  EXPECT_EQ(driver.Text(combo), L"your first car or bike") << "a chosen item is not limited";
  // Selecting -1 also empties the edit part, not just the list's selection.
  SendMessageW(combo, CB_SETCURSEL, (WPARAM)-1, 0);
  EXPECT_EQ(driver.Text(combo), L"");
}

TEST_F(ProgramTest, CheckBoxTapTogglesAndNotifies) {
  HWND check = Item(kCheck);
  Log.clear();
  // The check box has BS_AUTOCHECKBOX and toggles itself; the program's dialog procedure does
  // nothing but log the click. Code 0 is BN_CLICKED, which the log writes as a number because its
  // table has no name for it.
  driver.Tap(check);
  EXPECT_TRUE(driver.Checked(check));
  EXPECT_EQ(Log, (Lines{"screen WM_COMMAND 1008 code 0"}));
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  driver.Tap(check);
  EXPECT_FALSE(driver.Checked(check));
}

TEST_F(ProgramTest, StaticsShowTheirTextAndPictures) {
  auto* picture = qobject_cast<QLabel*>(driver.WidgetOf(Item(kPicture)));
  auto* icon = qobject_cast<QLabel*>(driver.WidgetOf(Item(kIconStatic)));
  auto* wrapped = qobject_cast<QLabel*>(driver.WidgetOf(Item(kWrapped)));
  // qobject_cast gives null for a widget of another type, so the test stops here instead of
  // dereferencing null below.
  ASSERT_TRUE(picture && icon && wrapped);
  EXPECT_EQ(picture->pixmap().size(), QSize(16, 12)) << "bitmap 300 from its XPM text";
  EXPECT_EQ(icon->pixmap().size(), QSize(16, 16));
  EXPECT_TRUE(wrapped->wordWrap());
  // The trailing space has to survive both in the label that is shown and in the text read back.
  SetDlgItemTextW(ScreenWindow, kLabel, L"Account ");
  EXPECT_EQ(qobject_cast<QLabel*>(driver.WidgetOf(Item(kLabel)))->text(), QStringLiteral("Account "));
  EXPECT_EQ(driver.Text(ScreenWindow, kLabel), L"Account ");
}

// WM_SETFONT gives every control, standard or common, the font it names; a dead font handle
// gives the default control font back.
TEST_F(ProgramTest, EveryControlTakesTheFontItIsGiven) {
  LOGFONTW description{};
  // The height and weight are picked to differ from the default control font; the ASSERT_NE below
  // makes sure of it, since otherwise the fallback check would prove nothing.
  description.lfHeight = 20;
  description.lfWeight = 700;
  HFONT font = CreateFontIndirectW(&description);
  // Made from the same description as the live font and then deleted. If a control still honoured
  // the dead handle, it would keep the given font and fail the last check.
  HFONT deadFont = CreateFontIndirectW(&description);
  DeleteObject(deadFont);
  const QFont given = detail::FontOf(font);
  ASSERT_NE(given, detail::DefaultControlFont());
  struct Case {
    const wchar_t* className;
    DWORD style;
  };
  const Case cases[] = {
      {WC_EDITW, ES_AUTOHSCROLL},        {WC_EDITW, ES_MULTILINE},
      {WC_COMBOBOXW, CBS_DROPDOWNLIST},  {WC_COMBOBOXW, CBS_DROPDOWN},
      {WC_BUTTONW, BS_PUSHBUTTON},       {WC_BUTTONW, BS_AUTOCHECKBOX},
      {WC_STATICW, SS_LEFT},             {WC_LISTVIEW, LVS_REPORT},
      {WC_TABCONTROL, 0},                {DATETIMEPICK_CLASSW, 0},
  };
  // Ids from 1200 up stay clear of the ids the dialog's own controls use.
  int id = 1200;
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromWCharArray(c.className).toStdString() + " style " + std::to_string(c.style));
    HWND control = CreateWindowExW(0, c.className, L"", WS_CHILD | WS_VISIBLE | c.style, 0, 0, 60, 20,
                                   ScreenWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                   driver.Instance(), nullptr);
    ASSERT_NE(driver.WidgetOf(control), nullptr);
    EXPECT_EQ(SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE), 0);
    EXPECT_EQ(driver.WidgetOf(control)->font(), given);
    // The live font is applied first, so going back to the default shows as a change rather than
    // as a control that was never touched.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(deadFont), TRUE);
    EXPECT_EQ(driver.WidgetOf(control)->font(), detail::DefaultControlFont());
    // Each control is destroyed before the font is deleted after the loop, so no control is left
    // with a deleted font.
    DestroyWindow(control);
  }
  DeleteObject(font);
}

}  // namespace
}  // namespace layer
