// A fixture that gives each store test its own empty device folder, and helpers to fill and read
// stores in tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/records_file_sql.h"

namespace qv::testing {

// Moves the number of records the store counts by `by`, as damage that loses or gains rows
// without any error would: every whole read of the store then fails until it is moved back.
inline void MiscountStore(const std::wstring& store, int by) {
  ce::CloseObjectStore();
  RunSqlOnFile(ce::DeviceFolder() / "quorvel.db",
               "UPDATE stores SET record_count = record_count + " + std::to_string(by) +
                   " WHERE name = '" + std::string(store.begin(), store.end()) + "'");
}

// Every record of every store of the catalogue, by store name; a store that cannot be read whole
// holds the records that could be read.
using StoreSnapshot = std::map<std::wstring, std::vector<RecordValues>>;
inline StoreSnapshot EveryStore() {
  StoreSnapshot snapshot;
  for (const StoreInfo& info : StoreCatalogue) snapshot[info.name] = ReadAllRecords(info.name);
  return snapshot;
}

class DeviceFolderTest : public ::testing::Test {
 public:
  void SetUp() override {
    std::string pattern = (FolderBase() / "quorvel-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    ce::CloseObjectStore();
  }
  void TearDown() override {
    ce::CloseObjectStore();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Creates the store and writes the records in order.
  static void Fill(const std::wstring& store, const std::vector<RecordValues>& records) {
    CreateStore(store);
    StoreHandle h = OpenStore(store);
    ASSERT_NE(h, nullptr);
    for (const RecordValues& r : records) ASSERT_TRUE(WriteNewRecord(h, r));
    CloseStore(h);
  }

  // Property 1 of every record, in store order.
  static std::vector<std::wstring> Keys(const std::wstring& store) {
    std::vector<std::wstring> keys;
    for (const RecordValues& r : ReadAllRecords(store)) keys.push_back(r.empty() ? L"" : r[0]);
    return keys;
  }

  std::filesystem::path root_;

 protected:
  // Where the test's device folder is made.
  virtual std::filesystem::path FolderBase() const { return std::filesystem::temp_directory_path(); }
};

}  // namespace qv::testing
