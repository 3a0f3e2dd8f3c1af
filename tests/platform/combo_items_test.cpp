// The items of a combo box as the program fills and searches them: sorted boxes in list order
// whether their names come one by one or in one batch, equal names in the order they came, the
// selection staying on its item across adds and inserts, and the finds' first match.
#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/program_fixture.h"

namespace layer {
namespace {

using Texts = std::vector<std::wstring>;

const std::wstring kFifty(50, L'm');

LRESULT Add(HWND combo, const std::wstring& text) {
  return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT AddBatch(HWND combo, const Texts& texts) {
  std::vector<LPCWSTR> pointers;
  for (const std::wstring& text : texts) pointers.push_back(text.c_str());
  return SendMessageW(combo, QVCB_ADDSTRINGS, pointers.size(), reinterpret_cast<LPARAM>(pointers.data()));
}

std::wstring Selected(HWND combo) {
  LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  wchar_t text[100] = L"";
  if (at >= 0) SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(ProgramTest, SortedBoxOrdersNamesAloneAndInABatchAlike) {
  // Case twins, an empty name, names equal over their first 50 characters, a character below
  // the letters, and a letter beyond ASCII.
  const Texts added = {L"delta", L"Alpha", L"alpha", L"",     L"beta",    kFifty + L"x", L"ALPHA",
                       L"_x",    L"école", kFifty,  L"Beta", kFifty + L"a", L"zebra"};
  const Texts expected = {L"",   L"_x",    L"Alpha",       L"alpha", L"ALPHA",       L"beta",  L"Beta",
                          L"delta", kFifty + L"x", kFifty, kFifty + L"a", L"zebra", L"école"};
  struct Case {
    const char* how;
    std::size_t aloneFirst;  // how many are added one by one before the rest come in a batch
  };
  for (const Case& c : {Case{"one by one", added.size()}, Case{"in one batch", 0}, Case{"some, then a batch", 5}}) {
    HWND list = Item(kList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (std::size_t i = 0; i < c.aloneFirst; ++i) Add(list, added[i]);
    if (c.aloneFirst < added.size()) {
      EXPECT_EQ(AddBatch(list, Texts(added.begin() + static_cast<std::ptrdiff_t>(c.aloneFirst), added.end())),
                static_cast<LRESULT>(added.size())) << c.how;
    }
    EXPECT_EQ(driver.ComboItems(list), expected) << c.how;
    EXPECT_EQ(driver.ComboSelection(list), -1) << c.how;
  }
}

// A batch puts its names where adding them one by one would, however their keys compare: in
// one set only characters up to U+00FE, in the other letters beyond Latin-1 and characters at
// the top of the 16-bit range and beyond it; each with names alike over eight and sixteen
// characters and case twins.
TEST_F(ProgramTest, BatchSortsAsAddingOneByOneDoes) {
  const Texts sets[] = {
      {L"abcdefghijklmnopq", L"ABCDEFGHIJKLMNOPQ", L"abcdefghijklmnop", L"abcdefghijklmnoPr",
       L"abcdefgh", L"abcdefghI", L"þorn", L"Þorn", L"Þ", L"\u00E6sir", L"\u00C6SIR", L"\x01", L"",
       L"z\u00FE", kFifty, kFifty + L"b", kFifty + L"a", L"~", L"\u007F", L"ss", L"\u00DF"},
      {L"abcdefghij", L"ABCDEFGHIJ", L"abcdefgh", L"abcdefghIk", L"ΣΟΦΙΑ", L"σοφια",
       L"\U0001F600b", L"\U0001F600a", L"\U0001F600", L"\uFFFDx", L"\uFFFD", L"\uFFFEa", L"\uFFFE",
       L"\uFFFFb", L"\uFFFFa", L"\uFFFF", L"école", L"Ecole", L"", kFifty + L"z", kFifty}};
  for (const Texts& added : sets) {
    HWND list = Item(kList);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& text : added) Add(list, text);
    const Texts oneByOne = driver.ComboItems(list);
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    AddBatch(list, added);
    EXPECT_EQ(driver.ComboItems(list), oneByOne);
  }
}

// Names deleted from a long box until most of what it held is gone, with adds between: every
// name left reads back, in its place.
TEST_F(ProgramTest, ManyDeletesLeaveEveryOtherNameAsItWas) {
  HWND list = Item(kList);
  Texts names;
  for (int i = 0; i < 3000; ++i) names.push_back(L"name " + std::to_wstring(100000 + i));
  AddBatch(list, names);
  Texts expected;
  for (int i = 0; i < 3000; ++i) {
    if (i % 4 == 0) expected.push_back(names[static_cast<std::size_t>(i)]);
    if (i % 4 != 0) SendMessageW(list, CB_DELETESTRING, expected.size(), 0);
    if (i % 500 == 0) {
      const std::wstring added = L"zz " + std::to_wstring(i);
      Add(list, added);
    }
  }
  for (const wchar_t* added : {L"zz 0", L"zz 1000", L"zz 1500", L"zz 2000", L"zz 2500", L"zz 500"})
    expected.push_back(added);
  EXPECT_EQ(driver.ComboItems(list), expected);
}

TEST_F(ProgramTest, SelectionStaysOnItsItemAcrossAddsAndInserts) {
  HWND list = Item(kList);
  AddBatch(list, {L"beta", L"delta"});
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  Log.clear();
  struct Step {
    const char* what;
    std::function<void()> act;
    LRESULT selection;
  };
  const Step steps[] = {
      {"an add before it", [&] { Add(list, L"alpha"); }, 1},
      {"an add after it", [&] { Add(list, L"gamma"); }, 1},
      {"a twin added", [&] { Add(list, L"BETA"); }, 1},
      {"a batch around it", [&] { AddBatch(list, {L"zeta", L"aleph", L"Beta", L"abc"}); }, 3},
      {"an insert on top", [&] { SendMessageW(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"All")); }, 4},
      {"an item before it deleted", [&] { SendMessageW(list, CB_DELETESTRING, 1, 0); }, 3},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), s.selection) << s.what;
    EXPECT_EQ(Selected(list), L"beta") << s.what;
  }
  EXPECT_EQ(driver.ComboItems(list),
            (Texts{L"All", L"aleph", L"alpha", L"beta", L"BETA", L"Beta", L"delta", L"gamma", L"zeta"}));
  EXPECT_TRUE(Log.empty()) << "filling a box notifies nothing";

