// The quote list: its two name filters with the search, the order of the rows, the popups'
// command ids, the remembered choices, Delete and Clear with the tasks that name a quote, and
// the numbering that Delete gives back.
#include "tests/quotes/quote_screens.h"

namespace qv::testing {
namespace {

// Quotes of accounts X and Z and product Y, some unfiled, stored out of order.
void SeedFilteredQuotes() {
  // Z goes in before X, so filter choices that read "X", "Z" show that the names are sorted and
  // not listed as they were stored.
  Add(AccountsStore, {Named(L"Z", 2, 26), Named(L"X", 2, 26)});
  Add(ProductsStore, {Named(L"Y", 2, 19)});
  // Quote puts "Unfiled" where an argument is left out, so number 2 has account X but no product,
  // while number 4 names "Unfiled" as its account. The subjects mix upper and lower case to
  // exercise both the search and the sort.
  Add(QuotesStore, {Quote(L"1", L"cab", L"X", L"Y"), Quote(L"2", L"Ab2", L"X"), Quote(L"3", L"ab1", L"X", L"Y"),
                    Quote(L"4", L"a", L"Unfiled", L"Y"), Quote(L"5", L"AB3", L"Z", L"Y")});
}

struct FilterCase {
  const wchar_t* account;
  const wchar_t* product;
  const wchar_t* search;
  std::vector<std::wstring> listed;
};
// The search matches the start of a subject, whatever the case. With X, All and "ab", account X
// offers cab, Ab2 and ab1; "cab" holds "ab" further in and drops out, which leaves ab1 and Ab2 in
// sorted order. "Unfiled" takes the quotes that store that word, while "All" leaves its property
// unchecked.
const FilterCase kFilterCases[] = {
    {L"All", L"All", L"", {L"a", L"ab1", L"Ab2", L"AB3", L"cab"}},
    {L"Unfiled", L"All", L"", {L"a"}},
    {L"All", L"Unfiled", L"", {L"Ab2"}},
    {L"X", L"Y", L"", {L"ab1", L"cab"}},
    {L"X", L"All", L"ab", {L"ab1", L"Ab2"}},
    {L"Z", L"Unfiled", L"", {}},
    {L"All", L"Y", L"AB", {L"ab1", L"AB3"}},
};

TEST_F(QuoteScreens, TheListShowsTheQuotesOfBothFiltersAndTheSearch) {
  SeedFilteredQuotes();
  OpenQuotes();
  ASSERT_EQ(Shown(), QuoteListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(driver.ComboItems(ListItem(kAccountFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"X", L"Z"}));
  EXPECT_EQ(driver.ComboItems(ListItem(kProductFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"Y"}));
  for (const FilterCase& c : kFilterCases) {
    SCOPED_TRACE(::testing::Message() << c.account << " / " << c.product << " / " << c.search);
    // The rows are compared once all three controls are set. In between, the new account still
    // works together with the product and the search of the previous case.
    driver.PickComboItem(ListItem(kAccountFilter), c.account);
    driver.PickComboItem(ListItem(kProductFilter), c.product);
    Search(c.search);
    EXPECT_EQ(Listed(), c.listed);
    // The remembered texts follow a pick at once, without the list being left first.
    EXPECT_EQ(QuoteAccountFilterText, c.account);
    EXPECT_EQ(QuoteProductFilterText, c.product);
  }
}

TEST_F(QuoteScreens, RowsAreSortedBySubjectWithoutRegardToCaseAndKeepTheirNumbers) {
  // "Alpha" (2) and "alpha" (3) are equal once case is ignored, so they keep their store order,
  // and "beta", stored first, moves behind them. The second text of a row is its number, which has
  // to travel with the subject.
  Add(QuotesStore, {Quote(L"1", L"beta"), Quote(L"2", L"Alpha"), Quote(L"3", L"alpha")});
  OpenQuotes();
  std::vector<std::wstring> rows;
  for (const auto& row : ce::test::ListRows(ListItem(kList))) rows.push_back(row.texts.at(0) + L"|" + row.texts.at(1));
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"Alpha|2", L"alpha|3", L"beta|1"}));
}

