// The device folder: where this machine keeps what the handheld kept in its object store.
#pragma once
#include <filesystem>
#include <system_error>

namespace ce {

// $XDG_DATA_HOME/quorvel, or ~/.local/share/quorvel when XDG_DATA_HOME is unset or empty.
// The folder is created when missing; the path is returned even when that fails.
std::filesystem::path DeviceFolder();
// As above; `error` tells why the folder is missing when it could not be created.
std::filesystem::path DeviceFolder(std::error_code& error);

}  // namespace ce
