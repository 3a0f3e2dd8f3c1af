// The lookup stores without windows: rows and their order, name checks, numbering, and the
// rename and delete steps with their cascades, all or nothing.
#include "reference/lookup_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device_folder.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/reference/module_records.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using Names = std::vector<std::wstring>;
using testing::AccountOfIndustry;
using testing::FillModuleStores;
using testing::ModuleStoresHold;
using testing::ProductOfCategory;

// Adds to the device folder fixture a way to make the writes of one store fail, which the cascade
// test needs to stop a rename or a delete halfway.
class LookupRecordsTest : public testing::DeviceFolderTest {
 protected:
  static Names RowNames(const LookupRecordLayout& layout, const std::wstring& scope) {
    Names names;
    for (const LookupRow& row : ReadLookupRows(layout, scope)) names.push_back(row.name);
    return names;
  }

  // Makes every later rewrite of a record of `store` fail, as a full or broken disk would.
  void RefuseRewritesIn(const wchar_t* store) {
    // CREATE TRIGGER fails unless the table `records` exists, so the store is created through the
    // program before the SQL runs on its file.
    CreateStore(store);
    // The name is narrowed one character at a time, which keeps it intact as long as it is plain
    // ASCII without quotes.
    std::string name(store, store + std::wcslen(store));
    // The trigger fires on UPDATE alone, so a test can still insert records into the store. It
    // finds the store's id by name each time it fires. RAISE(ABORT) undoes the failing statement
    // and leaves the surrounding transaction to the program, so undoing the earlier writes is the
    // program's own work. The trigger is part of the file and stays in force when the store is
    // closed and opened again.
    std::string sql =
        "CREATE TRIGGER refuse BEFORE UPDATE ON records WHEN OLD.store = "
        "(SELECT id FROM stores WHERE name = '" +
        name +
        "') "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    testing::RunSqlOnFile(ce::DeviceFolder() / "quorvel.db", sql);
  }
};

