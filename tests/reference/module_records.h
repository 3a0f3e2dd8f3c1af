// Module records for the lookup tests: records of full size whose every property reads "p<n>"
// but the team, member, industry or category that a test sets.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "store/catalogue.h"
#include "store/store.h"

namespace qv::testing {

using TeamAndMember = std::pair<std::wstring, std::wstring>;

// A record of the store's full size with the given properties set.
inline RecordValues ModuleRecord(const wchar_t* store,
                                 const std::vector<std::pair<int, std::wstring>>& set) {
  RecordValues values;
  for (int n = 1; n <= FindStoreInfo(store)->propertyCount; ++n)
    values.push_back(L"p" + std::to_wstring(n));
  for (const auto& [n, value] : set) values[n - 1] = value;
  return values;
}

inline RecordValues AssignedRecord(const StoreInfo& info, const TeamAndMember& assigned) {
  return ModuleRecord(
      info.name, {{info.teamProperty, assigned.first}, {info.assignedToProperty, assigned.second}});
}
inline RecordValues AccountOfIndustry(const std::wstring& industry) {
  return ModuleRecord(AccountsStore, {{4, industry}});
}
inline RecordValues ProductOfCategory(const std::wstring& category) {
  return ModuleRecord(ProductsStore, {{3, category}});
}

// Every module store, in the order the team and member cascades visit them.
inline std::vector<const StoreInfo*> ModuleStores() {
  std::vector<const StoreInfo*> stores;
  for (const StoreInfo& info : StoreCatalogue)
    if (info.teamProperty != 0) stores.push_back(&info);
  return stores;
}

// Appends one record per pair to every module store, in order.
inline void FillModuleStores(const std::vector<TeamAndMember>& pairs) {
  for (const StoreInfo* info : ModuleStores()) {
    CreateStore(info->name);
    StoreHandle handle = OpenStore(info->name);
    for (const TeamAndMember& pair : pairs) WriteNewRecord(handle, AssignedRecord(*info, pair));
    CloseStore(handle);
  }
}

// Every module store holds exactly one record per pair, in order, all else as written.
inline ::testing::AssertionResult ModuleStoresHold(const std::vector<TeamAndMember>& pairs) {
  for (const StoreInfo* info : ModuleStores()) {
    std::vector<RecordValues> expected;
    for (const TeamAndMember& pair : pairs) expected.push_back(AssignedRecord(*info, pair));
    if (ReadAllRecords(info->name) != expected)
      return ::testing::AssertionFailure()
             << ::testing::PrintToString(std::wstring(info->name)) << " holds "
             << ::testing::PrintToString(ReadAllRecords(info->name));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace qv::testing
