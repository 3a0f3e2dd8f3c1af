// The stores that start-up creates, and the seed of Quorvel_IndCat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/catalogue.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using CatalogueTest = testing::DeviceFolderTest;

TEST_F(CatalogueTest, WinMainCreatesItsFourteenStoresAndSeedsIndCatOnce) {
  EXPECT_TRUE(CreateWinMainStores());
  for (const StoreInfo& info : StoreCatalogue) {
    SCOPED_TRACE(std::string(info.name, info.name + std::wcslen(info.name)));
    // Probing with CreateStore also creates the InitInstance stores that were still absent, so
    // after this loop the whole catalogue exists. A WinMain store that start-up had missed would
    // return true here and fail the comparison.
    bool created = CreateStore(info.name);  // false: it exists already
    EXPECT_EQ(created, info.creator == StoreCreator::InitInstance);
  }
  std::vector<RecordValues> seed = ReadAllRecords(IndCatStore);
  ASSERT_EQ(seed.size(), 76u);
  EXPECT_EQ(seed.front(), (RecordValues{L"Apparel", L"I"}));
  // Index 29 is the last of the 30 "I" records and index 30 the first of the 46 "C" records, 76 in
  // all.
  EXPECT_EQ(seed[29], (RecordValues{L"Other", L"I"}));
  EXPECT_EQ(seed[30], (RecordValues{L"Antique", L"C"}));
  EXPECT_EQ(seed[64], (RecordValues{L"Musical Instuments", L"C"}));
  EXPECT_EQ(seed.back(), (RecordValues{L"Window Coverings", L"C"}));
  int electronics = 0;
  for (std::size_t i = 0; i < seed.size(); ++i) {
    EXPECT_EQ(seed[i][1], i < 30 ? L"I" : L"C") << i;
    EXPECT_EQ(seed[i][0], IndCatSeedNames[i].name) << i;
    if (seed[i][0] == L"Electronics") ++electronics;
  }
  // A name alone does not identify a record, since two share this one.
  EXPECT_EQ(electronics, 2);
  for (const RecordValues& r : seed) EXPECT_EQ(r.size(), 2u);

  // A later start finds every store: IndCat keeps what the user left, also when emptied.
  EmptyStore(IndCatStore);
  // False because no store was left to create; seeding follows creation, not emptiness, so the
  // emptied store stays empty.
  EXPECT_FALSE(CreateWinMainStores());
  EXPECT_TRUE(ReadAllRecords(IndCatStore).empty());
}

TEST_F(CatalogueTest, StoresAreFoundByTheirExactName) {
  const StoreInfo* orders = FindStoreInfo(L"Quorvel_Orders");
  ASSERT_NE(orders, nullptr);
  EXPECT_EQ(orders->propertyCount, 38);
  // The lookup is case-sensitive and returns null for an unknown name.
  EXPECT_EQ(FindStoreInfo(L"quorvel_orders"), nullptr);
  // A null backupSection is a valid catalogue value, so check it before reading it as text.
  EXPECT_EQ(FindStoreInfo(L"Quorvel_Password")->backupSection, nullptr);
  EXPECT_STREQ(FindStoreInfo(L"Quorvel_IndCat")->backupSection, L"CatInd");
}

}  // namespace
}  // namespace qv
