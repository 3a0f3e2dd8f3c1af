// The list family's fill, record matching and the Accounts cascades, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/name_compare.h"

#include "app/backup.h"
#include "modules/customers/accounts/accounts.h"
#include "screens/list_fill.h"
#include "store/catalogue.h"
#include "tests/families/account_holders.h"
#include "tests/families/damaged_accounts.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::testing::AccountRecord;

using qv::AccountScreenParams;
using qv::RecordValues;

std::vector<std::wstring> FirstCells(const qv::ListRows& rows) {
  std::vector<std::wstring> out;
  for (std::size_t row = 0; row < rows.size(); ++row) out.emplace_back(rows.Cell(row, 0));
  return out;
}

std::vector<std::wstring> Numbers(const qv::ListRows& rows) {
  std::vector<std::wstring> out;
  for (std::size_t row = 0; row < rows.size(); ++row) out.emplace_back(rows.Number(row));
  return out;
}

class ListFill : public qv::testing::DeviceFolderTest {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    qv::AccountIndustryFilterIndex = 0;
    qv::AccountIndustryFilterText = L"All";
    qv::AccountSearchText.clear();
  }
};

TEST_F(ListFill, SortsByNameCompareKeepingStoreOrderOfEqualNames) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"xab"), AccountRecord(L"2", L"Abd"), AccountRecord(L"3", L"A"),
                           AccountRecord(L"4", L"b"), AccountRecord(L"5", L"abc"), AccountRecord(L"6", L"ABC")});
  auto rows = qv::FillModuleRows(AccountScreenParams, false);
  EXPECT_EQ(FirstCells(rows),
            (std::vector<std::wstring>{L"A", L"abc", L"ABC", L"Abd", L"b", L"xab"}));
  EXPECT_EQ(rows.Number(1), L"5");
  EXPECT_EQ(rows.Number(2), L"6");
  EXPECT_EQ(qv::ListRowCount, 6);
  EXPECT_EQ(qv::AccountRowKeyArray,
            (std::vector<std::wstring>{L"A", L"abc", L"ABC", L"Abd", L"b", L"xab"}));
  EXPECT_EQ(qv::AccountRowNumberArray,
            (std::vector<std::wstring>{L"3", L"5", L"6", L"2", L"4", L"1"}));
}

// Names that meet every way two keys can compare: case twins, names equal over their first 50
// characters, empty names, names alike over their first eight or sixteen characters, and, in one
// set, only characters up to U+00FE (which the sort packs eight bits to a character), in the
// other letters beyond Latin-1, characters between the cases and beyond the 16-bit range.
using Names = std::vector<std::wstring>;
class TrickyNames : public ListFill, public testing::WithParamInterface<Names> {};

TEST_P(TrickyNames, KeepNameCompareOrder) {
  const std::vector<std::wstring>& names = GetParam();
  std::vector<RecordValues> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(AccountRecord(std::to_wstring(i + 1), names[i]));
  Fill(qv::AccountsStore, records);

  // The order by definition: a stable sort of the store order by NameCompare.
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return qv::NameCompare(names[a], names[b]) < 0;
  });
  std::vector<std::wstring> expectedNames, expectedNumbers;
  for (std::size_t i : order) {
    expectedNames.push_back(names[i]);
    expectedNumbers.push_back(std::to_wstring(i + 1));
  }

  const auto rows = qv::FillModuleRows(AccountScreenParams, false);
  EXPECT_EQ(FirstCells(rows), expectedNames);
  EXPECT_EQ(Numbers(rows), expectedNumbers);
  EXPECT_EQ(qv::AccountRowKeyArray, expectedNames);
  EXPECT_EQ(qv::AccountRowNumberArray, expectedNumbers);

  // A refill of fewer rows leaves exactly its own rows in the row tables.
  qv::AccountSearchText = L"ACME";
  std::vector<std::wstring> acme, acmeNumbers;
  for (std::size_t at = 0; at < expectedNames.size(); ++at)
    if (qv::KeyMatchesSearch(expectedNames[at], L"ACME")) {
      acme.push_back(expectedNames[at]);
      acmeNumbers.push_back(expectedNumbers[at]);
    }
  ASSERT_EQ(acme.size(), 3u);
  EXPECT_EQ(FirstCells(qv::FillModuleRows(AccountScreenParams, true)), acme);
  EXPECT_EQ(qv::AccountRowKeyArray, acme);
  EXPECT_EQ(qv::AccountRowNumberArray, acmeNumbers);
  EXPECT_EQ(qv::ListRowCount, 3);
}

