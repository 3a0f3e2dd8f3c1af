// Rename and delete cascades driven by the table of links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/links.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using LinksTest = testing::DeviceFolderTest;

// A record of the store's full size, every property "p<n>", with the given properties set.
RecordValues Record(const wchar_t* store, std::vector<std::pair<int, std::wstring>> set) {
  RecordValues values;
  for (int n = 1; n <= FindStoreInfo(store)->propertyCount; ++n)
    values.push_back(L"p" + std::to_wstring(n));
  for (auto& [n, value] : set) values[n - 1] = value;
  return values;
}

// One holder of a name: where it sits, the condition that must hold, what a delete leaves.
struct HolderCase {
  const char* name;
  LinkedName named;
  std::wstring scope;
  const wchar_t* store;
  int property;
  int conditionProperty;  // 0: none
  std::wstring conditionText;
  std::wstring unlinkValue;
  int alsoUnlinked;  // 0: none
  bool deleted;      // a delete removes the holding record
};

const std::vector<HolderCase> kHolders = {
    {"account in contacts", LinkedName::Account, L"", ContactsStore, 6, 0, L"", L"Unfiled", 0, false},
    {"account in orders", LinkedName::Account, L"", OrdersStore, 8, 0, L"", L"Unfiled", 0, false},
    {"account in tasks", LinkedName::Account, L"", TasksStore, 10, 9, L"Account", L"Unfiled", 0, false},
    {"contact as shipping contact", LinkedName::Contact, L"", QuotesStore, 19, 0, L"", L"", 0, false},
    {"contact in products", LinkedName::Contact, L"", ProductsStore, 6, 0, L"", L"", 0, false},
    {"lead in tasks", LinkedName::Lead, L"", TasksStore, 10, 9, L"Lead", L"Unfiled", 0, false},
    {"opportunity in quotes", LinkedName::Opportunity, L"", QuotesStore, 8, 0, L"", L"", 0, false},
    {"opportunity in tasks", LinkedName::Opportunity, L"", TasksStore, 10, 9, L"Opportunity", L"Unfiled", 0, false},
    {"product in orders", LinkedName::Product, L"", OrdersStore, 3, 0, L"", L"Unfiled", 0, false},
    {"quote in tasks", LinkedName::Quote, L"", TasksStore, 10, 9, L"Quote", L"Unfiled", 0, false},
    {"order in tasks", LinkedName::Order, L"", TasksStore, 10, 9, L"Order", L"Unfiled", 0, false},
    {"team in appointments", LinkedName::Team, L"", AppointmentStore, 16, 0, L"", L"", 17, false},
    {"team in orders", LinkedName::Team, L"", OrdersStore, 36, 0, L"", L"", 37, false},
    {"team of members", LinkedName::Team, L"", MembersStore, 2, 0, L"", L"", 0, true},
    {"member in contacts", LinkedName::Member, L"Sales", ContactsStore, 30, 29, L"Sales", L"", 0, false},
    {"member in cases", LinkedName::Member, L"Sales", CasesStore, 6, 5, L"Sales", L"", 0, false},
    {"industry in accounts", LinkedName::Industry, L"", AccountsStore, 4, 0, L"", L"Unfiled", 0, false},
    {"category in products", LinkedName::Category, L"", ProductsStore, 3, 0, L"", L"Unfiled", 0, false},
};

// Empties the case's store and fills it with three records holding "Acme" or nearly: the holder,
// one whose name differs only in case, and (for a link with a condition) one whose condition
// property differs; only the first may change. Returns them as written.
std::vector<RecordValues> FillHolders(const HolderCase& c) {
  const std::wstring name = L"Acme";
  std::vector<std::pair<int, std::wstring>> condition;
  if (c.conditionProperty) condition.push_back({c.conditionProperty, c.conditionText});
  auto with = [&](const std::wstring& value, std::vector<std::pair<int, std::wstring>> extra) {
    extra.push_back({c.property, value});
    return Record(c.store, extra);
  };
  std::vector<RecordValues> records = {with(name, condition), with(L"acme", condition)};
  if (c.conditionProperty) records.push_back(with(name, {{c.conditionProperty, L"Type"}}));
  EmptyStore(c.store);
  testing::DeviceFolderTest::Fill(c.store, records);
  return records;
}

TEST_F(LinksTest, RenameWritesTheNewTextIntoExactMatchesOnly) {
  for (const HolderCase& c : kHolders) {
    SCOPED_TRACE(c.name);
    std::vector<RecordValues> expected = FillHolders(c);
    ASSERT_TRUE(RenameCascade(c.named, L"Acme", L"Acme Ltd", c.scope));
    expected[0][c.property - 1] = L"Acme Ltd";
    EXPECT_EQ(ReadAllRecords(c.store), expected);
  }
}

TEST_F(LinksTest, DeleteWritesTheUnlinkValueIntoExactMatchesOnly) {
  for (const HolderCase& c : kHolders) {
    SCOPED_TRACE(c.name);
    std::vector<RecordValues> expected = FillHolders(c);
    ASSERT_TRUE(DeleteCascade(c.named, L"Acme", c.scope));
    if (c.deleted) {
      expected.erase(expected.begin());
    } else {
      expected[0][c.property - 1] = c.unlinkValue;
      if (c.alsoUnlinked) expected[0][c.alsoUnlinked - 1] = c.unlinkValue;
    }
    EXPECT_EQ(ReadAllRecords(c.store), expected);
  }
}

// A record holding the name in two properties is caught by both passes of the cascade.
TEST_F(LinksTest, CascadeVisitsEveryHoldingPropertyOfAStore) {
  Fill(QuotesStore, {Record(QuotesStore, {{13, L"Ann Lee"}, {19, L"Ann Lee"}}),
                     Record(QuotesStore, {{19, L"Ann Lee"}})});
  ASSERT_TRUE(RenameCascade(LinkedName::Contact, L"Ann Lee", L"Ann Park"));
  std::vector<RecordValues> after = ReadAllRecords(QuotesStore);
  EXPECT_EQ(after[0][12], L"Ann Park");
  EXPECT_EQ(after[0][18], L"Ann Park");
  EXPECT_EQ(after[1][12], L"p13");
  EXPECT_EQ(after[1][18], L"Ann Park");
}

}  // namespace
}  // namespace qv
