// Save, Delete and Clear on the Accounts store: checks, numbering, rewrites in place, cascades
// only after a real change, and all-or-nothing groups of writes.
#include <gtest/gtest.h>

#include "modules/customers/accounts/accounts.h"
#include "screens/module_records.h"
#include "store/catalogue.h"
#include "tests/families/account_holders.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::testing::AccountRecord;

using qv::AccountScreenParams;
using qv::KeyCheck;
using qv::RecordValues;

// Property numbers count from one, so index 5 is property 6, the account link that the cascade
// tests read back with Column(ContactsStore, 6).
RecordValues Contact(const std::wstring& number, const std::wstring& account) {
  RecordValues r(31);
  r[0] = number;
  r[2] = L"C" + number;
  r[5] = account;
  return r;
}

// The property number counts from one, hence the minus one below. Values come in the order
// ReadAllRecords gives, so each comparison checks record order as well as content. A record too
// short for the property makes at() throw.
std::vector<std::wstring> Column(const std::wstring& store, int property) {
  std::vector<std::wstring> out;
  for (const RecordValues& r : qv::ReadAllRecords(store)) out.push_back(r.at(property - 1));
  return out;
}

class ModuleRecords : public qv::testing::DeviceFolderTest {
 protected:
  // An edit or delete gets no record argument to say which record it means: it goes by this name
  // and number pair, so a test sets it before saving in mode 1 or deleting.
  void Select(const std::wstring& name, const std::wstring& number) {
    qv::AccountSelectedName = name;
    qv::AccountSelectedNumber = number;
  }
};

TEST(BlankKey, OnlyBlanksAreBlank) {
  EXPECT_TRUE(qv::IsBlankKey(L""));
  EXPECT_TRUE(qv::IsBlankKey(std::wstring(50, L' ')));
  EXPECT_FALSE(qv::IsBlankKey(L" a "));
  // Only spaces count as blank; a tab makes a key that is not blank.
  EXPECT_FALSE(qv::IsBlankKey(L"\t"));
}

// Mode 0 checks the key of a new record, mode 1 that of an edit of the selected one. The name
// becomes part of the gtest test name, so it must be unique and hold only letters, digits and
// underscores.
struct CheckCase {
  const char* name;
  std::wstring key;
  int mode;
  KeyCheck expected;
};

class KeyChecks : public ModuleRecords, public testing::WithParamInterface<CheckCase> {};

TEST_P(KeyChecks, RefuseReservedAndDuplicateNames) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Beta")});
  // The selection decides the mode 1 cases: ACME is accepted there because it is the selected
  // record's own name in another case, while beta collides with record 2. In mode 0 the same ACME
  // is a duplicate.
  Select(L"Acme", L"1");
  const CheckCase& c = GetParam();
  EXPECT_EQ(qv::CheckModuleKey(AccountScreenParams, c.key, c.mode), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyChecks,
    testing::Values(CheckCase{"unfiled_any_case", L"unFILED", 0, KeyCheck::NotValid},
                    CheckCase{"all_any_case", L"ALL", 1, KeyCheck::NotValid},
                    CheckCase{"begins_with_reserved", L"Unfiled Goods", 0, KeyCheck::Accepted},
                    CheckCase{"new_duplicate_other_case", L"ACME", 0, KeyCheck::Duplicate},
                    CheckCase{"edit_own_name_other_case", L"ACME", 1, KeyCheck::Accepted},
                    CheckCase{"edit_to_another_name", L"beta", 1, KeyCheck::Duplicate},
                    CheckCase{"new_name", L"Gamma", 0, KeyCheck::Accepted}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(ModuleRecords, NumbersNewRecordsFromTheHighestStored) {
  // Save does not create the store: without this call it would return false, as
  // AWriteThatFailsIsReported expects.
  qv::CreateStore(qv::AccountsStore);
  ASSERT_TRUE(qv::SaveModuleRecord(AccountScreenParams, AccountRecord(L"", L"First"), 0));
  EXPECT_EQ(Column(qv::AccountsStore, 1), (std::vector<std::wstring>{L"1"}));
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore)[0].size(), 26u);
  // Fill adds to what is stored, so the numbers are now 1, 7, 2. The next must be 8: counting
  // records would give 4, and going by the last one would give 3.
  Fill(qv::AccountsStore, {AccountRecord(L"7", L"Seven"), AccountRecord(L"2", L"Two")});
  ASSERT_TRUE(qv::SaveModuleRecord(AccountScreenParams, AccountRecord(L"", L"Next"), 0));
  EXPECT_EQ(Column(qv::AccountsStore, 1), (std::vector<std::wstring>{L"1", L"7", L"2", L"8"}));
}

