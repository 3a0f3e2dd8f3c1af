// What the module screen tests share: records seeded into a store through the store layer, one
// property of every stored record; the bytes of an exported file are read with FileBytes
// (tests/file_faults.h).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/store.h"
#include "tests/file_faults.h"

namespace qv::testing {

inline void Add(const std::wstring& store, const std::vector<RecordValues>& records) {
  StoreTransaction group;
  StoreHandle h = OpenStore(store);
  for (const RecordValues& r : records) WriteNewRecord(h, r);
  CloseStore(h);
  ASSERT_TRUE(group.Commit());
}

// One property of every record of a store, in store order.
inline std::vector<std::wstring> Column(const std::wstring& store, int property) {
  std::vector<std::wstring> out;
  for (const RecordValues& r : ReadAllRecords(store)) out.push_back(r.at(static_cast<std::size_t>(property) - 1));
  return out;
}

}  // namespace qv::testing
