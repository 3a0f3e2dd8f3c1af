// A records file that cannot be used at start: the program says so in a box and ends with a
// non-zero code, having written nothing, shown no screen and created no store.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "platform/objectstore.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/startup/program_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Every folder and file below `root`, with each file's bytes; not the empty lock file that a
// start's claim on the folder leaves, which holds no record.
std::map<std::string, std::string> Contents(const fs::path& root) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".lock") continue;
    std::string name = fs::relative(entry.path(), root).string();
    if (!entry.is_regular_file()) {
      contents[name + "/"] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    contents[name] = bytes.str();
  }
  return contents;
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A store file as a user's would be: the stores of a first start, and a master password set,
// so that a start that went on would show the login.
void MakeStoreWithPassword() {
  CreateWinMainStores();
  StoreHandle store = OpenStore(PasswordStore);
  WriteNewRecord(store, {L"protected password", L"question", L"protected answer", L"MasterPassword"});
  CloseStore(store);
  ce::CloseObjectStore();
}

// Starts the program on the driver's device folder as the test left it and checks that it
// refused: one box, the exit code, no window, and every file below `dataHome` as it was.
void ExpectRefusedStart(Driver& driver, const fs::path& dataHome, const std::wstring& reason) {
  auto before = Contents(dataHome);
  driver.AnswerMessageBox(IDOK);
  StartProgram(driver);
  EXPECT_FALSE(driver.ProgramRunning());
  EXPECT_EQ(driver.ExitCode(), 1);
  ASSERT_EQ(driver.MessageBoxes().size(), 1u);
  const ce::test::ShownMessageBox& box = driver.MessageBoxes()[0];
  EXPECT_EQ(box.caption, L"Quorvel Manager");
  EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONSTOP));
  EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_OK));
  const std::wstring opening =
      L"Quorvel cannot open its records file " + ce::ObjectStorePath() + L": ";
  EXPECT_EQ(box.text.substr(0, opening.size()), opening);
  EXPECT_NE(box.text.find(reason, opening.size()), std::wstring::npos) << box.text;
  EXPECT_TRUE(driver.TopLevelWindows().empty());
  EXPECT_EQ(Contents(dataHome), before);
}

TEST(RecordsFile, AFileThatCannotBeUsedEndsTheStartWithABox) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    std::wstring reason;
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& folder) {
         std::mt19937 random(15);
         std::string garbage(8192, '\0');
         for (char& c : garbage) c = static_cast<char>(random());
         WriteBytes(folder / "quorvel.db", garbage);
       },
       L"the file is not a Quorvel records file, or it is damaged."},
      {"a database of another program",
       [](const fs::path& folder) {
         Sql(folder / "quorvel.db", "CREATE TABLE records(x); INSERT INTO records VALUES (1);");
       },
       L"the file is not a Quorvel records file."},
      {"the first record of a store cut short",
       [](const fs::path& folder) {
         MakeStoreWithPassword();
         Sql(folder / "quorvel.db",
             "UPDATE records SET props = substr(props, 1, 3) WHERE oid = (SELECT min(oid) FROM records);");
       },
       L"the file is damaged."},
      {"a folder that cannot be made",
       [](const fs::path& folder) {
         WriteBytes(folder.parent_path() / "file", "a file, not a folder");
         setenv("XDG_DATA_HOME", (folder.parent_path() / "file").c_str(), 1);
       },
       L"its folder cannot be created"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    c.prepare(driver.DeviceFolder());
    ce::CloseObjectStore();
    ExpectRefusedStart(driver, driver.DeviceFolder().parent_path(), c.reason);
  }
}

// An empty file is what a first start that ended before its first write leaves: a new store.
TEST_F(ProgramTest, AnEmptyFileIsANewStore) {
  WriteBytes(driver.DeviceFolder() / "quorvel.db", "");
  StartProgram();
  ASSERT_TRUE(driver.ProgramRunning());
  EXPECT_TRUE(driver.MessageBoxes().empty());
  EXPECT_EQ(driver.ShownDialog(), HomeWindow);
  EXPECT_EQ(ReadAllRecords(IndCatStore).size(), 76u);
}

// Makes a file or folder unwritable for this process until the end of its scope: by its mode,
// or for root, whom modes do not stop, by the file system's immutable flag.
class Unwritable {
 public:
  explicit Unwritable(const fs::path& path) : path_(path) {
    if (geteuid() != 0) {
      mode_ = fs::status(path).permissions();
      std::error_code error;
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove, error);
      made_ = !error;
    } else {
      made_ = SetImmutable(true);
    }
  }
  ~Unwritable() {
    if (!made_) return;
    if (geteuid() != 0) fs::permissions(path_, mode_);
    else SetImmutable(false);
  }
  bool Made() const { return made_; }
  Unwritable(const Unwritable&) = delete;
  Unwritable& operator=(const Unwritable&) = delete;

 private:
  bool SetImmutable(bool on) {
    int fd = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }

  fs::path path_;
  fs::perms mode_ = fs::perms::none;
  bool made_ = false;
};

TEST(RecordsFile, AFileOrFolderThatCannotBeWrittenEndsTheStartWithABox) {
  struct Case {
    const char* name;
    bool withStore;
    bool folderUnwritable;  // else the file is
    std::wstring reason;
  };
  const Case cases[] = {
      {"a read-only folder with a store", true, true, L"its folder cannot be written."},
      {"a read-only folder without a store", false, true, L"its folder cannot be written."},
      {"a read-only file", true, false, L"the file is read-only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Driver driver;
    const fs::path folder = driver.DeviceFolder();
    if (c.withStore) MakeStoreWithPassword();
    Unwritable locked(c.folderUnwritable ? folder : folder / "quorvel.db");
    if (!locked.Made()) {
      GTEST_SKIP() << "Running as root on a file system without the immutable flag: nothing here "
                      "can make a file or folder unwritable for this process.";
    }
    ExpectRefusedStart(driver, folder.parent_path(), c.reason);
  }
}

}  // namespace
}  // namespace qv::test