TEST_F(QuoteScreens, ThePopupsCarryTheQuoteCommandIds) {
  Add(QuotesStore, {Quote(L"7", L"Q")});
  OpenQuotes();
  // The answer to a popup is set before the tap that opens it, here and in RowCommand.
  driver.DismissPopupMenu();
  ce::test::TapListRow(ListItem(kList), 0);
  EXPECT_EQ(LastPopupItems(driver, 10100), kRowPopupItems);
  driver.DismissPopupMenu();
  driver.Tap(ListItem(kExport));
  EXPECT_EQ(LastPopupItems(driver, 10100), kExportPopupItems);
  // Dismissing the popup picks no command, yet the tapped row stays the selected quote, even after
  // the export popup.
  EXPECT_EQ(QuoteSelectedSubject, L"Q");
  EXPECT_EQ(QuoteSelectedNumber, L"7");
}

// The filters and the search come back after an edit and after the record view; home and the
// list's Cancel reset them.
TEST_F(QuoteScreens, TheListRemembersItsChoicesUntilCancel) {
  SeedFilteredQuotes();
  OpenQuotes();
  driver.PickComboItem(ListItem(kAccountFilter), L"X");
  driver.PickComboItem(ListItem(kProductFilter), L"Y");
  Search(L"c");
  // Offset 0 from the base opens the edit, and offset 2 below opens the record view. X, Y and "c"
  // leave "cab" as row 0 both times.
  RowCommand(0, 0);
  driver.Tap(FormItem(kFormCancel));
  ASSERT_EQ(Shown(), QuoteListWindow);
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"cab"});
  RowCommand(0, 2);
  ASSERT_EQ(Shown(), RecordViewWindow);
  driver.Tap(RecordViewWindow, IDC_VIEW_CLOSE);
  ASSERT_EQ(Shown(), QuoteListWindow);
  EXPECT_EQ(driver.Text(ListItem(kSearch)), L"c");
  EXPECT_EQ(Choice(ListItem(kAccountFilter)), L"X");
  EXPECT_EQ(Choice(ListItem(kProductFilter)), L"Y");

  driver.Tap(ListItem(kListCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_EQ(QuoteSearchText, L"");
  OpenQuotes();
  // Five rows prove that the filters were reset along with the search: X and Y alone would list
  // two, ab1 and cab.
  EXPECT_EQ(Listed().size(), 5u);
}

TEST_F(QuoteScreens, DeleteCarriesTheSubjectIntoTheQuoteTasksOnly) {
  Add(QuotesStore, {Quote(L"1", L"A"), Quote(L"2", L"A"), Quote(L"3", L"B")});
  // A task follows a quote when its type is "Quote" and its name equals the subject exactly. Of
  // these four, t1 alone meets both for "A": t2 has another type, t3 another letter case and t4
  // another subject.
  Add(TasksStore, {Task(L"t1", L"Quote", L"A"), Task(L"t2", L"Order", L"A"), Task(L"t3", L"Quote", L"a"),
                   Task(L"t4", L"Quote", L"B")});
  OpenQuotes();
  // The counter gets a value other than 0 so that the check below can see Delete reset it, which
  // happens even when the question is answered No.
  QuoteNumberCounter = 9;
  RowCommand(1, 1, IDNO);  // the second "A" row: number 2
  const auto& asked = driver.MessageBoxes().back();
  EXPECT_EQ(asked.text, L"Do you want to delete the quote detail of 'A' ?");
  EXPECT_EQ(asked.caption, L"Quorvel Manager");
  EXPECT_EQ(asked.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(QuoteNumberCounter, 0);
  EXPECT_EQ(Column(QuotesStore, 1).size(), 3u);
  // Column counts properties from 1, so 10 is the task's name, which Task sets at index 9.
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"A", L"A", L"a", L"B"}));

  // One of two quotes of one subject unlinks the tasks of both.
  RowCommand(1, 1, IDYES);
  EXPECT_EQ(Column(QuotesStore, 1), (std::vector<std::wstring>{L"1", L"3"}));
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"Unfiled", L"A", L"a", L"B"}));
  EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(QuoteScreens, DeletingTheHighestNumberGivesItAgainAndTheLastDeleteDisablesClearAndExport) {
  // The store is empty, so the form opens directly and the first quote needs no tap on New.
  OpenQuotes();
  TypeInto(kSubject, L"First");
  driver.Tap(FormItem(kSave));
  for (const wchar_t* subject : {L"Second", L"Third"}) {
    driver.Tap(ListItem(kNew));
    TypeInto(kSubject, subject);
    driver.Tap(FormItem(kSave));
  }
  EXPECT_EQ(Column(QuotesStore, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  RowCommand(2, 1, IDYES);  // "Third", sorted last
  driver.Tap(ListItem(kNew));
  TypeInto(kSubject, L"Fourth");
  driver.Tap(FormItem(kSave));
  // With "Third" gone, the highest stored number is 2, so "Fourth" gets 3 again.
  EXPECT_EQ(Column(QuotesStore, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(Column(QuotesStore, 2), (std::vector<std::wstring>{L"First", L"Second", L"Fourth"}));

  // Row 0 is deleted each time because the remaining rows move up.
  for (int left = 3; left > 0; --left) RowCommand(0, 1, IDYES);
  EXPECT_TRUE(Listed().empty());
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));
  driver.Tap(ListItem(kNew));
  EXPECT_EQ(Shown(), QuoteFormWindow);
}

// Clear deletes every quote, also those the filters and the search hide, unlinks the tasks of
// each subject, shows "All" in both filters and keeps the remembered choices for the next list.
TEST_F(QuoteScreens, ClearDeletesEveryQuoteAndKeepsTheRememberedFilters) {
  SeedFilteredQuotes();
  Add(TasksStore, {Task(L"t1", L"Quote", L"cab"), Task(L"t2", L"Quote", L"AB3"), Task(L"t3", L"Lead", L"a")});
  OpenQuotes();
  driver.PickComboItem(ListItem(kAccountFilter), L"X");
  driver.PickComboItem(ListItem(kProductFilter), L"Y");
  Search(L"ab");
  // One of five quotes is in view, so an empty store after Clear shows that the hidden four went
  // too.
  ASSERT_EQ(Listed(), std::vector<std::wstring>{L"ab1"});
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(kClear));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete all the Quote details?");
  EXPECT_TRUE(ReadAllRecords(QuotesStore).empty());
  // The subjects are collected in store order, not in the sorted order of the list.
  EXPECT_EQ(DeletedQuoteSubjects, (std::vector<std::wstring>{L"cab", L"Ab2", L"ab1", L"a", L"AB3"}));
  // The third task keeps "a" although quote 4 of that subject is gone, because its type is "Lead".
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"Unfiled", L"Unfiled", L"a"}));
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(driver.Text(ListItem(kSearch)), L"");
  EXPECT_EQ(Choice(ListItem(kAccountFilter)), L"All");
  EXPECT_EQ(Choice(ListItem(kProductFilter)), L"All");
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));

  driver.Tap(ListItem(kNew));
  TypeInto(kSubject, L"New");
  driver.PickComboItem(FormItem(kAccount), L"X");
  driver.PickComboItem(FormItem(kProduct), L"Y");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Choice(ListItem(kAccountFilter)), L"X");
  EXPECT_EQ(Choice(ListItem(kProductFilter)), L"Y");
  // "New" has account X and product Y, so it passes the remembered filters. It does not begin with
  // "ab", so its row also shows that the search, unlike the filters, did not come back.
  EXPECT_EQ(Listed(), std::vector<std::wstring>{L"New"});
}

TEST_F(QuoteScreens, RenamingAQuoteCarriesTheSubjectIntoTheQuoteTasksOnly) {
  Add(QuotesStore, {Quote(L"1", L"A"), Quote(L"2", L"A")});
  Add(TasksStore, {Task(L"t1", L"Quote", L"A"), Task(L"t2", L"Order", L"A"), Task(L"t3", L"Quote", L"a"),
                   Task(L"t4", L"Quote", L"A")});
  OpenQuotes();
  RowCommand(0, 0);
  // Both subjects are "A", and equal subjects keep their store order, so row 0 is number 1.
  ASSERT_EQ(QuoteSelectedNumber, L"1");
  TypeInto(kSubject, L"B");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Column(QuotesStore, 2), (std::vector<std::wstring>{L"B", L"A"}));
  // Tasks link by subject and not by number: t1 and t4 both move to "B", although quote 2 is still
  // called "A".
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"B", L"A", L"a", L"B"}));
  EXPECT_EQ(Column(TasksStore, 9), (std::vector<std::wstring>{L"Quote", L"Order", L"Quote", L"Quote"}));
}

}  // namespace
}  // namespace qv::testing
