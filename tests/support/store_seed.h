// What the screen tests share to seed stores and read them back: records written through the
// store layer as one group, one property of every record, a file's bytes, and a bare record
// that holds one name.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/store.h"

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

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A record of `count` properties numbered "1" whose property `keyProperty` holds the name.
inline RecordValues Named(const std::wstring& name, int keyProperty, int count) {
  RecordValues r(static_cast<std::size_t>(count));
  r[0] = L"1";
  r[static_cast<std::size_t>(keyProperty) - 1] = name;
  return r;
}

}  // namespace qv::testing
