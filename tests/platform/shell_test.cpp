// The shell and the modal calls: the menu bar made from its resource, full-screen dialogs and the
// input panel, popup menus, message boxes, file dialogs and the colour chooser.
#include <gtest/gtest-spi.h>

#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

using Lines = std::vector<std::string>;

// These tests act on the running program through the driver and read back either the program's
// message log or the driver's records of what was shown. A modal call cannot wait for a person, so
// its answer is queued on the driver before the call that will use it; a message box or colour
// dialog with no answer of its own fails the test. Log is cleared just before the action under
// test, so that an exact comparison also proves that no other logged message arrived.
TEST_F(ProgramTest, MenuBarComesFromItsResource) {
  ASSERT_EQ(driver.MenuBar(), MenuBarWindow);
  EXPECT_EQ(SendMessageW(MenuBarWindow, TB_BUTTONCOUNT, 0, 0), 3);
  EXPECT_EQ(driver.MenuBarTooltips(), (std::vector<std::wstring>{L"Tools", L"Reminder", L"Exit"}));
  for (UINT command : {kToolsButton, kReminder, kExit}) EXPECT_TRUE(driver.MenuBarButtonEnabled(command));
  Log.clear();
  driver.TapMenuBarButton(kReminder);
  EXPECT_EQ(Log, (Lines{"main WM_COMMAND 40029 code 0"}));
}

TEST_F(ProgramTest, DisabledMenuBarButtonsDoNothing) {
  // TB_ENABLEBUTTON takes a command id, not a position, and the new state in the low word of
  // lParam. Its result tells whether such a button exists, which the call with 12345 relies on.
  for (UINT command : {kToolsButton, kReminder})
    EXPECT_TRUE(SendMessageW(MenuBarWindow, TB_ENABLEBUTTON, command, MAKELONG(FALSE, 0)));
  EXPECT_FALSE(SendMessageW(MenuBarWindow, TB_ENABLEBUTTON, 12345, MAKELONG(FALSE, 0))) << "no such button";
  EXPECT_FALSE(driver.MenuBarButtonEnabled(kReminder));
  EXPECT_TRUE(driver.MenuBarButtonEnabled(kExit));
  Log.clear();
  driver.TapMenuBarButton(kReminder);
  driver.TapMenuBarItem(kToolsButton, kCategory);
  EXPECT_TRUE(LogWith("WM_COMMAND").empty());
  EXPECT_TRUE(driver.PopupMenus().empty());
  // Enabling the button again and getting its command shows that the silence above came from the
  // disabled state and not from a tap that never works.
  SendMessageW(MenuBarWindow, TB_ENABLEBUTTON, kReminder, MAKELONG(TRUE, 0));
  driver.TapMenuBarButton(kReminder);
  EXPECT_EQ(LogWith("WM_COMMAND"), (Lines{"main WM_COMMAND 40029 code 0"}));
}

TEST_F(ProgramTest, DropDownButtonOpensItsMenuByItself) {
  Log.clear();
  // This one call both opens the button's menu and picks the entry, so a single WM_COMMAND with
  // the entry's id is expected and none for the button.
  driver.TapMenuBarItem(kToolsButton, kIndustry);
  EXPECT_EQ(LogWith("WM_COMMAND"), (Lines{"main WM_COMMAND 40014 code 0"})) << "the item, not the button";
  ASSERT_EQ(driver.PopupMenus().size(), 1u);
  const auto& menu = driver.PopupMenus()[0];
  EXPECT_EQ(menu.owner, MainWindow);
  ASSERT_EQ(menu.items.size(), 3u);
  EXPECT_EQ(menu.items[0].text, L"Category");
  EXPECT_TRUE(menu.items[1].separator);
  EXPECT_EQ(menu.point.y, 294) << "it opens upwards from the top of the bar";
  Log.clear();
  // The dismissal is queued first, because the tap on the next line opens the menu and needs its
  // answer ready.
  driver.DismissPopupMenu();
  driver.TapMenuBarButton(kToolsButton);
  EXPECT_TRUE(LogWith("WM_COMMAND").empty()) << "a dismissed menu sends nothing";
}

