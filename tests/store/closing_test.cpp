// What a close of the records file leaves beside another program that has the file open: the
// file alone holds every record the program wrote, as far as that program's reads allow. One in
// the middle of a read keeps the writes made since it began in the log until it ends; the next
// close after that takes them in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/device_folder.h"
#include "platform/objectstore.h"
#include "store/store.h"
#include "tests/records_file_sql.h"
#include "tests/sqlite_shell.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using ClosingTest = testing::DeviceFolderTest;

const std::wstring kStore = L"Quorvel_Test";

// How many records the records file holds when it is copied alone, without its log.
std::string RecordsInTheFileAlone(const fs::path& file, const fs::path& folder) {
  const fs::path copy = folder / "copy.db";
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
  return testing::QueryText(copy, "SELECT count(*) FROM records");
}

TEST_F(ClosingTest, TheFileAloneHoldsEveryRecordBesideAnotherProgram) {
  Fill(kStore, {{L"a"}, {L"b"}});
  ce::CloseObjectStore();
  const fs::path file = ce::DeviceFolder() / "quorvel.db";
  testing::SqliteShell other(file);

  // Open and idle: it has read the file, and reads nothing now.
  ASSERT_EQ(other.Run("SELECT count(*) FROM records;"), "2\n");
  Fill(kStore, {{L"c"}});
  ce::CloseObjectStore();
  EXPECT_EQ(RecordsInTheFileAlone(file, root_), "3");

  // In the middle of a read begun before the next write: the close takes in what it can and
  // does not wait for that read to end.
  ASSERT_EQ(other.Run("BEGIN; SELECT count(*) FROM records;"), "3\n");
  Fill(kStore, {{L"d"}});
  const auto closing = std::chrono::steady_clock::now();
  ce::CloseObjectStore();
  EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(1));
  EXPECT_EQ(RecordsInTheFileAlone(file, root_), "3");
  ASSERT_EQ(other.Run("COMMIT;"), "");
  EXPECT_EQ(ReadAllRecords(kStore).size(), 4u);
  ce::CloseObjectStore();
  EXPECT_EQ(RecordsInTheFileAlone(file, root_), "4");
}

}  // namespace
}  // namespace qv