  HWND editable = Item(kEditableCombo);
  SetFocus(editable);
  driver.Type(L"typed");
  AddBatch(editable, {L"one", L"two"});
  Add(editable, L"three");
  EXPECT_EQ(driver.Text(editable), L"typed") << "an editable box keeps its text";
  EXPECT_EQ(driver.ComboItems(editable), (Texts{L"one", L"two", L"three"})) << "an unsorted box appends";
}

TEST_F(ProgramTest, AddsAfterItemsInsertedOutOfOrderFollowTheFirstGreaterItem) {
  // The filters put "All" and "Unfiled" on top of their names; a name added after that goes
  // before the first item that sorts after it, wherever the order was broken.
  HWND list = Item(kList);
  AddBatch(list, {L"Cherry", L"Banana"});
  SendMessageW(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"Unfiled"));
  SendMessageW(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(L"All"));
  EXPECT_EQ(Add(list, L"Carrot"), 1) << "before \"Unfiled\", though \"Banana\" sorts before it";
  AddBatch(list, {L"Date", L"Avocado"});
  EXPECT_EQ(driver.ComboItems(list),
            (Texts{L"All", L"Avocado", L"Carrot", L"Date", L"Unfiled", L"Banana", L"Cherry"}));
}

TEST_F(ProgramTest, FindsTheFirstMatchAfterTheStartGoingRound) {
  HWND list = Item(kList);
  AddBatch(list, {L"Banana", L"apple", L"Apricot", L"Apple", kFifty + L"b", kFifty + L"a"});
  ASSERT_EQ(driver.ComboItems(list),
            (Texts{L"apple", L"Apple", L"Apricot", L"Banana", kFifty + L"b", kFifty + L"a"}));
  struct Case {
    UINT message;
    int after;
    std::wstring text;
    LRESULT found;
  };
  const Case cases[] = {
      {CB_FINDSTRINGEXACT, -1, L"APPLE", 0},
      {CB_FINDSTRINGEXACT, 0, L"APPLE", 1},
      {CB_FINDSTRINGEXACT, 1, L"APPLE", 0},  // round to the top
      {CB_FINDSTRINGEXACT, -1, L"appl", CB_ERR},
      {CB_FINDSTRINGEXACT, -1, L"apples", CB_ERR},
      {CB_FINDSTRINGEXACT, -1, kFifty + L"A", 5},  // beyond the 50 characters that sort
      {CB_FINDSTRINGEXACT, -1, kFifty, CB_ERR},
      {CB_FINDSTRING, 1, L"ap", 2},
      {CB_FINDSTRING, 2, L"AP", 0},
      {CB_FINDSTRING, -1, kFifty + L"B", 4},
      {CB_FINDSTRING, 3, L"", 4},
      {CB_FINDSTRING, -1, L"cherry", CB_ERR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageW(list, c.message, static_cast<WPARAM>(c.after), reinterpret_cast<LPARAM>(c.text.c_str())), c.found)
        << (c.message == CB_FINDSTRING ? "prefix " : "exact ") << c.after << " "
        << std::string(c.text.begin(), c.text.end());
  EXPECT_EQ(SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"ban")), 3);
  EXPECT_EQ(Selected(list), L"Banana");
  EXPECT_EQ(SendMessageW(list, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"kiwi")), CB_ERR);
  EXPECT_EQ(Selected(list), L"Banana") << "no match leaves the selection";
}

// A box orders and finds as the program's lists do, whatever the user's locale: in the "C"
// locale too, a capital beyond ASCII is the twin of its small letter.
TEST_F(ProgramTest, BoxesFoldCapitalsBeyondAsciiInAnyLocale) {
  const std::string was = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  HWND list = Item(kList);
  for (const wchar_t* name : {L"zebra", L"école", L"ÉCOLE", L"Ωmega", L"ωmega"}) Add(list, name);
  EXPECT_EQ(driver.ComboItems(list), (Texts{L"zebra", L"école", L"ÉCOLE", L"Ωmega", L"ωmega"}));
  EXPECT_EQ(SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"ΩMEGA")), 3);
  std::setlocale(LC_ALL, was.c_str());
}

}  // namespace
}  // namespace layer
