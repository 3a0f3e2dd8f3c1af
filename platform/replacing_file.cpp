// Replacing a file through a temporary file beside it: write, fsync, rename, fsync the folder.
#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>

namespace ce {

namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as many symbolic links as the kernel follows in one path
constexpr int kMostNameTries = 100;

// Follows symbolic links from `path` to the name they end at, which need not exist yet. False
// on a loop of links or a link that cannot be read.
bool FollowLinks(fs::path& path) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::error_code error;
    fs::path next = fs::read_symlink(path, error);
    if (error) return false;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return false;
}

// A name no other file in the folder has a reason to use: a fixed prefix and 64 random bits
// (should the kernel give none, the process id and the attempt's number).
std::string TemporaryName(int attempt) {
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    bits = (static_cast<std::uint64_t>(getpid()) << 32) | static_cast<std::uint32_t>(attempt);
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string name = ".quorvel-";
  for (int i = 0; i < 16; ++i, bits >>= 4) name += kDigits[bits & 0xF];
  return name + ".tmp";
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

bool ReplacingFile::Open(const std::string& target) {
  Discard();
  failed_ = true;
  fs::path path(target);
  if (!FollowLinks(path)) return false;
  fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") return false;
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";

  // An existing target must be a file this process may write, as opening it for writing would
  // require; its permission bits carry over to the new file.
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && (!S_ISREG(st.st_mode) || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)) {
    return false;
  }
  // O_EXCL makes the name ours alone; the mode 0666 is narrowed by the umask, as for any new file.
  for (int tries = 0; fd_ < 0 && tries < kMostNameTries; ++tries) {
    temporary_ = (folder / TemporaryName(tries)).string();
    fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    return false;
  }
  target_ = path.string();
  folder_ = folder.string();
  failed_ = exists && fchmod(fd_, st.st_mode & 07777) != 0;
  return !failed_;
}

bool ReplacingFile::Write(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    ssize_t written = fd_ < 0 ? -1 : write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return !failed_;
}

bool ReplacingFile::Commit() {
  if (failed_ || fd_ < 0 || fsync(fd_) != 0) {
    Discard();
    return false;
  }
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 || rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    return false;
  }
  temporary_.clear();
  // The rename is durable once the folder is: a file system that cannot flush a folder says so
  // with EINVAL, and there the rename is as durable as it gets.
  int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = folder >= 0 && (fsync(folder) == 0 || errno == EINVAL);
  if (folder >= 0) close(folder);
  failed_ = !synced;
  return synced;
}

void ReplacingFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  failed_ = true;
}

}  // namespace ce
