// Stored text whose code units are no Unicode scalar value (a lone surrogate, a number beyond
// U+10FFFF), as another writer could leave them in the file: every read takes each such unit
// as U+FFFD, as a write would have stored it, and a backup of the record restores.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using StoredUnitsTest = testing::DeviceFolderTest;

TEST_F(StoredUnitsTest, UnitsThatAreNoScalarValueReadAsReplacementEverywhere) {
  Fill(TeamsStore, {{L"1", L"North"}, {L"2", L"South"}});
  ce::CloseObjectStore();
  // Team 2's name becomes "x", U+D800, 0x110000, "y": four units of four bytes each.
  testing::RunSqlOnFile(root_ / "quorvel" / "quorvel.db",
                        "UPDATE records SET props = X'" "0232" "09" "78000000" "00D80000" "00001100" "79000000"
                        "' WHERE oid = (SELECT max(oid) FROM records)");

  const std::wstring read = L"x\uFFFD\uFFFDy";
  const std::vector<RecordValues> expected = {{L"1", L"North"}, {L"2", read}};
  EXPECT_EQ(ReadAllRecords(TeamsStore), expected);
  std::vector<std::wstring> names;
  EXPECT_TRUE(StoreReadPass(TeamsStore, {2}, [&](ObjectId, const RecordValues& values) {
    names.push_back(values[1]);
    return PassAction::Keep;
  }));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"North", read}));
  std::wstring odd = L"x";
  odd.push_back(static_cast<wchar_t>(0xDC00));  // any unit that is no scalar value is one U+FFFD
  odd.push_back(static_cast<wchar_t>(0x7FFFFFFF));
  odd += L"y";
  for (const std::wstring& text : {read, odd}) {
    std::vector<std::wstring> met;
    EXPECT_TRUE(StorePassWhere(TeamsStore, 2, text, [&](ObjectId, RecordValues& values) {
      met.push_back(values[0]);
      return PassAction::Keep;
    }));
    EXPECT_EQ(met, std::vector<std::wstring>{L"2"});
  }

  const std::filesystem::path backup = root_ / "teams.qvm";
  ASSERT_EQ(WriteBackupFile(backup.wstring()), BackupOutcome::Written);
  ASSERT_EQ(RestoreBackupFile(backup.wstring()), RestoreOutcome::Restored);
  EXPECT_EQ(ReadAllRecords(TeamsStore), expected);
}

}  // namespace
}  // namespace qv
