// The device folder: resolved from the environment on every call, created on demand.
#include "platform/device_folder.h"

#include <cstdlib>
#include <system_error>

namespace ce {

namespace {

std::filesystem::path DataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home && *home) ? home : ".";
  return base / ".local" / "share";
}

}  // namespace

std::filesystem::path DeviceFolder() {
  std::error_code ignored;
  return DeviceFolder(ignored);
}

std::filesystem::path DeviceFolder(std::error_code& error) {
  std::filesystem::path folder = DataHome() / "quorvel";
  error.clear();
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace ce
