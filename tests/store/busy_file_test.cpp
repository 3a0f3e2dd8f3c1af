// Writes while another program holds the records file: a group that cannot begin writes
// nothing, even once the file is free again; a single write fails whole; and each failure says
// that the file was in use. Reads go on meanwhile, also from a file opened then. A write that
// the other program lets go of within the program's own wait lands.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"
#include "tests/store/held_records_file.h"

namespace qv {
namespace {

using BusyFileTest = testing::DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Test";

bool AddRecord(const RecordValues& values) {
  StoreHandle store = OpenStore(kStore);
  const bool written = WriteNewRecord(store, values);
  CloseStore(store);
  return written;
}

TEST_F(BusyFileTest, WritesFailWholeWhileAnotherProgramHoldsTheFile) {
  Fill(kStore, {{L"1", L"Ann"}, {L"2", L"Bob"}});
  const std::vector<RecordValues> before = ReadAllRecords(kStore);
  struct Case {
    const char* name;
    std::function<bool()> write;
  };
  const Case cases[] = {
      {"a new record", [] { return AddRecord({L"3", L"Cid"}); }},
      {"a pass that rewrites",
       [] {
         return StorePass(kStore, [](ObjectId, RecordValues& values) {
           values[1] += L"+";
           return PassAction::Rewrite;
         });
       }},
      {"a group that empties and refills the store",
       [] {
         StoreTransaction group;
         bool written = EmptyStore(kStore);
         written = AddRecord({L"9", L"Zed"}) && written;
         written = CreateStore(L"Quorvel_Other") && written;
         return group.Commit() || written;
       }},
      {"a group around a pass",
       [] {
         StoreTransaction group;
         const bool rewritten = StorePass(kStore, [](ObjectId, RecordValues&) { return PassAction::Delete; });
         return group.Commit() || rewritten;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HeldRecordsFile held(root_ / "quorvel" / "quorvel.db");
    EXPECT_FALSE(c.write());
    EXPECT_TRUE(held.Met());
    EXPECT_TRUE(StoreFileInUse());
    EXPECT_EQ(ReadAllRecords(kStore), before);
    EXPECT_TRUE(ReadAllRecords(L"Quorvel_Other").empty());
  }
  // Once the file is free, the same writes land.
  EXPECT_TRUE(AddRecord({L"3", L"Cid"}));
  EXPECT_FALSE(StoreFileInUse());
}

// A read that fails on a damaged record after a write that another program kept out is not taken
// for one that the other program kept out: what the program tells the user names the damage.
TEST_F(BusyFileTest, AReadThatFailsOnDamageIsNotTakenForAHeldFile) {
  Fill(kStore, {{L"1", L"Ann"}, {L"2", L"Bob"}});
  {
    testing::HeldRecordsFile held(root_ / "quorvel" / "quorvel.db");
    EXPECT_FALSE(AddRecord({L"3", L"Cid"}));
    EXPECT_TRUE(StoreFileInUse());
  }
  ce::CloseObjectStore();
  testing::RunSqlOnFile(root_ / "quorvel" / "quorvel.db", "UPDATE records SET props = x'ff'");
  EXPECT_FALSE(StorePass(kStore, [](ObjectId, RecordValues&) { return PassAction::Keep; }));
  EXPECT_FALSE(StoreFileInUse());
}

TEST_F(BusyFileTest, AFileOpenedWhileAnotherProgramHoldsItReads) {
  Fill(kStore, {{L"1", L"Ann"}});
  ce::CloseObjectStore();
  testing::HeldRecordsFile held(root_ / "quorvel" / "quorvel.db");
  EXPECT_EQ(Keys(kStore), std::vector<std::wstring>{L"1"});
  EXPECT_FALSE(held.Met());
}

// Another process, a sqlite3 shell, in the middle of a write that it ends a few hundred
// milliseconds later: each write waits for it with the program's own wait, then lands.
TEST_F(BusyFileTest, WritesWaitForAnotherProgramThatEndsItsWriteSoon) {
  Fill(kStore, {{L"1", L"Ann"}});
  struct Case {
    const char* name;
    std::function<bool()> write;
    std::vector<std::wstring> keys;  // the store's afterwards
  };
  const Case cases[] = {
      {"a new record", [] { return AddRecord({L"2", L"Bob"}); }, {L"1", L"2"}},
      {"a group that empties and refills the store",
       [] {
         StoreTransaction group;
         const bool emptied = EmptyStore(kStore);
         return AddRecord({L"3", L"Cid"}) && emptied && group.Commit();
       },
       {L"3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::BrieflyHeldRecordsFile held(root_ / "quorvel" / "quorvel.db", std::chrono::milliseconds(300));
    EXPECT_TRUE(c.write());
    EXPECT_TRUE(held.LetGoWhileWaited());
    EXPECT_FALSE(StoreFileInUse());
    EXPECT_EQ(Keys(kStore), c.keys);
  }
}

}  // namespace
}  // namespace qv