TEST_F(ProgramTest, FullScreenDialogAndInputPanelState) {
  HWND screen = CreateDialogIndirectParamW(
      driver.Instance(),
      (LPCDLGTEMPLATEW)LockResource(LoadResource(driver.Instance(), FindResourceW(driver.Instance(), MAKEINTRESOURCEW(kNextDialog), RT_DIALOG))),
      MainWindow, [](HWND, UINT, WPARAM, LPARAM) -> BOOL { return FALSE; }, 0);
  RECT r;
  GetWindowRect(screen, &r);
  // 239 x 265 px, one pixel narrower and three shorter than the full-screen size checked at the
  // end.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 26, 239, 291}))
      << "without the shell, the template's size at the owner's origin";
  struct Step {
    std::function<void()> act;
    bool up;
  };
  // The steps run in order and each starts from the panel state the one before left. SIP_UNCHANGED
  // is expected up only because the first step raised the panel, and the second SIP_UP undoes the
  // lowering by SHInitDialog so that SIP_DOWN has something to change.
  const Step steps[] = {
      {[&] { SHSipPreference(screen, SIP_UP); }, true},
      {[&] { SHSipPreference(screen, SIP_UNCHANGED); }, true},
      {[&] {
         SHINITDLGINFO info{SHIDIM_FLAGS, screen, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN};
         SHInitDialog(&info);
       },
       false},
      {[&] { SHSipPreference(screen, SIP_UP); }, true},
      {[&] { SHSipPreference(screen, SIP_DOWN); }, false},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(driver.InputPanelUp(), s.up);
  }
  GetWindowRect(screen, &r);
  // The SHInitDialog step resized the dialog and the later panel changes left it so: 240 wide, and
  // 294 - 26 = 268 high, ending where the menu bar begins.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{0, 26, 240, 294}));
  SHACTIVATEINFO info{};
  EXPECT_TRUE(SHHandleWMSettingChange(MainWindow, 0, 0, &info));
}

TEST_F(ProgramTest, PopupMenuChoiceArrivesAfterTheMenuHasClosed) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 7100, L"Edit");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, 7101, L"Delete");
  struct Case {
    const char* what;
    std::function<void()> answer;
    Lines expected;
  };
  const Case cases[] = {
      {"a choice", [&] { driver.AnswerPopupMenu(7101); }, {"returned", "screen WM_COMMAND 7101 code 0"}},
      {"a dismissal", [&] { driver.DismissPopupMenu(); }, {"returned"}},
  };
  for (const Case& c : cases) {
    // The answer waits in the driver until TrackPopupMenu asks for it.
    c.answer();
    Log.clear();
    TrackPopupMenu(menu, TPM_CENTERALIGN | TPM_LEFTBUTTON, 120, 150, 0, ScreenWindow, nullptr);
    // This marker fixes the order: a command sent from inside TrackPopupMenu would be logged
    // before "returned", a posted one only after it, once Pump delivers it.
    Log.push_back("returned");
    driver.Pump();
    EXPECT_EQ(Log, c.expected) << c.what;
  }
  const auto& shown = driver.PopupMenus().back();
  EXPECT_EQ(shown.point.x, 120);
  EXPECT_EQ(shown.point.y, 150);
  // Masking the flags checks the alignment alone, whatever else was passed.
  EXPECT_EQ(shown.flags & TPM_CENTERALIGN, TPM_CENTERALIGN);
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, ScreenWindow, nullptr)) << "a destroyed menu shows nothing";
}

TEST_F(ProgramTest, MessageBoxesAreRecordedAndAnswered) {
  struct Case {
    UINT type;
    int answer;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, IDOK},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_ICONQUESTION, IDNO},
      {MB_OK | MB_ICONSTOP, IDOK},
      {MB_OK | MB_ICONINFORMATION, IDOK},
      {MB_OK, IDOK},
  };
  for (const Case& c : cases) {
    driver.AnswerMessageBox(c.answer);
    EXPECT_EQ(MessageBoxW(ScreenWindow, L"Account name already exists.", L"Quorvel Manager", c.type), c.answer);
    const auto& box = driver.MessageBoxes().back();
    EXPECT_EQ(box.caption, L"Quorvel Manager");
    EXPECT_EQ(box.text, L"Account name already exists.");
    // One type value holds both parts, and the masks separate them: MB_YESNO | MB_ICONQUESTION is
    // 0x24, giving icon 0x20 and buttons 0x04. The plain MB_OK case gives 0 for both.
    EXPECT_EQ(box.Icon(), c.type & MB_ICONMASK);
    EXPECT_EQ(box.Buttons(), c.type & MB_TYPEMASK);
  }
}

