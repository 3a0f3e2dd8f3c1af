// Every store counts its records, and a pass holds what it meets against that count: the count
// follows writes made during a pass, also when their group is taken back, and a file made
// before stores kept a count gets one from the records it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using RecordCountTest = testing::DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Test";

using testing::RunSqlOnFile;

// A pass that, at its first record, lets a group change the records it has still to meet, then
// commits the group or takes it back: the pass meets exactly the records that are there when it
// comes to them, and it is whole.
TEST_F(RecordCountTest, APassFollowsWritesAheadOfItAndTheirRollback) {
  struct Case {
    const char* name;
    std::function<void()> write;
    bool commit;
    std::vector<std::wstring> met;
  };
  const auto deleteC = [] {
    StorePass(kStore, [](ObjectId, RecordValues& v) { return v[0] == L"c" ? PassAction::Delete : PassAction::Keep; });
  };
  const auto empty = [] { EmptyStore(kStore); };
  const Case cases[] = {
      {"a record ahead deleted", deleteC, true, {L"a", L"b"}},
      {"a record ahead deleted, then taken back", deleteC, false, {L"a", L"b", L"c"}},
      {"the store emptied", empty, true, {L"a"}},
      {"the store emptied, then taken back", empty, false, {L"a", L"b", L"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyStore(kStore);
    Fill(kStore, {{L"a"}, {L"b"}, {L"c"}});
    std::vector<std::wstring> met;
    EXPECT_TRUE(StorePass(kStore, [&](ObjectId, RecordValues& v) {
      met.push_back(v[0]);
      if (v[0] == L"a") {
        StoreTransaction group;
        c.write();
        Fill(kStore, {{L"new"}});  // numbered past the pass: not met
        if (c.commit) {
          EXPECT_TRUE(group.Commit());
        }
      }
      return PassAction::Keep;
    }));
    EXPECT_EQ(met, c.met);
    std::vector<RecordValues> all;
    EXPECT_TRUE(ReadAllRecords(kStore, all));
  }
}

// A file of an earlier build keeps no count: it passes the start-up check, every store is
// counted when it is first opened, and from then on the count follows every write.
TEST_F(RecordCountTest, AFileWithoutCountsIsCountedWhenOpened) {
  Fill(kStore, {{L"a"}, {L"b"}, {L"c"}});
  Fill(L"Quorvel_Empty", {});
  ce::CloseObjectStore();
  RunSqlOnFile(root_ / "quorvel" / "quorvel.db",
      "DROP TRIGGER record_added; DROP TRIGGER record_removed;"
      "ALTER TABLE stores DROP COLUMN record_count; ALTER TABLE stores DROP COLUMN last_number;");

  EXPECT_EQ(StoreFileProblem(), L"");
  EXPECT_EQ(Keys(kStore), (std::vector<std::wstring>{L"a", L"b", L"c"}));
  EXPECT_TRUE(Keys(L"Quorvel_Empty").empty());
  Fill(kStore, {{L"d"}});
  EXPECT_TRUE(StorePass(kStore, [](ObjectId, RecordValues& v) {
    return v[0] == L"b" ? PassAction::Delete : PassAction::Keep;
  }));
  ce::CloseObjectStore();
  EXPECT_EQ(StoreFileProblem(), L"");
  std::vector<RecordValues> all;
  EXPECT_TRUE(ReadAllRecords(kStore, all));
  EXPECT_EQ(all, (std::vector<RecordValues>{{L"a"}, {L"c"}, {L"d"}}));
}

}  // namespace
}  // namespace qv