TEST_F(ModuleRecords, AnEditRewritesInPlaceAndCascadesTheRename) {
  // Two records share the name Acme, so only the selected number can tell which one the edit
  // rewrites.
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Acme"), AccountRecord(L"3", L"Beta")});
  Fill(qv::ContactsStore, {Contact(L"1", L"Acme"), Contact(L"2", L"acme")});
  Select(L"Acme", L"2");
  // The edited record carries no number; the rewritten one must still keep its 2.
  RecordValues edited = AccountRecord(L"", L"Acme Ltd");
  edited[4] = L"1M";
  ASSERT_TRUE(qv::SaveModuleRecord(AccountScreenParams, edited, 1));
  EXPECT_EQ(Column(qv::AccountsStore, 2), (std::vector<std::wstring>{L"Acme", L"Acme Ltd", L"Beta"}));
  EXPECT_EQ(Column(qv::AccountsStore, 1), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  EXPECT_EQ(Column(qv::AccountsStore, 5), (std::vector<std::wstring>{L"", L"1M", L""}));
  // The rename follows links by exact case: the contact linked to "acme" stays as it was, although
  // the duplicate check ignores case.
  EXPECT_EQ(Column(qv::ContactsStore, 6), (std::vector<std::wstring>{L"Acme Ltd", L"acme"}));
}

TEST_F(ModuleRecords, NoCascadeWhenNoRecordWasRewritten) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  Fill(qv::ContactsStore, {Contact(L"1", L"Acme")});
  // The name exists but not with number 9, so the pair matches no record. Save still returns true,
  // and the contact must keep its link.
  Select(L"Acme", L"9");
  ASSERT_TRUE(qv::SaveModuleRecord(AccountScreenParams, AccountRecord(L"", L"Other"), 1));
  EXPECT_EQ(Column(qv::AccountsStore, 2), (std::vector<std::wstring>{L"Acme"}));
  EXPECT_EQ(Column(qv::ContactsStore, 6), (std::vector<std::wstring>{L"Acme"}));
}

TEST_F(ModuleRecords, AWriteThatFailsIsReported) {
  // Quorvel_Accounts was never created: nothing can be written into it.
  EXPECT_FALSE(qv::SaveModuleRecord(AccountScreenParams, AccountRecord(L"", L"First"), 0));
  EXPECT_FALSE(qv::StoreHasRecords(qv::AccountsStore));
}

// A store that cannot be read whole can hide a duplicate or a higher number: Save refuses.
TEST_F(ModuleRecords, SaveRefusesWhatItCannotCheckAgainstTheWholeStore) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Beta")});
  qv::testing::MiscountStore(qv::AccountsStore, +1);
  // KeyChecks accepts Gamma over these same two records, so the different answer here comes from
  // the miscount alone.
  EXPECT_EQ(qv::CheckModuleKey(AccountScreenParams, L"Gamma", 0), KeyCheck::Unreadable);
  EXPECT_FALSE(qv::SaveModuleRecord(AccountScreenParams, AccountRecord(L"", L"Gamma"), 0));
  // Takes back the +1 before Column reads the store, to show that the refused save added nothing.
  qv::testing::MiscountStore(qv::AccountsStore, -1);
  EXPECT_EQ(Column(qv::AccountsStore, 2), (std::vector<std::wstring>{L"Acme", L"Beta"}));
}

TEST_F(ModuleRecords, DeleteRemovesThePairAndUnlinks) {
  Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Acme")});
  Fill(qv::ContactsStore, {Contact(L"1", L"Acme"), Contact(L"2", L"Beta")});
  // Account 1 is also named Acme and survives, yet the contact linked to that name is still
  // unlinked, since a contact holds only the name.
  Select(L"Acme", L"2");
  ASSERT_TRUE(qv::DeleteModuleRecord(AccountScreenParams));
  EXPECT_EQ(Column(qv::AccountsStore, 1), (std::vector<std::wstring>{L"1"}));
  EXPECT_EQ(Column(qv::ContactsStore, 6), (std::vector<std::wstring>{L"Unfiled", L"Beta"}));
  // A pair that matches nothing deletes nothing and unlinks nothing.
  Fill(qv::ContactsStore, {Contact(L"3", L"Gone")});
  // The contact links to Gone but no such account is stored, so an unlink done without a real
  // deletion would show up as a third changed value.
  Select(L"Gone", L"5");
  ASSERT_TRUE(qv::DeleteModuleRecord(AccountScreenParams));
  EXPECT_EQ(Column(qv::ContactsStore, 6), (std::vector<std::wstring>{L"Unfiled", L"Beta", L"Gone"}));
}

TEST_F(ModuleRecords, ClearDeletesEveryRecordAndUnlinksEveryKey) {
  std::vector<RecordValues> accounts, contacts;
  // Each contact links to its own account, so a key skipped while clearing would leave one contact
  // still linked.
  for (int i = 1; i <= 600; ++i) {
    accounts.push_back(AccountRecord(std::to_wstring(i), L"A" + std::to_wstring(i)));
    contacts.push_back(Contact(std::to_wstring(i), L"A" + std::to_wstring(i)));
  }
  Fill(qv::AccountsStore, accounts);
  Fill(qv::ContactsStore, contacts);
  ASSERT_TRUE(qv::ClearModuleRecords(AccountScreenParams));
  EXPECT_FALSE(qv::StoreHasRecords(qv::AccountsStore));
  // The deleted names stay readable after the clear, in stored order, starting with A1.
  EXPECT_EQ(qv::DeletedAccountNames.size(), 600u);
  EXPECT_EQ(qv::DeletedAccountNames.front(), L"A1");
  // The contacts themselves stay: all 600 are read back, with only the link replaced.
  EXPECT_EQ(Column(qv::ContactsStore, 6), std::vector<std::wstring>(600, L"Unfiled"));
}

}  // namespace
