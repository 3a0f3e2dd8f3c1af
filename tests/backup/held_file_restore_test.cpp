// A restore while another program holds the records file: the restore cannot begin its group,
// so whatever the file holds, a good backup or one with a bad line near its end, it writes
// nothing, even once the other program lets go, and says the records are as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/backup.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/startup/program_fixture.h"
#include "tests/store/held_records_file.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::vector<RecordValues>> EveryStore() {
  std::vector<std::vector<RecordValues>> stores;
  for (const StoreInfo& info : StoreCatalogue) stores.push_back(ReadAllRecords(info.name));
  return stores;
}

TEST_F(ProgramTest, ARestoreWhileAnotherProgramHoldsTheFileChangesNothing) {
  StartProgram();
  ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  StoreHandle teams = OpenStore(TeamsStore);
  WriteNewRecord(teams, {L"1", L"North"});
  CloseStore(teams);
  const fs::path good = driver.DeviceFolder() / "good.qvm";
  ASSERT_EQ(WriteBackupFile(good.wstring()), BackupOutcome::Written);
  const std::string text = qv::testing::FileBytes(good);
  const fs::path bad = driver.DeviceFolder() / "bad.qvm";
  qv::testing::WriteFileBytes(bad, text.substr(0, text.rfind("End")) + "a line that is no record\nEnd\n");
  teams = OpenStore(TeamsStore);
  WriteNewRecord(teams, {L"2", L"Added later"});
  CloseStore(teams);
  const auto before = EveryStore();

  for (const fs::path& file : {good, bad}) {
    SCOPED_TRACE(file.filename().string());
    const std::size_t boxes = driver.MessageBoxes().size();
    {
      qv::testing::HeldRecordsFile held(driver.DeviceFolder() / "quorvel.db");
      driver.AnswerOpenFile(file.wstring());
      driver.AnswerMessageBox(IDOK);
      driver.TapMenuBarItem(IDM_SYNC, IDM_RESTORE);
      EXPECT_TRUE(held.Met());
    }
    ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(driver.MessageBoxes().back().text,
              L"The records could not be restored. Your records are as they were.");
    EXPECT_TRUE(driver.ProgramRunning());
    EXPECT_EQ(driver.ShownDialog(), HomeWindow);
    EXPECT_EQ(EveryStore(), before);
  }
}

}  // namespace
}  // namespace qv::test
