// The real file dialog, offscreen: each filter's text shown once, as the program names it; the
// dialog starts in the user's documents folder (else home) and afterwards where the last one was
// left; it opens wide enough for its folder box to show that folder, within the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QFileDialog>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/testing/driver.h"
#include "tests/desktop/desktop_checks.h"

namespace {

namespace fs = std::filesystem;
using ce::test::Driver;

// HOME and XDG_CONFIG_HOME pointed at a folder of the test's own, as they were afterwards.
class OwnHome {
 public:
  OwnHome() : root_(fs::temp_directory_path() / ("quorvel-home-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(Home());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"})
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      else saved_.emplace_back(name, std::nullopt);
    setenv("HOME", Home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  }
  ~OwnHome() {
    for (const auto& [name, value] : saved_)
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    fs::remove_all(root_);
  }
  fs::path Home() const { return root_ / "home"; }
  // Names the documents folder in the desktop's user-dirs file.
  void NameDocuments(const std::string& relative) const {
    fs::create_directories(root_ / "config");
    std::ofstream(root_ / "config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/" << relative << "\"\n";
  }

 private:
  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct SeenDialog {
  std::string folder;
  std::vector<std::string> filters;
  QSize size;
  QSize screen;             // the room the screen leaves for windows
  bool folderWhole = false;  // the folder box shows the folder whole
};

// Opens a save dialog with these filters; the test sees it, may move it to `leaveIn`, and it is
// cancelled.
SeenDialog ShowSaveDialog(Driver& driver, const wchar_t* filters, const fs::path& leaveIn = {}) {
  SeenDialog seen;
  driver.ShowModalWindows([&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    seen.folder = dialog->directory().absolutePath().toStdString();
    if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
      for (int i = 0; i < types->count(); ++i) seen.filters.push_back(types->itemText(i).toStdString());
    seen.size = dialog->size();
    seen.screen = dialog->screen()->availableGeometry().size();
    if (auto* folder = dialog->findChild<QComboBox*>(QStringLiteral("lookInCombo")))
      seen.folderWhole = qv::testing::ShowsWhole(*folder);
    if (!leaveIn.empty()) dialog->setDirectory(QString::fromStdString(leaveIn.string()));
  });
  std::vector<wchar_t> path(260, L'\0');
  ce::OPENFILENAMEW ofn;
  ofn.lpstrFilter = filters;
  ofn.lpstrFile = path.data();
  ofn.nMaxFile = static_cast<ce::DWORD>(path.size());
  ofn.lpstrTitle = L"Files";
  EXPECT_FALSE(ce::GetSaveFileNameW(&ofn)) << "cancelled";
  return seen;
}

TEST(FileDialogTest, EachFilterReadsOnceAsTheProgramNamesIt) {
  OwnHome home;
  Driver driver;
  SeenDialog seen = ShowSaveDialog(driver, L"HTML Files(*.htm)\0*.htm\0Quorvel(*.qvm)\0*.qvm\0All Files\0*.*\0");
  EXPECT_EQ(seen.filters, (std::vector<std::string>{"HTML Files(*.htm)", "Quorvel(*.qvm)", "All Files"}));
}

// At least 360 x 294 (half as wide again as the program window), wider where the folder needs
// it, never wider than the screen.
TEST(FileDialogTest, OpensWideEnoughToShowItsFolder) {
  struct Case {
    const char* what;
    std::string documents;  // below home
    bool whole;             // the folder fits on the screen
  };
  const Case cases[] = {
      {"a short folder", "Documents", true},
      {"a long folder", "Documents/Exports of the northern region", true},
      {"a folder longer than the screen", std::string(200, 'x'), false},
  };
  for (const Case& c : cases) {
    OwnHome home;
    fs::create_directories(home.Home() / c.documents);
    home.NameDocuments(c.documents);
    Driver driver;
    SeenDialog seen = ShowSaveDialog(driver, L"HTML Files(*.htm)\0*.htm\0");
    EXPECT_EQ(seen.folder, (home.Home() / c.documents).string()) << c.what;
    EXPECT_EQ(seen.folderWhole, c.whole) << c.what;
    EXPECT_GE(seen.size.width(), 360) << c.what;
    EXPECT_GE(seen.size.height(), 294) << c.what;
    if (c.whole) {
      EXPECT_LE(seen.size.width(), seen.screen.width()) << c.what;
    } else {
      EXPECT_EQ(seen.size.width(), seen.screen.width()) << c.what;
    }
  }
}

TEST(FileDialogTest, StartsInTheDocumentsFolderThenWhereTheLastWasLeft) {
  struct Case {
    const char* what;
    const char* madeFolder;   // made below home before the dialog opens, if any
    const char* namedFolder;  // the documents folder the user-dirs file names, if any
    const char* startsIn;     // below home
  };
  const Case cases[] = {
      {"no documents folder: home", nullptr, nullptr, ""},
      {"the usual documents folder", "Documents", nullptr, "Documents"},
      {"the documents folder the desktop names", "Papers", "Papers", "Papers"},
      {"a named documents folder that does not exist: home", nullptr, "Gone", ""},
  };
  for (const Case& c : cases) {
    OwnHome home;
    if (c.madeFolder) fs::create_directories(home.Home() / c.madeFolder);
    if (c.namedFolder) home.NameDocuments(c.namedFolder);
    const fs::path elsewhere = home.Home() / "exports";
    fs::create_directories(elsewhere);
    Driver driver;
    const wchar_t* filters = L"HTML Files(*.htm)\0*.htm\0";
    const fs::path start = *c.startsIn ? home.Home() / c.startsIn : home.Home();
    EXPECT_EQ(ShowSaveDialog(driver, filters, elsewhere).folder, start.string()) << c.what;
    EXPECT_EQ(ShowSaveDialog(driver, filters).folder, elsewhere.string()) << c.what << ", then where it was left";
  }
}

}  // namespace
