// The device folder follows XDG_DATA_HOME, falls back to ~/.local/share, and is made on demand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/device_folder.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using DeviceFolderPathTest = testing::DeviceFolderTest;

TEST_F(DeviceFolderPathTest, FollowsTheEnvironmentAndIsCreated) {
  const char* savedHome = std::getenv("HOME");
  std::string home = savedHome ? savedHome : "";
  struct Case {
    const char* name;
    const char* xdg;  // nullptr: unset
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", "data", root_ / "data" / "quorvel"},
      {"XDG_DATA_HOME empty", "", root_ / "home" / ".local" / "share" / "quorvel"},
      {"XDG_DATA_HOME unset", nullptr, root_ / "home" / ".local" / "share" / "quorvel"},
  };
  setenv("HOME", (root_ / "home").c_str(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg[0] ? (root_ / c.xdg).c_str() : "", 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ce::DeviceFolder(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
  // The object store follows the folder once it is reopened.
  ce::CloseObjectStore();
  EXPECT_TRUE(CreateStore(L"Quorvel_Here"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "home" / ".local" / "share" / "quorvel" / "quorvel.db"));
  ce::CloseObjectStore();
  setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace qv
