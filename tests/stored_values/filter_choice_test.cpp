// A record named "All" can be chosen in a list filter by its own name: the filter's first
// choice lets every record pass, the record's name lists its records, and the choice comes
// back as it was when the list is made again.
#include "view/record_view.h"
#include "tests/stored_values/stored_values_fixture.h"

namespace qv::testing {
namespace {

constexpr int kTypeFilter = 1324, kNameFilter = 1329;  // the task list's type and related-name filters

// The task list under the type "Quote": the related-name filter offers "All", "Unfiled", then
// the quotes "All" and "Beta". Choosing the quote "All" lists its task only, and so does every
// list that the form, the record view and a cancelled form bring back.
TEST_F(StoredValueScreens, TheDependentFilterListsTheRecordNamedAll) {
  Add(QuotesStore, {RecordOf(QuotesStore, L"1", {{2, L"Beta"}}), RecordOf(QuotesStore, L"2", {{2, L"All"}})});
  Add(TasksStore, {RecordOf(TasksStore, L"1", {{2, L"Call"}, {9, L"Quote"}, {10, L"All"}}),
                   RecordOf(TasksStore, L"2", {{2, L"Mail"}, {9, L"Quote"}, {10, L"Beta"}}),
                   RecordOf(TasksStore, L"3", {{2, L"Meet"}, {9, L"Quote"}, {10, L"Unfiled"}})});
  OpenList(kTasks);
  driver.PickComboItem(Item(kTypeFilter), L"Quote");
  EXPECT_EQ(driver.ComboItems(Item(kNameFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"All", L"Beta"}));
  EXPECT_EQ(Listed(kTasks), (std::vector<std::wstring>{L"Call", L"Mail", L"Meet"}));
  driver.PickComboItem(Item(kNameFilter), 2);
  EXPECT_EQ(Listed(kTasks), std::vector<std::wstring>{L"Call"});

  const ModuleScreenParams& m = ParamsOf(kTasks);
  auto comesBack = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_EQ(driver.ComboSelection(Item(kNameFilter)), 2);
    EXPECT_EQ(Listed(kTasks), std::vector<std::wstring>{L"Call"});
  };
  driver.Tap(Item(m.newId));
  driver.Tap(Item(m.formCancelId));
  comesBack("New, then Cancel");
  RowCommand(kTasks, L"Call");
  Save(kTasks);
  comesBack("Edit, then Save");
  RowCommand(kTasks, L"Call", 2);
  driver.Tap(Item(IDC_VIEW_CLOSE));
  comesBack("View, then Close");

  driver.PickComboItem(Item(kNameFilter), 0);
  EXPECT_EQ(Listed(kTasks), (std::vector<std::wstring>{L"Call", L"Mail", L"Meet"}));
  driver.PickComboItem(Item(kNameFilter), 1);
  EXPECT_EQ(Listed(kTasks), std::vector<std::wstring>{L"Meet"});
}

// The quote list's account filter: the account named "All" lists the quotes of that account,
// the first choice every quote.
TEST_F(StoredValueScreens, ANameFilterListsTheRecordNamedAll) {
  Add(AccountsStore, {RecordOf(AccountsStore, L"1", {{2, L"All"}}), RecordOf(AccountsStore, L"2", {{2, L"Acme"}})});
  Add(QuotesStore, {RecordOf(QuotesStore, L"1", {{2, L"Offer"}, {7, L"All"}}),
                    RecordOf(QuotesStore, L"2", {{2, L"Price"}, {7, L"Acme"}})});
  constexpr int kAccountFilter = 1220;
  OpenList(kQuotes);
  EXPECT_EQ(driver.ComboItems(Item(kAccountFilter)), (std::vector<std::wstring>{L"All", L"Unfiled", L"Acme", L"All"}));
  driver.PickComboItem(Item(kAccountFilter), 3);
  EXPECT_EQ(Listed(kQuotes), std::vector<std::wstring>{L"Offer"});
  driver.PickComboItem(Item(kAccountFilter), 0);
  EXPECT_EQ(Listed(kQuotes), (std::vector<std::wstring>{L"Offer", L"Price"}));
}

}  // namespace
}  // namespace qv::testing
