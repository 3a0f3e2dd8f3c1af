// The object store's change count: what moves it on (rollbacks and failed writes included) and
// what leaves it, and that it never comes back to a value it had, even across a close and a
// reopen of another device folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/password/failing_store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using ChangeCountTest = testing::DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Test";

TEST_F(ChangeCountTest, MovesWithEveryWriteAndNeverWithAReadAlone) {
  Fill(kStore, {{L"1", L"Ann"}, {L"2", L"Bob"}});
  struct Case {
    const char* what;
    std::function<void()> act;
    bool moves;
  };
  const Case cases[] = {
      {"a pass that only reads", [] { ReadAllRecords(kStore); }, false},
      {"opening and closing a store", [] { CloseStore(OpenStore(kStore)); }, false},
      {"a new record", [] { Fill(kStore, {{L"3", L"Cid"}}); }, true},
      {"a rewrite", [] {
         StorePass(kStore, [](ObjectId, RecordValues& v) {
           v[1] += L"+";
           return PassAction::Rewrite;
         });
       }, true},
      {"a delete", [] { StorePass(kStore, [](ObjectId, RecordValues&) { return PassAction::Delete; }); }, true},
      {"a write that is rolled back", [] {
         StoreTransaction group;
         Fill(kStore, {{L"4", L"Dee"}});
       }, true},
      {"a new store", [] { CreateStore(L"Quorvel_Other"); }, true},
      {"a store that exists already", [] { CreateStore(kStore); }, false},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = ce::ObjectStoreChangeCount();
    c.act();
    EXPECT_EQ(ce::ObjectStoreChangeCount() != before, c.moves) << c.what;
  }
}

// A group taken back leaves no change, and neither does a write that failed; yet a read made
// before either may have found what is gone, so the count moves with both.
TEST_F(ChangeCountTest, MovesWithARollbackAndAFailedWrite) {
  Fill(kStore, {{L"1", L"Ann"}});
  std::uint64_t afterRead = 0;
  {
    StoreTransaction group;
    Fill(kStore, {{L"2", L"Bob"}});
    ReadAllRecords(kStore);
    afterRead = ce::ObjectStoreChangeCount();
  }
  EXPECT_NE(ce::ObjectStoreChangeCount(), afterRead);

  testing::FailEveryInsert(root_ / "quorvel" / "quorvel.db");
  const std::uint64_t beforeWrite = ce::ObjectStoreChangeCount();
  StoreHandle store = OpenStore(kStore);
  EXPECT_FALSE(WriteNewRecord(store, {L"3", L"Cid"}));
  CloseStore(store);
  EXPECT_NE(ce::ObjectStoreChangeCount(), beforeWrite);
}

TEST_F(ChangeCountTest, NeverComesBackAcrossACloseAndAReopenElsewhere) {
  Fill(kStore, {{L"1", L"Ann"}});
  const std::uint64_t first = ce::ObjectStoreChangeCount();
  ce::CloseObjectStore();
  const std::uint64_t closed = ce::ObjectStoreChangeCount();
  EXPECT_GT(closed, first);

  // Another device folder, whose new file has had as few writes as the first one.
  const std::filesystem::path other = root_ / "other";
  std::filesystem::create_directories(other);
  setenv("XDG_DATA_HOME", other.c_str(), 1);
  ReadAllRecords(kStore);
  const std::uint64_t reopened = ce::ObjectStoreChangeCount();
  EXPECT_GT(reopened, closed);
  Fill(kStore, {{L"1", L"Ann"}});
  EXPECT_GT(ce::ObjectStoreChangeCount(), reopened);
}

}  // namespace
}  // namespace qv
