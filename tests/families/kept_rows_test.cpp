// The rows a list keeps from its last pass stand only for the store they were read from as it
// still is: another module's list reads its own store, and a group taken back after a read
// inside it leaves the next fill to read the store again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/customers/accounts/accounts.h"
#include "modules/customers/contacts/contacts.h"
#include "screens/list_fill.h"
#include "screens/list_family.h"
#include "store/catalogue.h"
#include "tests/families/account_holders.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::RecordValues;
using qv::testing::AccountRecord;

std::vector<std::wstring> Numbers(const qv::ListRows& rows) {
  std::vector<std::wstring> out;
  for (std::size_t row = 0; row < rows.size(); ++row) out.emplace_back(rows.Number(row));
  return out;
}

std::vector<std::wstring> AccountNumbers() {
  return Numbers(qv::FillModuleRows(qv::AccountScreenParams, false));
}

class KeptRows : public qv::testing::DeviceFolderTest {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    qv::ResetRememberedListState(qv::AccountScreenParams);
    qv::ResetRememberedListState(qv::ContactScreenParams);
    Fill(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Bolt")});
  }
};

TEST_F(KeptRows, TwoModulesFilledInTurnEachListTheirOwnRows) {
  RecordValues contact(31);
  contact[0] = L"7";
  contact[2] = L"Zoe Ames";
  Fill(qv::ContactsStore, {contact});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(AccountNumbers(), (std::vector<std::wstring>{L"1", L"2"}));
    EXPECT_EQ(Numbers(qv::FillModuleRows(qv::ContactScreenParams, false)),
              std::vector<std::wstring>{L"7"});
  }
}

TEST_F(KeptRows, AGroupTakenBackAfterAReadLeavesTheStoreToBeReadAgain) {
  EXPECT_EQ(AccountNumbers(), (std::vector<std::wstring>{L"1", L"2"}));
  {
    qv::StoreTransaction group;
    Fill(qv::AccountsStore, {AccountRecord(L"3", L"Cord")});
    EXPECT_EQ(AccountNumbers(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
  }
  EXPECT_EQ(AccountNumbers(), (std::vector<std::wstring>{L"1", L"2"}));
}

}  // namespace
