// Starting a viewer for real: CreateProcessW says plainly whether the program could be started
// (no xdg-open, or one that cannot be run, is a failure), and an HTML or text export whose viewer
// cannot be started shows the file's path as a CSV export does.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/app.h"
#include "modules/customers/accounts/accounts.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/account_holders.h"

namespace {

namespace fs = std::filesystem;
using ce::test::Driver;

// What PATH offers as xdg-open.
enum class Opener { None, NotRunnable, Runnable };

// PATH pointed at a folder of the test's own, holding an xdg-open as asked (a script that does
// nothing), restored afterwards.
class OwnPath {
 public:
  explicit OwnPath(Opener opener) : folder_(fs::temp_directory_path() / ("quorvel-path-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    if (const char* old = std::getenv("PATH")) saved_ = old;
    setenv("PATH", folder_.c_str(), 1);
    if (opener == Opener::None) return;
    const fs::path script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nexit 0\n";
    ::chmod(script.c_str(), opener == Opener::Runnable ? 0755 : 0644);
  }
  ~OwnPath() {
    if (saved_) setenv("PATH", saved_->c_str(), 1);
    else unsetenv("PATH");
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_;
  std::optional<std::string> saved_;
};

const char* Name(Opener opener) {
  switch (opener) {
    case Opener::None: return "no xdg-open";
    case Opener::NotRunnable: return "an xdg-open that cannot be run";
    default: return "a runnable xdg-open";
  }
}

TEST(ViewerTest, CreateProcessSaysWhetherTheViewerStarted) {
  for (Opener opener : {Opener::None, Opener::NotRunnable, Opener::Runnable}) {
    OwnPath path(opener);
    Driver driver;
    driver.StartProgramsForReal();
    std::wstring commandLine = L"/tmp/quorvel-nothing-to-open.htm";
    ce::STARTUPINFOW startup{};
    ce::PROCESS_INFORMATION process;
    const ce::BOOL started = ce::CreateProcessW(L"\\windows\\iexplore.exe", commandLine.data(), nullptr, nullptr,
                                                ce::FALSE, ce::CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process);
    EXPECT_EQ(started != ce::FALSE, opener == Opener::Runnable) << Name(opener);
  }
}

// The account list exports its rows as HTML and as text; where the viewer cannot be started the
// path shows in the box a CSV export shows: caption "Quorvel Manager", OK, no icon.
TEST(ViewerTest, AnExportWhoseViewerCannotStartShowsWhereTheFileIs) {
  constexpr int kExport = 1529;
  constexpr ce::UINT kListedHtml = 7106, kListedText = 7107;
  struct Case {
    Opener opener;
    ce::UINT command;
    const char* file;
  };
  const Case cases[] = {
      {Opener::None, kListedHtml, "accounts.htm"},
      {Opener::NotRunnable, kListedText, "accounts.txt"},
      {Opener::Runnable, kListedHtml, "accounts.htm"},
      {Opener::Runnable, kListedText, "accounts.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.opener)) + ", " + c.file);
    OwnPath path(c.opener);
    ce::CloseObjectStore();
    qv::ResetRememberedListState(qv::AccountScreenParams);
    Driver driver;
    driver.Start(WinMain, ProgramResources());
    qv::StoreHandle h = qv::OpenStore(qv::AccountsStore);
    qv::WriteNewRecord(h, qv::testing::AccountRecord(L"1", L"Acme"));
    qv::CloseStore(h);
    driver.StartProgramsForReal();
    ce::test::TapListRow(ce::GetDlgItem(qv::HomeWindow, 1001), 0);
    ASSERT_EQ(driver.ShownDialog(), qv::AccountListWindow);
    const std::wstring written = (driver.DeviceFolder().parent_path() / c.file).wstring();
    driver.AnswerPopupMenu(c.command);
    driver.AnswerSaveFile(written);
    if (c.opener != Opener::Runnable) driver.AnswerMessageBox(ce::IDOK);
    driver.Tap(ce::GetDlgItem(qv::AccountListWindow, kExport));
    EXPECT_TRUE(fs::exists(written));
    if (c.opener == Opener::Runnable) {
      EXPECT_TRUE(driver.MessageBoxes().empty());
      continue;
    }
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, written);
    EXPECT_EQ(driver.MessageBoxes()[0].caption, L"Quorvel Manager");
    EXPECT_EQ(driver.MessageBoxes()[0].type, static_cast<ce::UINT>(ce::MB_OK));
    EXPECT_EQ(driver.ShownDialog(), qv::AccountListWindow);
    ce::CloseObjectStore();
  }
}

}  // namespace