const std::wstring kFifty(50, L'm');
INSTANTIATE_TEST_SUITE_P(
    Sets, TrickyNames,
    testing::Values(
        Names{L"acme", L"", L"Acme", kFifty + L"z", L"école", L"ACME", L"Ecole", kFifty, L"_under",
              L"École", L"Zebra", L"", L"abcdefghij", L"ABCDEFGHIJ", L"abcdefgh", L"abcdefghIk",
              L"ΣΟΦΙΑ", L"σοφια", L"\U0001F600b", L"\U0001F600a", L"\U0001F600", L"\uFFFDx",
              L"\uFFFD", kFifty + L"a", L"zebra"},
        Names{L"acme", L"", L"Acme", kFifty + L"z", L"école", L"ACME", L"Ecole", kFifty, L"_under",
              L"École", L"abcdefghijklmnopq", L"ABCDEFGHIJKLMNOPQ", L"abcdefghijklmnop",
              L"abcdefghijklmnoPr", L"abcdefghijklmnoz", L"þorn", L"Þorn", L"Þ", L"\u00E6sir",
              L"\u00C6SIR", L"Zebra", L"zebra", L"\u00DF", L"ss", L"~", L"\u007F", L" lead",
              kFifty + L"a", L"\x01", L"z\u00FE"}),
    [](const testing::TestParamInfo<Names>& info) {
      return info.index == 0 ? std::string("BeyondLatin1") : std::string("Latin1");
    });

// A list long enough to be sorted in runs of equal leads: names that agree over their first
// four, eight and sixteen characters, in every case, one set all Latin-1 and one with a letter
// beyond it.
TEST_P(TrickyNames, KeepNameCompareOrderInALongList) {
  const std::vector<std::wstring> stems = {L"acme", L"Acme Holdings", L"ACME HOLDINGS LIMITED",
                                           L"école", L"Ecole", L"zeta", L""};
  std::vector<std::wstring> names;
  for (int i = 0; i < 20000; ++i) {
    const std::wstring& stem = stems[static_cast<std::size_t>(i * 7) % stems.size()];
    names.push_back(stem + std::to_wstring((i * 7919) % 1000) + (i % 3 == 0 ? L"b" : L"B"));
  }
  for (std::size_t i = 0; i < GetParam().size(); ++i) names[i * 13] = GetParam()[i];
  std::vector<RecordValues> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(AccountRecord(std::to_wstring(i + 1), names[i]));
  {
    qv::StoreTransaction group;
    Fill(qv::AccountsStore, records);
    ASSERT_TRUE(group.Commit());
  }
  std::vector<std::size_t> order(names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return qv::NameCompare(names[a], names[b]) < 0;
  });
  std::vector<std::wstring> expectedNumbers;
  for (std::size_t i : order) expectedNumbers.push_back(std::to_wstring(i + 1));
  EXPECT_EQ(Numbers(qv::FillModuleRows(AccountScreenParams, false)), expectedNumbers);
}

struct FilterCase {
  const char* name;
  int index;  // the choice's position in the filter box: 0 "All", 1 "Unfiled", then the names
  std::wstring filter;
  std::wstring search;
  std::vector<std::wstring> expected;
};

class ListFilterAndSearch : public ListFill, public testing::WithParamInterface<FilterCase> {};

