// Links survive what the forms do: a key longer than can be typed, a picked name longer than
// can be typed, names that differ only in case, and records named "All" or "Unfiled".
#include "store/links.h"
#include "tests/stored_values/stored_values_fixture.h"

namespace qv::testing {
namespace {

// The store and property of the first holder that a rename of the module's key visits, with
// its condition.
RecordValues Holder(const ModuleScreenParams& m, const std::wstring& number, const std::wstring& name) {
  const NameLink& link = Links(*m.linkedName).rename.front();
  std::vector<std::pair<int, std::wstring>> texts{{link.property, name}};
  if (link.conditionProperty != 0) texts.push_back({link.conditionProperty, link.conditionText});
  return RecordOf(link.store, number, texts);
}
std::vector<std::wstring> HeldNames(const ModuleScreenParams& m) {
  const NameLink& link = Links(*m.linkedName).rename.front();
  return Column(link.store, link.property);
}

class LongKeys : public StoredValueScreens, public ::testing::WithParamInterface<const ModuleRef*> {};

// A key longer than the typing limit (a restore brings one) stays whole through an unchanged
// Save, and its links with it; a rename carries the whole old key to the new one and leaves a
// holder of its first 50 characters alone.
TEST_P(LongKeys, StayWholeAndRenameWhole) {
  const ModuleRef& module = *GetParam();
  const ModuleScreenParams& m = ParamsOf(module);
  const std::wstring key = Long(L"Spring order ");
  const std::wstring cut = key.substr(0, 50);
  Add(m.storeName, {RecordOf(m.storeName, L"1", {{m.keyProperty, key}})});
  const RecordValues linked = Holder(m, L"1", key), other = Holder(m, L"2", cut);
  Add(Links(*m.linkedName).rename.front().store, {linked, other});

  Edit(module, key);
  EXPECT_EQ(driver.Text(Item(m.keyControl)), key);
  Save(module);
  EXPECT_EQ(Column(m.storeName, m.keyProperty), std::vector<std::wstring>{key});
  EXPECT_EQ(HeldNames(m), (std::vector<std::wstring>{key, cut}));

  RowCommand(module, key);
  TypeInto(m.keyControl, L"Autumn order");
  Save(module);
  EXPECT_EQ(Column(m.storeName, m.keyProperty), std::vector<std::wstring>{L"Autumn order"});
  EXPECT_EQ(HeldNames(m), (std::vector<std::wstring>{L"Autumn order", cut}));
}

INSTANTIATE_TEST_SUITE_P(SalesModules, LongKeys, ::testing::Values(&kOpportunities, &kQuotes, &kOrders, &kProducts),
                         [](const ::testing::TestParamInfo<const ModuleRef*>& info) { return info.param->name; });

// The quote form stores a picked product, opportunity, team and member whole, however long;
// the product filter lists the quote by that name, and deleting the product unlinks it. A
// typed opportunity, which no limit stops, keeps its first 50 characters.
TEST_F(StoredValueScreens, APickedNameIsStoredWhole) {
  const std::wstring product = Long(L"Product "), deal = Long(L"Deal "), team = Long(L"Team "),
                     member = Long(L"Member ");
  Add(ProductsStore, {RecordOf(ProductsStore, L"1", {{2, product}, {3, L"Unfiled"}})});
  Add(OpportunityStore, {RecordOf(OpportunityStore, L"1", {{2, deal}})});
  Add(TeamsStore, {{L"1", team}});
  Add(MembersStore, {{L"1", team, member}});
  constexpr int kProduct = 1257, kOpportunity = 1233, kTeam = 1295, kAssigned = 1296, kProductFilter = 1225;
  ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), kQuotes.homeRow);  // a new quote
  TypeInto(ParamsOf(kQuotes).keyControl, L"Spring");
  driver.PickComboItem(Item(kProduct), product);
  ShowTab(kQuotes, 1);
  driver.PickComboItem(Item(kOpportunity), deal);
  ShowTab(kQuotes, 4);
  driver.PickComboItem(Item(kTeam), team);
  driver.PickComboItem(Item(kAssigned), member);
  Save(kQuotes);
  RecordValues quote = ReadAllRecords(QuotesStore).at(0);
  EXPECT_EQ(quote[2], product);
  EXPECT_EQ(quote[7], deal);
  EXPECT_EQ(quote[24], team);
  EXPECT_EQ(quote[25], member);

  driver.PickComboItem(Item(kProductFilter), product);
  EXPECT_EQ(Listed(kQuotes), std::vector<std::wstring>{L"Spring"});

  RowCommand(kQuotes, L"Spring");
  ShowTab(kQuotes, 1);
  TypeInto(kOpportunity, Long(L"Typed ", 60));
  Save(kQuotes);
  EXPECT_EQ(ReadAllRecords(QuotesStore).at(0)[7], Long(L"Typed ", 60).substr(0, 50));

  driver.Tap(Item(ParamsOf(kQuotes).cancelId));
  OpenList(kProducts);
  RowCommand(kProducts, product, 1, IDYES);  // Delete
  EXPECT_EQ(ReadAllRecords(QuotesStore).at(0)[2], L"Unfiled");
}