TEST_F(LookupRecordsTest, RowsAreTheScopesRecordsInNameOrder) {
  Fill(TeamsStore, {{L"1", L"cherry"}, {L"2", L"Banana"}, {L"3", L"apple"}, {L"4", L"APPLE"}});
  // Scope "A" takes numbers 1, 4 and 5. Number 3 belongs to team "a", which is another team,
  // although names that differ in case count as equal when the rows are sorted. So "ann" (4) comes
  // before "Ann" (5) by store order, and "Zoe" (1) comes last.
  Fill(MembersStore, {{L"1", L"A", L"Zoe"},
                      {L"2", L"B", L"Bob"},
                      {L"3", L"a", L"Ann"},
                      {L"4", L"A", L"ann"},
                      {L"5", L"A", L"Ann"}});
  // The first property is the name and the second the kind. The record of kind "i" must appear in
  // neither list.
  Fill(IndCatStore, {{L"Retail", L"I"}, {L"Books", L"C"}, {L"Banking", L"I"}, {L"x", L"i"}});
  struct Case {
    const char* name;
    const LookupRecordLayout& layout;
    std::wstring scope;
    std::vector<std::pair<std::wstring, std::wstring>> rows;  // name, hidden
  };
  const std::vector<Case> cases = {
      {"teams: letter case ignored, equal names keep the store order",
       TeamRecordLayout,
       L"",
       {{L"apple", L"3"}, {L"APPLE", L"4"}, {L"Banana", L"2"}, {L"cherry", L"1"}}},
      {"members of team A only, its team matched exactly",
       MemberRecordLayout,
       L"A",
       {{L"ann", L"4"}, {L"Ann", L"5"}, {L"Zoe", L"1"}}},
      {"a team without members", MemberRecordLayout, L"C", {}},
      {"industries: kind I exactly, hidden text the kind",
       IndustryRecordLayout,
       L"I",
       {{L"Banking", L"I"}, {L"Retail", L"I"}}},
      {"categories", CategoryRecordLayout, L"C", {{L"Books", L"C"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    // The hidden text is compared with the name because it tells equal names apart: the number for
    // teams and members, the kind for industries and categories.
    for (const LookupRow& row : ReadLookupRows(c.layout, c.scope))
      rows.push_back({row.name, row.hidden});
    EXPECT_EQ(rows, c.rows);
  }
}

// Far more names than the screens once held are all listed, in order.
TEST_F(LookupRecordsTest, EveryNameIsListed) {
  std::vector<RecordValues> records;
  // The records are stored from 1200 down to 1, the exact reverse of the expected order. Adding
  // 100000 gives each name six digits, so text order equals number order; without it "Team 1000"
  // would sort before "Team 2".
  for (int i = 1200; i > 0; --i)
    records.push_back({std::to_wstring(i), L"Team " + std::to_wstring(100000 + i)});
  Fill(TeamsStore, records);
  std::vector<LookupRow> rows = ReadLookupRows(TeamRecordLayout, L"");
  ASSERT_EQ(rows.size(), 1200u);
  EXPECT_EQ(rows.front().name, L"Team 100001");
  EXPECT_EQ(rows.back().name, L"Team 101200");
}

TEST_F(LookupRecordsTest, TypedNamesAreCheckedAgainstTheScope) {
  Fill(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Support"}});
  Fill(MembersStore, {{L"1", L"A", L"Ann"}, {L"2", L"A", L"Bob"}});
  // Names are compared within a kind, so "Books" as a category does not stop an industry of that
  // name.
  Fill(IndCatStore, {{L"Retail", L"I"}, {L"Books", L"C"}, {L"Electronics", L"C"}});
  using enum LookupNameCheck;
  struct Case {
    const char* name;
    const LookupRecordLayout& layout;
    std::wstring scope, text;
    // `selected` is the name being renamed and counts when `renaming` is true. That name is left
    // out of the duplicate check, so "Sales" may become "sALES", while "support" still collides
    // with the other team.
    bool renaming;
    std::wstring selected;
    LookupNameCheck expected;
  };
  // The cases also fix the order of the checks. A blank text is Blank even during a rename, and a
  // reserved word is Reserved before duplicates count: "Unfiled" renamed to itself gives Reserved,
  // not Accepted. "All" and "Unfiled" are reserved for industries and categories as whole names in
  // any case, so "All Stars" passes. Teams accept "All".
  const std::vector<Case> cases = {
      {"empty", TeamRecordLayout, L"", L"", false, L"", Blank},
      {"spaces only", IndustryRecordLayout, L"I", std::wstring(50, L' '), false, L"", Blank},
      {"blank while renaming", TeamRecordLayout, L"", L"  ", true, L"Sales", Blank},
      {"new team", TeamRecordLayout, L"", L"Field Sales", false, L"", Accepted},
      {"team in other case", TeamRecordLayout, L"", L"SALES", false, L"", Duplicate},
      {"trailing space is another name", TeamRecordLayout, L"", L"Sales ", false, L"", Accepted},
      {"teams may be named All", TeamRecordLayout, L"", L"All", false, L"", Accepted},
      {"rename to own name in other case", TeamRecordLayout, L"", L"sALES", true, L"Sales",
       Accepted},
      {"rename onto another team", TeamRecordLayout, L"", L"support", true, L"Sales", Duplicate},
      {"member in its team", MemberRecordLayout, L"A", L"ANN", false, L"", Duplicate},
      {"member of another team", MemberRecordLayout, L"B", L"Ann", false, L"", Accepted},
      {"reserved industry", IndustryRecordLayout, L"I", L"unfiled", false, L"", Reserved},
      {"reserved while renaming", IndustryRecordLayout, L"I", L"ALL", true, L"Retail", Reserved},
      {"reserved before duplicate", CategoryRecordLayout, L"C", L"Unfiled", true, L"Unfiled",
       Reserved},
      {"longer name beginning with All", IndustryRecordLayout, L"I", L"All Stars", false, L"",
       Accepted},
      {"industry named as a category", IndustryRecordLayout, L"I", L"Books", false, L"", Accepted},
      {"category onto another", CategoryRecordLayout, L"C", L"electronics", true, L"Books",
       Duplicate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckLookupName(c.layout, c.scope, c.text, c.renaming, c.selected), c.expected);
  }
}

TEST_F(LookupRecordsTest, TeamsAreNumberedOneAboveTheHighest) {
  CreateStore(TeamsStore);
  // AddLookupName takes the members' running counter by reference. Teams are numbered from the
  // store, so an empty text does here.
  std::wstring unused;
  for (const wchar_t* name : {L"A", L"B", L"C"})
    ASSERT_TRUE(AddLookupName(TeamRecordLayout, L"", name, unused));
  EXPECT_EQ(Keys(TeamsStore), (Names{L"1", L"2", L"3"}));
  // A row is given as its name and its hidden text, here the number 3. Once it is gone the highest
  // number is 2, so "D" gets 3 again, which is where teams differ from members.
  ASSERT_TRUE(DeleteLookupName(TeamRecordLayout, L"", {L"C", L"3"}));
  ASSERT_TRUE(AddLookupName(TeamRecordLayout, L"", L"D", unused));
  EXPECT_EQ(Keys(TeamsStore), (Names{L"1", L"2", L"3"}));
  EXPECT_EQ(ReadAllRecords(TeamsStore).back(), (RecordValues{L"3", L"D"}));
}

TEST_F(LookupRecordsTest, MembersAreNumberedByTheRunningCounter) {
  struct Case {
    const char* name;
    std::vector<RecordValues> stored;
    // The counter goes in with this value and must come out equal to `given`, the number of the
    // new member.
    std::wstring counterBefore;
    std::wstring given;
  };
  // From 0, the number is one above the highest stored: 4 and 9 give 10, although 9 belongs to
  // team B and the new member to A. A counter that has run ahead goes up by one: 3 gives 4
  // although the highest stored number is 1. An empty store starts again at 1, whatever the
  // counter says. Numbers are handled as text, since thirty digits do not fit into a 64-bit
  // integer.
  const std::vector<Case> cases = {
      {"first member ever", {}, L"0", L"1"},
      {"an empty store resets the counter", {}, L"7", L"1"},
      {"over every team", {{L"4", L"A", L"Ann"}, {L"9", L"B", L"Bob"}}, L"0", L"10"},
      {"a deleted top number is not given again in the run", {{L"1", L"A", L"Ann"}}, L"3", L"4"},
      {"thirty digits",
       {{L"999999999999999999999999999999", L"A", L"Ann"}},
       L"0",
       L"1000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is emptied for each case, because the members of the previous one would raise the
    // highest number.
    EmptyStore(MembersStore);
    Fill(MembersStore, c.stored);
    std::wstring counter = c.counterBefore;
    ASSERT_TRUE(AddLookupName(MemberRecordLayout, L"A", L"New", counter));
    EXPECT_EQ(counter, c.given);
    EXPECT_EQ(ReadAllRecords(MembersStore).back(), (RecordValues{c.given, L"A", L"New"}));
  }
}

// A store that cannot be read whole can hide a duplicate or a higher number: nothing is added
// and the members' counter stays where it was.
TEST_F(LookupRecordsTest, NamesAreNeverAddedOnAPartRead) {
  const struct Case {
    const char* name;
    const LookupRecordLayout& layout;
    const wchar_t* store;
    std::wstring scope;
    std::vector<RecordValues> stored;
  } cases[] = {
      {"a team", TeamRecordLayout, TeamsStore, L"", {{L"1", L"A"}, {L"2", L"B"}}},
      {"a member", MemberRecordLayout, MembersStore, L"A", {{L"1", L"A", L"Ann"}, {L"5", L"A", L"Bob"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.store, c.stored);
    testing::MiscountStore(c.store, +1);
    // "New" is neither blank, reserved nor among the stored names, so nothing but the failed read
    // can turn it down.
    EXPECT_EQ(CheckLookupName(c.layout, c.scope, L"New", false, L""), LookupNameCheck::Unreadable);
    // 2 lies below the highest member number, 5, so a counter moved by either route, one up or one
    // above the highest, would no longer read 2.
    std::wstring counter = L"2";
    EXPECT_FALSE(AddLookupName(c.layout, c.scope, L"New", counter));
    EXPECT_EQ(counter, L"2");
    // The miscount is taken back before the last comparison, which needs a whole read to show that
    // the refused add left no record behind.
    testing::MiscountStore(c.store, -1);
    EXPECT_EQ(ReadAllRecords(c.store), c.stored);
  }
  // Industries have a kind instead of a number, so the risk tested here is the hidden duplicate.
  Fill(IndCatStore, {{L"Retail", L"I"}});
  testing::MiscountStore(IndCatStore, +1);
  EXPECT_EQ(CheckLookupName(IndustryRecordLayout, L"I", L"New", false, L""), LookupNameCheck::Unreadable);
}

TEST_F(LookupRecordsTest, MembersOneToThreeDeleteThreeAddGivesFour) {
  CreateStore(MembersStore);
  std::wstring counter = L"0";
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cy"})
    ASSERT_TRUE(AddLookupName(MemberRecordLayout, L"A", name, counter));
  // DeleteLookupName is not given the counter, which therefore stays at 3 and makes "Dee" number
  // 4. Numbering from the store, as teams do, would have given 3 again.
  ASSERT_TRUE(DeleteLookupName(MemberRecordLayout, L"A", {L"Cy", L"3"}));
  ASSERT_TRUE(AddLookupName(MemberRecordLayout, L"A", L"Dee", counter));
  EXPECT_EQ(Keys(MembersStore), (Names{L"1", L"2", L"4"}));
  std::wstring nextRun = L"0";  // the next launch begins again at 0
  EXPECT_EQ(NextCounterNumber(MembersStore, nextRun), L"5");
}

TEST_F(LookupRecordsTest, TeamRenameReachesMembersAndTheTenStoresOnly) {
  Fill(TeamsStore, {{L"1", L"Sales"}, {L"2", L"sales"}});
  Fill(MembersStore,
       {{L"1", L"Sales", L"Ann"}, {L"2", L"Sales", L"Bob"}, {L"3", L"sales", L"Ann"}});
  // Each pair is a record's team and its assigned member. The last one has "Sales" as the member,
  // so a rename that looked at the wrong property would change it.
  FillModuleStores({{L"Sales", L"Ann"}, {L"sales", L"Bob"}, {L"Other", L"Sales"}});
  // The cascade matches the old name exactly, unlike the check of typed names. Team "sales", its
  // member and its records therefore stay as they are.
  ASSERT_TRUE(RenameLookupName(TeamRecordLayout, L"", {L"Sales", L"1"}, L"Field Sales", L"1"));
  EXPECT_EQ(ReadAllRecords(TeamsStore),
            (std::vector<RecordValues>{{L"1", L"Field Sales"}, {L"2", L"sales"}}));
  EXPECT_EQ(ReadAllRecords(MembersStore), (std::vector<RecordValues>{{L"1", L"Field Sales", L"Ann"},
                                                                     {L"2", L"Field Sales", L"Bob"},
                                                                     {L"3", L"sales", L"Ann"}}));
  EXPECT_TRUE(
      ModuleStoresHold({{L"Field Sales", L"Ann"}, {L"sales", L"Bob"}, {L"Other", L"Sales"}}));
}

TEST_F(LookupRecordsTest, TeamDeleteRemovesItsMembersAndUnlinksItsRecords) {
  Fill(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Support"}});
  Fill(MembersStore,
       {{L"1", L"Sales", L"Ann"}, {L"2", L"Support", L"Bob"}, {L"3", L"Sales", L"Cy"}});
  FillModuleStores({{L"Sales", L"Ann"}, {L"sales", L"Ann"}, {L"Support", L"Bob"}});
  ASSERT_TRUE(DeleteLookupName(TeamRecordLayout, L"", {L"Sales", L"1"}));
  EXPECT_EQ(Keys(TeamsStore), Names{L"2"});
  EXPECT_EQ(Keys(MembersStore), Names{L"2"});
  // Deleting a team empties both properties of its records, because the assigned member goes with
  // the team. A rename leaves the assigned member in place.
  EXPECT_TRUE(ModuleStoresHold({{L"", L""}, {L"sales", L"Ann"}, {L"Support", L"Bob"}}));
}

// A member is one of its team: its namesake in another team and their records stay.
TEST_F(LookupRecordsTest, MemberStepsTouchOnlyTheirTeam) {
  const std::vector<RecordValues> members = {{L"1", L"A", L"Ann"}, {L"2", L"B", L"Ann"}};
  // Just the first pair matches both the team and the member exactly: the second has another team,
  // the third another letter case.
  const std::vector<std::pair<std::wstring, std::wstring>> records = {
      {L"A", L"Ann"}, {L"B", L"Ann"}, {L"A", L"ann"}};
  struct Case {
    const char* name;
    bool rename;
    std::vector<RecordValues> membersAfter;
    std::wstring assignedAfter;
  };
  const std::vector<Case> cases = {
      {"rename", true, {{L"1", L"A", L"Anna"}, {L"2", L"B", L"Ann"}}, L"Anna"},
      {"delete", false, {{L"2", L"B", L"Ann"}}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyStore(MembersStore);
    Fill(MembersStore, members);
    // The stores with a team property are emptied as well, or the records of the rename case would
    // still be there when the delete case is compared.
    for (const StoreInfo& info : StoreCatalogue)
      if (info.teamProperty) EmptyStore(info.name);
    FillModuleStores(records);
    ASSERT_TRUE(c.rename ? RenameLookupName(MemberRecordLayout, L"A", {L"Ann", L"1"}, L"Anna", L"1")
                         : DeleteLookupName(MemberRecordLayout, L"A", {L"Ann", L"1"}));
    EXPECT_EQ(ReadAllRecords(MembersStore), c.membersAfter);
    // Deleting a member empties the assigned member alone; the record keeps its team "A".
    EXPECT_TRUE(ModuleStoresHold({{L"A", c.assignedAfter}, {L"B", L"Ann"}, {L"A", L"ann"}}));
  }
}

TEST_F(LookupRecordsTest, IndustryAndCategoryStepsKeepToTheirKind) {
  auto account = AccountOfIndustry;
  auto product = ProductOfCategory;
  struct Case {
    const char* name;
    const LookupRecordLayout& layout;
    std::wstring kind;
    bool rename;
    std::vector<RecordValues> indCatAfter;
    std::wstring accountAfter, productAfter;
  };
  // "Electronics" exists as an industry and as a category, so a step that ignored the kind would
  // show up in the other record or the other store. Accounts follow industries and products follow
  // categories. A deleted name leaves "Unfiled" behind, where a deleted team leaves an empty text.
  const std::vector<Case> cases = {
      {"rename industry",
       IndustryRecordLayout,
       L"I",
       true,
       {{L"Devices", L"I"}, {L"Electronics", L"C"}},
       L"Devices",
       L"Electronics"},
      {"delete industry",
       IndustryRecordLayout,
       L"I",
       false,
       {{L"Electronics", L"C"}},
       L"Unfiled",
       L"Electronics"},
      {"rename category",
       CategoryRecordLayout,
       L"C",
       true,
       {{L"Electronics", L"I"}, {L"Devices", L"C"}},
       L"Electronics",
       L"Devices"},
      {"delete category",
       CategoryRecordLayout,
       L"C",
       false,
       {{L"Electronics", L"I"}},
       L"Electronics",
       L"Unfiled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const wchar_t* store : {IndCatStore, AccountsStore, ProductsStore}) EmptyStore(store);
    Fill(IndCatStore, {{L"Electronics", L"I"}, {L"Electronics", L"C"}});
    // The lower-case second record must survive each step, since these cascades match letter case
    // too.
    Fill(AccountsStore, {account(L"Electronics"), account(L"electronics")});
    Fill(ProductsStore, {product(L"Electronics"), product(L"electronics")});
    // For these two layouts the hidden text of a row is its kind, not a number.
    LookupRow selected{L"Electronics", c.kind};
    ASSERT_TRUE(c.rename ? RenameLookupName(c.layout, c.kind, selected, L"Devices", L"")
                         : DeleteLookupName(c.layout, c.kind, selected));
    EXPECT_EQ(ReadAllRecords(IndCatStore), c.indCatAfter);
    EXPECT_EQ(ReadAllRecords(AccountsStore),
              (std::vector<RecordValues>{account(c.accountAfter), account(L"electronics")}));
    EXPECT_EQ(ReadAllRecords(ProductsStore),
              (std::vector<RecordValues>{product(c.productAfter), product(L"electronics")}));
  }
}

// When the last holder of the cascade cannot be written, the record and every earlier holder
// keep what they held.
TEST_F(LookupRecordsTest, AFailedCascadeChangesNothing) {
  // One call serves both cases, since the trigger stays in the file. Deleting a team rewrites the
  // orders as well, to empty their team, so the same trigger stops the rename and the delete.
  RefuseRewritesIn(OrdersStore);
  struct Case {
    const char* name;
    bool rename;
  };
  for (const Case& c : {Case{"rename", true}, Case{"delete", false}}) {
    SCOPED_TRACE(c.name);
    // The whole catalogue is emptied, so that both cases start from the same records.
    for (const StoreInfo& info : StoreCatalogue) EmptyStore(info.name);
    Fill(TeamsStore, {{L"1", L"Sales"}});
    Fill(MembersStore, {{L"1", L"Sales", L"Ann"}});
    FillModuleStores({{L"Sales", L"Ann"}});
    std::vector<std::vector<RecordValues>> before;
    // The snapshot covers the whole catalogue and not just the stores of the cascade, so a stray
    // write anywhere in it is noticed. Its entries follow the catalogue's order, which the index
    // below relies on.
    for (const StoreInfo& info : StoreCatalogue) before.push_back(ReadAllRecords(info.name));
    EXPECT_FALSE(c.rename
                     ? RenameLookupName(TeamRecordLayout, L"", {L"Sales", L"1"}, L"Field", L"1")
                     : DeleteLookupName(TeamRecordLayout, L"", {L"Sales", L"1"}));
    // Closing first makes the comparison read what reached the file, as the next start would, and
    // not what the open connection still holds.
    ce::CloseObjectStore();
    for (std::size_t i = 0; i < StoreCatalogue.size(); ++i)
      EXPECT_EQ(ReadAllRecords(StoreCatalogue[i].name), before[i])
          << ::testing::PrintToString(std::wstring(StoreCatalogue[i].name));
  }
}

}  // namespace
}  // namespace qv