TEST_P(ListFilterAndSearch, ListsWhatPasses) {
  Fill(qv::AccountsStore,
       {AccountRecord(L"1", L"xab", L"Banking"), AccountRecord(L"2", L"Abd", L"Banking"), AccountRecord(L"3", L"A"),
        AccountRecord(L"4", L"b", L""), AccountRecord(L"5", L"abc", L"banking"), AccountRecord(L"6", L"Zab")});
  const FilterCase& c = GetParam();
  qv::AccountIndustryFilterIndex = c.index;
  qv::AccountIndustryFilterText = c.filter;
  qv::AccountSearchText = c.search;
  EXPECT_EQ(FirstCells(qv::FillModuleRows(AccountScreenParams, !c.search.empty())), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListFilterAndSearch,
    testing::Values(
        FilterCase{"all", 0, L"All", L"", {L"A", L"abc", L"Abd", L"b", L"xab", L"Zab"}},
        FilterCase{"prefix_any_case", 0, L"All", L"AB", {L"abc", L"Abd"}},
        FilterCase{"prefix_longer_than_a_key", 0, L"All", L"ab", {L"abc", L"Abd"}},
        FilterCase{"prefix_not_inside", 0, L"All", L"b", {L"b"}},
        FilterCase{"exact_industry", 2, L"Banking", L"", {L"Abd", L"xab"}},
        FilterCase{"filter_and_search", 2, L"Banking", L"x", {L"xab"}},
        FilterCase{"unfiled", 1, L"Unfiled", L"", {L"A", L"Zab"}},
        FilterCase{"nothing", 3, L"Retail", L"", {}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Refill after refill of one list, each after a change of the store, the filters or the search:
// every refill lists what a pass over the store as it is now would list.
TEST_F(ListFill, RefillsFollowEveryChangeOfTheStoreAndTheFilters) {
  Fill(qv::AccountsStore,
       {AccountRecord(L"1", L"xab", L"Banking"), AccountRecord(L"2", L"Abd", L"Banking"),
        AccountRecord(L"3", L"A"), AccountRecord(L"4", L"b", L""),
        AccountRecord(L"5", L"abc", L"banking")});
  auto setIndustry = [](const std::wstring& number, const std::wstring& industry) {
    qv::StorePass(qv::AccountsStore, [&](qv::ObjectId, RecordValues& r) {
      if (r[0] != number) return qv::PassAction::Keep;
      r[3] = industry;
      return qv::PassAction::Rewrite;
    });
  };
  struct Step {
    const char* name;
    std::function<void()> change;
    int index;
    std::wstring filter;
    std::wstring search;
    std::vector<std::wstring> expected;
  };
  const Step steps[] = {
      {"every record", [] {}, 0, L"All", L"", {L"A", L"abc", L"Abd", L"b", L"xab"}},
      {"a search", [] {}, 0, L"All", L"ab", {L"abc", L"Abd"}},
      {"a longer search", [] {}, 0, L"All", L"abd", {L"Abd"}},
      {"the search emptied", [] {}, 0, L"All", L"", {L"A", L"abc", L"Abd", L"b", L"xab"}},
      {"a filter", [] {}, 2, L"Banking", L"", {L"Abd", L"xab"}},
      {"the same choice, another text", [] {}, 2, L"banking", L"", {L"abc"}},
      {"a record added",
       [] { Fill(qv::AccountsStore, {AccountRecord(L"6", L"abe", L"banking")}); }, 2, L"banking",
       L"", {L"abc", L"abe"}},
      {"a record rewritten", [&] { setIndustry(L"5", L"Retail"); }, 2, L"banking", L"ab", {L"abe"}},
      {"a record deleted", [] {
         qv::StorePass(qv::AccountsStore, [](qv::ObjectId, RecordValues& r) {
           return r[0] == L"6" ? qv::PassAction::Delete : qv::PassAction::Keep;
         });
       }, 2, L"banking", L"ab", {}},
      {"every record", [] {}, 0, L"All", L"", {L"A", L"abc", L"Abd", L"b", L"xab"}},
      {"an emptied store", [] { qv::EmptyStore(qv::AccountsStore); }, 0, L"All", L"", {}},
  };
  for (const Step& step : steps) {
    step.change();
    qv::AccountIndustryFilterIndex = step.index;
    qv::AccountIndustryFilterText = step.filter;
    qv::AccountSearchText = step.search;
    const qv::ListRows rows = qv::FillModuleRows(AccountScreenParams, !step.search.empty());
    EXPECT_EQ(FirstCells(rows), step.expected) << step.name;
  }
}

TEST_F(ListFill, ListsEveryRecordWithoutACap) {
  std::vector<RecordValues> many;
  for (int i = 1; i <= 600; ++i) many.push_back(AccountRecord(std::to_wstring(i), L"N" + std::to_wstring(i)));
  Fill(qv::AccountsStore, many);
  EXPECT_EQ(qv::FillModuleRows(AccountScreenParams, false).size(), 600u);
  EXPECT_EQ(qv::ListRowCount, 600);
}

TEST_F(ListFill, FindsRecordsByExactKeyAndNumber) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Acme"), AccountRecord(L"1", L"acme"),
                           AccountRecord(L"1", L"Acme", L"Banking")});
  auto found = qv::FindModuleRecord(AccountScreenParams, L"Acme", L"1");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0][3], L"Unfiled");
  EXPECT_EQ(found[1][3], L"Banking");
  EXPECT_TRUE(qv::FindModuleRecord(AccountScreenParams, L"Acme", L"3").empty());
}

TEST_F(ListFill, ListedRecordsFollowTheRowsInListOrder) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"b"), AccountRecord(L"2", L"a"), AccountRecord(L"3", L"c", L"Retail"),
                           AccountRecord(L"2", L"a", L"Banking")});
  qv::FillModuleRows(AccountScreenParams, false);
  auto records = qv::ListedModuleRecords(AccountScreenParams);
  std::vector<std::wstring> got;
  for (const RecordValues& r : records) got.push_back(r[1] + L"/" + r[0] + L"/" + r[3]);
  // Two rows share the pair a/2: each row writes both records.
  EXPECT_EQ(got, (std::vector<std::wstring>{L"a/2/Unfiled", L"a/2/Banking", L"a/2/Unfiled",
                                            L"a/2/Banking", L"b/1/Unfiled", L"c/3/Retail"}));
}

