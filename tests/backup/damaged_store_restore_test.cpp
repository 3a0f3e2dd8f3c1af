// A restore is how a user mends a store damaged in the middle, where the start's check does not
// look: the restore then leaves every backed-up store whole and exactly as the backup holds it,
// the file sound, and the master password and colour scheme as they were. Emptying the damaged
// store in place would have left it miscounted, or spread the damage to the stores beside it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "app/password.h"
#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/records_file_sql.h"
#include "tests/store/device_folder_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::StoreSnapshot;

constexpr int kRecordsPerStore = 500;

// The text that names record `n` of a store: unique in the whole file.
std::string Marker(const std::wstring& store, int n) {
  const std::wstring marker = store + L" record " + std::to_wstring(n);
  return {marker.begin(), marker.end()};
}

// The stores of the catalogue that read whole; a store that does not is missing.
StoreSnapshot StoresReadWhole() {
  StoreSnapshot snapshot;
  for (const StoreInfo& info : StoreCatalogue) {
    std::vector<RecordValues> records;
    if (ReadAllRecords(info.name, records)) snapshot[info.name] = records;
  }
  return snapshot;
}

// A leaf page of the store's records, from the middle of the store, keeps only half its cells.
void HalveCells(std::string& bytes, const std::wstring& store) {
  const qv::testing::FilePage page = qv::testing::PageHolding(bytes, Marker(store, kRecordsPerStore / 2));
  ASSERT_EQ(bytes[page.at], 0x0D) << "not a leaf page of a table";
  const int cells = (static_cast<unsigned char>(bytes[page.at + 3]) << 8) | static_cast<unsigned char>(bytes[page.at + 4]);
  ASSERT_GT(cells, 1);
  bytes[page.at + 3] = static_cast<char>((cells / 2) >> 8);
  bytes[page.at + 4] = static_cast<char>((cells / 2) & 0xFF);
}

struct Damage {
  const char* name;
  std::function<void(std::string& bytes)> lay;
  const wchar_t* damaged;  // the store that no longer reads whole
};

const Damage kDamages[] = {
    {"an accounts page with half its cells", [](std::string& b) { HalveCells(b, AccountsStore); }, AccountsStore},
    {"a middle accounts page with its last 1 500 bytes zeroed",
     [](std::string& b) { qv::testing::ZeroPageEnd(b, Marker(AccountsStore, kRecordsPerStore / 2), 1500); },
     AccountsStore},
    {"a contacts page with half its cells", [](std::string& b) { HalveCells(b, ContactsStore); }, ContactsStore},
};

// A device folder with a master password, a colour scheme and 500 records in each backed-up
// store, and a backup of them.
class DamagedStoreRestore : public qv::testing::DeviceFolderTest, public ::testing::WithParamInterface<Damage> {
 protected:
  void SetUp() override {
    DeviceFolderTest::SetUp();
    CreateWinMainStores();
    CreateStore(ColorStore);
    Fill(PasswordStore, {{L"protected password", L"question", L"protected answer", L"MasterPassword"}});
    Fill(ColorStore, {RecordValues(49, L"255")});
    for (const BackupSection& section : BackupSectionOrder()) {
      StoreTransaction group;
      StoreHandle store = OpenStore(section.store);
      for (int n = 1; n <= kRecordsPerStore; ++n) {
        RecordValues values(static_cast<std::size_t>(section.fields), L"a field of some length");
        values[0] = std::to_wstring(n);
        const std::string marker = Marker(section.store, n);
        values[1] = std::wstring(marker.begin(), marker.end());
        ASSERT_TRUE(WriteNewRecord(store, values));
      }
      CloseStore(store);
      ASSERT_TRUE(group.Commit());
    }
    backup_ = root_ / "before.qvm";
    ASSERT_EQ(WriteBackupFile(backup_.wstring()), BackupOutcome::Written);
    backedUp_ = StoresReadWhole();
    ASSERT_EQ(backedUp_.size(), StoreCatalogue.size());
  }

  fs::path backup_;
  StoreSnapshot backedUp_;
};

TEST_P(DamagedStoreRestore, ARestoreMendsAStoreDamagedInTheMiddle) {
  const Damage& damage = GetParam();
  ce::CloseObjectStore();
  const fs::path file = ce::DeviceFolder() / "quorvel.db";
  std::string bytes = qv::testing::FileBytes(file);
  damage.lay(bytes);
  qv::testing::WriteFileBytes(file, bytes);
  ASSERT_EQ(StoreFileProblem(), L"") << "the start's check does not let this damage through";
  ASSERT_TRUE(ReadMasterPassword());
  std::vector<RecordValues> unread;
  ASSERT_FALSE(ReadAllRecords(damage.damaged, unread));

  EXPECT_EQ(RestoreBackupFile(backup_.wstring()), RestoreOutcome::Restored);
  EXPECT_EQ(qv::testing::IntegrityCheck(file), "ok");
  const StoreSnapshot after = StoresReadWhole();
  for (const auto& [store, records] : backedUp_) {
    const auto found = after.find(store);
    EXPECT_TRUE(found != after.end() && found->second == records)
        << std::string(store.begin(), store.end()) << " does not read whole as backed up ("
        << (found == after.end() ? std::string("unreadable") : std::to_string(found->second.size()) + " records")
        << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreRestore, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace qv::test