// Quotes "Acme" and "ACME": a task linked to either shows and keeps that one through an edit;
// a stored name that only a case-blind search finds shows the first such item, and is kept.
TEST_F(StoredValueScreens, ANameEqualButForCaseKeepsItsLink) {
  Add(QuotesStore, {RecordOf(QuotesStore, L"1", {{2, L"Acme"}}), RecordOf(QuotesStore, L"2", {{2, L"ACME"}})});
  constexpr int kType = 1349, kRelated = 1348;
  struct Case {
    std::wstring stored, shown;
  };
  const Case cases[] = {{L"ACME", L"ACME"}, {L"Acme", L"Acme"}, {L"acme", L"Acme"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored.begin(), c.stored.end()));
    Add(TasksStore, {RecordOf(TasksStore, L"1", {{2, L"Call " + c.stored}, {9, L"Quote"}, {10, c.stored}})});
  }
  OpenList(kTasks);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored.begin(), c.stored.end()));
    RowCommand(kTasks, L"Call " + c.stored);
    ShowTab(kTasks, 1);
    EXPECT_EQ(Choice(kType), L"Quote");
    EXPECT_EQ(Choice(kRelated), c.shown);
    Save(kTasks);
  }
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"ACME", L"Acme", L"acme"}));

  // A real choice is saved as picked.
  RowCommand(kTasks, L"Call ACME");
  ShowTab(kTasks, 1);
  driver.PickComboItem(Item(kRelated), 1);  // "Unfiled", then "Acme" and "ACME" in store order
  Save(kTasks);
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"Acme", L"Acme", L"acme"}));
}

class ReservedNames : public StoredValueScreens, public ::testing::WithParamInterface<const ModuleRef*> {};

// Tasks name opportunities, quotes and orders, and "Unfiled" is what a delete writes there:
// none may be given the name "All" or "Unfiled" in any case, new or renamed. A record that a
// restore brought with such a name keeps working: an edit that keeps the name is saved.
TEST_P(ReservedNames, AreRefusedForNewAndRenamedRecords) {
  const ModuleRef& module = *GetParam();
  const ModuleScreenParams& m = ParamsOf(module);
  const std::wstring message = std::wstring(m.capitalThingWord) + L" name is not valid. Please enter a different name.";
  Add(m.storeName, {RecordOf(m.storeName, L"1", {{m.keyProperty, L"All"}})});
  Edit(module, L"All");
  Save(module);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(Shown(), *FindScreen(m.listDialogId)->window);

  for (const wchar_t* name : {L"ALL", L"unFiled"}) {
    RowCommand(module, L"All");
    TypeInto(m.keyControl, name);
    driver.AnswerMessageBox(IDOK);
    Save(module);
    EXPECT_EQ(driver.MessageBoxes().back().text, message);
    EXPECT_EQ(driver.Focus(), Item(m.keyControl));
    driver.Tap(Item(m.formCancelId));
  }
  driver.Tap(Item(m.newId));
  TypeInto(m.keyControl, L"unfiled");
  driver.AnswerMessageBox(IDOK);
  Save(module);
  EXPECT_EQ(driver.MessageBoxes().size(), 3u);
  EXPECT_EQ(Column(m.storeName, m.keyProperty), std::vector<std::wstring>{L"All"});
}

INSTANTIATE_TEST_SUITE_P(TaskLinkedModules, ReservedNames, ::testing::Values(&kOpportunities, &kQuotes, &kOrders),
                         [](const ::testing::TestParamInfo<const ModuleRef*>& info) { return info.param->name; });

// An opportunity restored with the name "Unfiled", renamed: the tasks that hold "Unfiled" (as a
// delete left them) stay unlinked, while the quotes that name it follow. A name that is no
// link's unlink value, such as "All", is carried as any other.
TEST_F(StoredValueScreens, ARenameNeverTurnsAnUnlinkedHolderIntoALink) {
  Add(OpportunityStore, {RecordOf(OpportunityStore, L"1", {{2, L"Unfiled"}}),
                         RecordOf(OpportunityStore, L"2", {{2, L"All"}})});
  Add(TasksStore, {RecordOf(TasksStore, L"1", {{2, L"Left over"}, {9, L"Opportunity"}, {10, L"Unfiled"}}),
                   RecordOf(TasksStore, L"2", {{2, L"Follow up"}, {9, L"Opportunity"}, {10, L"All"}})});
  Add(QuotesStore, {RecordOf(QuotesStore, L"1", {{2, L"Offer"}, {8, L"Unfiled"}})});
  const ModuleScreenParams& m = ParamsOf(kOpportunities);
  Edit(kOpportunities, L"Unfiled");
  TypeInto(m.keyControl, L"Won");
  Save(kOpportunities);
  RowCommand(kOpportunities, L"All");
  TypeInto(m.keyControl, L"Big");
  Save(kOpportunities);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(Column(OpportunityStore, 2), (std::vector<std::wstring>{L"Won", L"Big"}));
  EXPECT_EQ(Column(TasksStore, 10), (std::vector<std::wstring>{L"Unfiled", L"Big"}));
  EXPECT_EQ(Column(QuotesStore, 8), std::vector<std::wstring>{L"Won"});
}

}  // namespace
}  // namespace qv::testing