// A damaged account hides none of the others: a fill lists every account that can be read,
// before and after each damaged one, says that it did not read the whole store (the list then
// shows its box), and is not kept as if it had, so every refill says so again. The records of
// its rows are found as the rows were. Every reader of the whole store still fails on it (a
// backup writes nothing), and listing writes nothing.
TEST_F(ListFill, ADamagedRecordHidesNoOtherFromTheList) {
  using namespace qv::testing;
  struct Case {
    const char* name;
    std::string damage;
    std::vector<int> damaged;  // in store order
  };
  const Case cases[] = {
      {"the first cut short", DamageAccount(0, kCutShort), {0}},
      {"the fourth cut short", DamageAccount(3, kCutShort), {3}},
      {"one in the middle stored as text", DamageAccount(8, kText), {8}},
      {"one in the middle of too many properties", DamageAccount(8, kTooManyProperties), {8}},
      {"the last cut short", DamageAccount(kDamageableAccounts - 1, kCutShort), {kDamageableAccounts - 1}},
      {"the first, two together and the last",
       DamageAccount(0, kText) + DamageAccount(5, kCutShort) + DamageAccount(6, kTooManyProperties) +
           DamageAccount(kDamageableAccounts - 1, kCutShort),
       {0, 5, 6, kDamageableAccounts - 1}},
  };
  const std::filesystem::path file = root_ / "quorvel" / "quorvel.db";
  const std::filesystem::path backup = root_ / "backup.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ce::CloseObjectStore();
    std::filesystem::remove_all(root_ / "quorvel");
    Fill(qv::AccountsStore, DamageableAccounts());
    ce::CloseObjectStore();
    RunSqlOnFile(file, c.damage);
    const std::string counted = QueryText(file, kAccountsCountAndLast);
    const std::vector<RecordValues> readable = ReadableAccounts(c.damaged);
    std::vector<std::wstring> names, numbers, searched;
    for (const RecordValues& account : readable) {
      numbers.push_back(account[0]);
      names.push_back(account[1]);
      if (account[1].starts_with(L"Account 1")) searched.push_back(account[1]);
    }

    auto rows = qv::FillModuleRows(AccountScreenParams, false);
    EXPECT_EQ(FirstCells(rows), names);
    EXPECT_EQ(Numbers(rows), numbers);
    EXPECT_FALSE(qv::LastFillReadWhole());
    qv::AccountSearchText = L"account 1";
    EXPECT_EQ(FirstCells(qv::FillModuleRows(AccountScreenParams, true)), searched);
    EXPECT_FALSE(qv::LastFillReadWhole());
    qv::AccountSearchText.clear();
    EXPECT_EQ(FirstCells(qv::FillModuleRows(AccountScreenParams, false)), names);
    EXPECT_FALSE(qv::LastFillReadWhole());
    // The listed export and a row's form find every record of the rows, whole.
    EXPECT_EQ(qv::ListedModuleRecords(AccountScreenParams), readable);
    EXPECT_EQ(qv::FindModuleRecord(AccountScreenParams, readable.back()[1], readable.back()[0]),
              std::vector<RecordValues>{readable.back()});

    EXPECT_EQ(qv::WriteBackupFile(backup.wstring()), qv::BackupOutcome::StoresUnread);
    EXPECT_FALSE(std::filesystem::exists(backup));
    ce::CloseObjectStore();
    EXPECT_EQ(QueryText(file, kAccountsCountAndLast), counted);
  }
}

class AccountCascades : public qv::testing::DeviceFolderTest {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    for (const qv::testing::AccountHolder& h : qv::testing::kAccountHolders)
      Fill(h.store, qv::testing::AccountHolderRecords(h));
  }
};

TEST_F(AccountCascades, RenameChangesExactlyTheExactHolders) {
  ASSERT_TRUE(qv::AccountRenameCascade(L"Acme", L"ACME Corp"));
  EXPECT_EQ(qv::testing::AccountHoldings(), qv::testing::AccountHoldingsWith(L"ACME Corp"));
  // The rest of every record is kept.
  for (const qv::testing::AccountHolder& h : qv::testing::kAccountHolders)
    for (const RecordValues& r : qv::ReadAllRecords(h.store)) {
      EXPECT_EQ(r.size(), static_cast<std::size_t>(h.count));
      EXPECT_EQ(r[1], L"v");
    }
}

TEST_F(AccountCascades, DeleteWritesUnfiledIntoTheSameHolders) {
  ASSERT_TRUE(qv::AccountDeleteCascade(L"Acme"));
  EXPECT_EQ(qv::testing::AccountHoldings(), qv::testing::AccountHoldingsWith(L"Unfiled"));
}

}  // namespace