TEST_F(ProgramTest, AnUnexpectedModalCallFailsTheTestWithItsText) {
  static int result = 0;
  // The macro catches the failure that the unanswered box reports and passes only if there is
  // exactly one, with the box's text in it. The call still returns, so the program under test can
  // go on.
  EXPECT_NONFATAL_FAILURE(result = MessageBoxW(ScreenWindow, L"Delete it?", L"Quorvel Manager", MB_YESNO),
                          "Delete it?");
  EXPECT_EQ(result, IDNO) << "a cancel-like answer";
  driver.AnswerMessageBox(IDOK);
  static CHOOSECOLOR cc{};
  // Starting from TRUE makes the later FALSE proof that the call returned it.
  static BOOL chosen = TRUE;
  EXPECT_NONFATAL_FAILURE(chosen = ChooseColor(&cc), "colour dialog");
  EXPECT_FALSE(chosen);
  // The queued answer is for a message box, so the colour dialog must not use it up; the box below
  // then takes it.
  EXPECT_EQ(driver.PendingAnswers(), 1u);
  MessageBoxW(ScreenWindow, L"Done", L"Quorvel Manager", MB_OK);
}

TEST_F(ProgramTest, FileDialogsTakeThePathAsTyped) {
  wchar_t path[260] = L"";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = ScreenWindow;
  // Names and patterns alternate, each ended by a null, and an empty string ends the list. The
  // literal's own terminator supplies that last null.
  ofn.lpstrFilter = L"HTML Files(*.htm)\0*.htm\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = 260;
  ofn.lpstrTitle = L"HTML Files";
  ofn.Flags = OFN_EXPLORER;
  driver.CancelFileDialog();
  EXPECT_FALSE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(std::wstring(path), L"") << "a cancel leaves the buffer";
  driver.AnswerSaveFile(L"/tmp/exports/accounts");
  EXPECT_TRUE(GetSaveFileNameW(&ofn));
  EXPECT_EQ(std::wstring(path), L"/tmp/exports/accounts") << "no extension is added";
  // "/tmp/exports/" is 13 characters, so the file name starts at index 13; an extension offset of
  // 0 means that the name has none.
  EXPECT_EQ(ofn.nFileOffset, 13);
  EXPECT_EQ(ofn.nFileExtension, 0);
  const auto& shown = driver.FileDialogs().back();
  EXPECT_TRUE(shown.save);
  EXPECT_EQ(shown.title, L"HTML Files");
  ASSERT_EQ(shown.filters.size(), 1u);
  EXPECT_EQ(shown.filters[0].name, L"HTML Files(*.htm)");
  EXPECT_EQ(shown.filters[0].pattern, L"*.htm");
  EXPECT_EQ(shown.proposedName, L"") << "what the buffer held on entry";

  // 300 characters cannot fit the 260 given in nMaxFile, which also has to hold the terminating
  // null.
  driver.AnswerOpenFile(std::wstring(300, L'x'));
  EXPECT_FALSE(GetOpenFileNameW(&ofn)) << "a path longer than the buffer is refused";
  driver.AnswerOpenFile(L"/tmp/backup.qvm");
  EXPECT_TRUE(GetOpenFileNameW(&ofn));
  EXPECT_EQ(std::wstring(path), L"/tmp/backup.qvm");
  EXPECT_FALSE(driver.FileDialogs().back().save);
}

TEST_F(ProgramTest, ColourChooserStartsFromTheColourAndCancelKeepsIt) {
  static COLORREF custom[16] = {};
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof(cc);
  cc.hwndOwner = ScreenWindow;
  cc.rgbResult = RGB(255, 216, 192);
  cc.lpCustColors = custom;
  // CC_RGBINIT makes rgbResult an input as well: the chooser starts from it and overwrites it only
  // when a colour is chosen.
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  driver.CancelColor();
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 216, 192));
  driver.AnswerColor(RGB(1, 2, 3));
  EXPECT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));
  ASSERT_EQ(driver.ColorDialogs().size(), 2u);
  // The second dialog still started from the original colour, so the cancelled first one changed
  // nothing; this record keeps the starting colour even though rgbResult now holds the chosen one.
  EXPECT_EQ(driver.ColorDialogs()[1].initial, RGB(255, 216, 192));
  EXPECT_EQ(driver.ColorDialogs()[1].flags, CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR);
}

}  // namespace
}  // namespace layer
