// The opportunity and product lists: the filter over its names, the order and the search
// prefix, the popup commands, Delete and Clear with what they leave, and the remembered state.
#include "tests/opportunities_products/pipeline_screens.h"

namespace qv::testing {
namespace {

TEST_P(EachPipelineModule, TheFilterOffersItsNamesAndComparesExactly) {
  AddFilterNames(M(), {L"Zeta", L"acme", L"Beta"});
  Add(M().store, {PipelineRecord(M(), L"1", L"Ann", L"acme"), PipelineRecord(M(), L"2", L"Bob"),
                  PipelineRecord(M(), L"3", L"Cy", L"ACME"), PipelineRecord(M(), L"4", L"Di", L"Zeta"),
                  PipelineRecord(M(), L"5", L"Ed", L"Banking")});
  Open(M());
  ASSERT_EQ(Shown(), *M().listWindow);
  HWND filter = ListItem(M(), M().filter);
  EXPECT_EQ(driver.ComboItems(filter), (std::vector<std::wstring>{L"All", L"Unfiled", L"acme", L"Beta", L"Zeta"}));
  EXPECT_EQ(driver.ComboSelection(filter), 0);

  struct Case {
    std::wstring choice;
    std::vector<std::wstring> listed;
  };
  const Case cases[] = {
      {L"acme", {L"Ann"}},
      {L"Unfiled", {L"Bob"}},
      {L"Beta", {}},
      {L"All", {L"Ann", L"Bob", L"Cy", L"Di", L"Ed"}},
  };
  for (const Case& c : cases) {
    driver.PickComboItem(filter, c.choice);
    EXPECT_EQ(Listed(M()), c.listed) << std::string(c.choice.begin(), c.choice.end());
  }
}

TEST_P(EachPipelineModule, RowsSortByNameAndTheSearchMatchesTheirBeginning) {
  Add(M().store, {PipelineRecord(M(), L"1", L"xab"), PipelineRecord(M(), L"2", L"Abd"), PipelineRecord(M(), L"3", L"A"),
                  PipelineRecord(M(), L"4", L"abc"), PipelineRecord(M(), L"5", L"ABC"),
                  PipelineRecord(M(), L"6", L"b", L"Other")});
  Open(M());
  // Names equal but for case keep their store order, each row with its own hidden number.
  EXPECT_EQ(Listed(M()), (std::vector<std::wstring>{L"A", L"abc", L"ABC", L"Abd", L"b", L"xab"}));
  std::vector<std::wstring> numbers;
  for (const auto& row : ce::test::ListRows(ListItem(M(), M().list))) numbers.push_back(row.texts.back());
  EXPECT_EQ(numbers, (std::vector<std::wstring>{L"3", L"4", L"5", L"2", L"6", L"1"}));

  struct Case {
    std::wstring search;
    std::vector<std::wstring> listed;
  };
  const Case cases[] = {
      {L"AB", {L"abc", L"ABC", L"Abd"}},
      {L"abcd", {}},  // longer than every name
      {L"x", {L"xab"}},
      {L"", {L"A", L"abc", L"ABC", L"Abd", L"b", L"xab"}},
  };
  for (const Case& c : cases) {
    Search(M(), c.search);
    EXPECT_EQ(Listed(M()), c.listed) << std::string(c.search.begin(), c.search.end());
  }
  // Search and filter both apply.
  Search(M(), L"b");
  driver.PickComboItem(ListItem(M(), M().filter), L"Unfiled");
  EXPECT_TRUE(Listed(M()).empty());
}

// The row popup and the Export popup: their items, in order, numbered from the module's base.
TEST_P(EachPipelineModule, ThePopupCommandsCountFromTheModulesBase) {
  Add(M().store, {PipelineRecord(M(), L"1", L"Ann")});
  Open(M());
  driver.DismissPopupMenu();
  ce::test::TapListRow(ListItem(M(), M().list), 0);
  EXPECT_EQ(LastPopupItems(driver, M().commandBase), kRowPopupItems);
  driver.DismissPopupMenu();
  driver.Tap(ListItem(M(), M().exportButton));
  EXPECT_EQ(LastPopupItems(driver, M().commandBase), kExportPopupItems);
  EXPECT_EQ(Shown(), *M().listWindow);
}

// Delete removes only the tapped name and number; the next new record gets 1 + the highest
// number left, so a deleted highest number is given again. The last Delete disables Clear and
// Export.
TEST_P(EachPipelineModule, DeleteTakesTheTappedRowAndItsNumberComesBack) {
  Add(M().store, {PipelineRecord(M(), L"1", L"Ann"), PipelineRecord(M(), L"2", L"Bob"),
                  PipelineRecord(M(), L"3", L"Cy")});
  Open(M());
  RowCommand(M(), 2, 1, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text,
            std::wstring(L"Do you want to delete the ") + M().thing + L" detail of 'Cy' ?");
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONQUESTION);
  EXPECT_EQ(ReadAllRecords(M().store).size(), 3u);
  RowCommand(M(), 2, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(Listed(M()), (std::vector<std::wstring>{L"Ann", L"Bob"}));
  EXPECT_EQ(*M().params->numberCounter, 0);

  driver.Tap(ListItem(M(), M().newButton));
  ASSERT_EQ(Shown(), *M().formWindow);
  TypeInto(M(), M().nameEdit, L"Di");
  driver.Tap(FormItem(M(), M().save));
  EXPECT_EQ(Column(M().store, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(Column(M().store, 2), (std::vector<std::wstring>{L"Ann", L"Bob", L"Di"}));

  for (int left = 3; left > 0; --left) RowCommand(M(), 0, 1, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_TRUE(ReadAllRecords(M().store).empty());
  EXPECT_FALSE(driver.Enabled(ListItem(M(), M().clear)));
  EXPECT_FALSE(driver.Enabled(ListItem(M(), M().exportButton)));
  EXPECT_TRUE(driver.Enabled(ListItem(M(), M().newButton)));
}

// Clear with a filter and a search deletes every record, shows "All" and no search, and keeps
// the remembered choice for the list that the form opens next; Cancel forgets it.
TEST_P(EachPipelineModule, ClearDeletesEveryRecordAndKeepsTheFilterChoice) {
  AddFilterNames(M(), {L"Acme"});
  Add(M().store, {PipelineRecord(M(), L"1", L"Ann", L"Acme"), PipelineRecord(M(), L"2", L"Bob")});
  Open(M());
  driver.PickComboItem(ListItem(M(), M().filter), L"Acme");
  Search(M(), L"a");
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(M(), M().clear));
  EXPECT_EQ(driver.MessageBoxes().back().text,
            std::wstring(L"Do you want to delete all the ") + M().params->capitalThingWord + L" details?");
  EXPECT_TRUE(ReadAllRecords(M().store).empty());
  EXPECT_EQ(FilterChoice(M()), L"All");
  EXPECT_EQ(driver.Text(ListItem(M(), M().search)), L"");
  EXPECT_FALSE(driver.Enabled(ListItem(M(), M().clear)));
  EXPECT_FALSE(driver.Enabled(ListItem(M(), M().exportButton)));

  driver.Tap(ListItem(M(), M().newButton));
  TypeInto(M(), M().nameEdit, L"Cy");
  driver.Tap(FormItem(M(), M().save));
  ASSERT_EQ(Shown(), *M().listWindow);
  EXPECT_EQ(FilterChoice(M()), L"Acme");
  EXPECT_TRUE(Listed(M()).empty());  // saved as "Unfiled"
  driver.Tap(ListItem(M(), M().listCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
  Open(M());
  EXPECT_EQ(FilterChoice(M()), L"All");
  EXPECT_EQ(Listed(M()), std::vector<std::wstring>{L"Cy"});
}

// Home resets the filter but keeps a search text that no Cancel emptied; the form's Cancel on
// an empty store goes home and forgets both.
TEST_P(EachPipelineModule, HomeResetsTheFilterAndAnEmptyStoresCancelGoesHome) {
  AddFilterNames(M(), {L"Acme"});
  Add(M().store, {PipelineRecord(M(), L"1", L"Ann", L"Acme"), PipelineRecord(M(), L"2", L"Bob")});
  Open(M());
  driver.PickComboItem(ListItem(M(), M().filter), L"Acme");
  Search(M(), L"a");
  CloseModuleScreens(M().params->moduleCode);
  ReturnHome();
  Open(M());
  EXPECT_EQ(FilterChoice(M()), L"All");
  EXPECT_EQ(driver.Text(ListItem(M(), M().search)), L"a");
  EXPECT_EQ(Listed(M()), std::vector<std::wstring>{L"Ann"});

  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(M(), M().clear));
  driver.PickComboItem(ListItem(M(), M().filter), L"Acme");
  driver.Tap(ListItem(M(), M().newButton));
  driver.Tap(FormItem(M(), M().formCancel));
  ASSERT_EQ(Shown(), HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(IDM_REMINDER));
  EXPECT_EQ(*M().params->filters[0].index, 0);
  EXPECT_EQ(*M().params->searchText, L"");
  Open(M());
  EXPECT_EQ(Shown(), *M().formWindow);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, EachPipelineModule, ::testing::Values(&kOpportunities, &kProducts), PipelineName);

}  // namespace
}  // namespace qv::testing
