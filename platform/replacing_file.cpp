// Replacing a file through a temporary file beside it: write, fsync, rename, fsync the folder,
// all through one descriptor of the folder; then the sweep of temporary files left by writers
// that were killed.
#include "platform/replacing_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <utility>

namespace ce {

namespace {

namespace fs = std::filesystem;

constexpr int kMostLinks = 40;  // as many symbolic links as the kernel follows in one path
constexpr int kMostNameTries = 100;
constexpr std::string_view kTemporaryPrefix = ".quorvel-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 16;

std::function<int(int)> g_flushedDescriptor;  // for tests: what fsync gets in place of a descriptor

// Flushes a file or folder to disk; false, with errno as fsync set it, when that failed.
bool Flush(int fd) { return fsync(g_flushedDescriptor ? g_flushedDescriptor(fd) : fd) == 0; }

// Flushes the folder, so that the names in it are on disk. A file system that cannot flush a
// folder says so with EINVAL, and there a rename is as durable as it gets.
bool FlushFolder(int folder) { return Flush(folder) || errno == EINVAL; }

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

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A name no other file in the folder has a reason to use: a fixed prefix and 64 random bits
// (should the kernel give none, the process id and the attempt's number).
std::string TemporaryName(int attempt) {
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    bits = (static_cast<std::uint64_t>(getpid()) << 32) | static_cast<std::uint32_t>(attempt);
  }
  static const char kDigits[] = "0123456789abcdef";
  std::string name(kTemporaryPrefix);
  for (size_t i = 0; i < kTemporaryDigits; ++i, bits >>= 4) name += kDigits[bits & 0xF];
  return name += kTemporarySuffix;
}

// Creates and locks a new temporary file in the folder. A sweep may have taken the name
// between its creation and the lock: then it is left to the sweep and another name tried.
int CreateTemporary(int folder, std::string& name) {
  for (int tries = 0; tries < kMostNameTries; ++tries) {
    name = TemporaryName(tries);
    // O_EXCL makes the name ours alone; the mode 0666 is narrowed by the umask, as for any new file.
    int fd = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    struct stat st;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    close(fd);
  }
  name.clear();
  return -1;
}

// Removes the temporary files in the folder that no writer holds any more: a writer keeps its
// file locked from its creation until it is renamed or removed, so an unlocked one was left by
// a writer that ended part-way. The name is removed only while it still names the file locked.
void SweepTemporaries(int folder) {
  int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listing < 0 ? nullptr : fdopendir(listing);
  if (!dir) {
    if (listing >= 0) close(listing);
    return;
  }
  while (const dirent* entry = readdir(dir)) {
    if (!ReplacingFile::IsTemporaryName(entry->d_name)) continue;
    int fd = openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held, named;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
      unlinkat(folder, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(dir);
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::SweepFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SweepTemporaries(fd);
  close(fd);
}

bool ReplacingFile::IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryDigits)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool ReplacingFile::Open(const std::string& target) {
  Discard();
  fs::path path(target);
  if (!FollowLinks(path)) return false;
  fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") return false;
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  folder_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return false;
  folderPath_ = folder.string();
  name_ = name.string();

  // An existing target must be a file this process may write, as opening it for writing would
  // require; its permission bits carry over to the new file.
  struct stat st;
  bool exists = fstatat(folder_, name_.c_str(), &st, 0) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && (!S_ISREG(st.st_mode) || faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS) != 0)) {
    return false;
  }
  fd_ = CreateTemporary(folder_, temporary_);
  failed_ = fd_ < 0 || (exists && fchmod(fd_, st.st_mode & 07777) != 0);
  return !failed_;
}

bool ReplacingFile::Replaces(const std::string& path) const {
  if (folder_ < 0) return false;
  struct stat ours, theirs;
  if (fstatat(folder_, name_.c_str(), &ours, 0) == 0) return stat(path.c_str(), &theirs) == 0 && SameFile(ours, theirs);
  fs::path other(path);
  if (!FollowLinks(other) || other.filename() != name_) return false;
  fs::path otherFolder = other.parent_path();
  if (otherFolder.empty()) otherFolder = ".";
  return fstat(folder_, &ours) == 0 && stat(otherFolder.c_str(), &theirs) == 0 && SameFile(ours, theirs);
}

std::string ReplacingFile::TemporaryPath() const {
  return temporary_.empty() ? std::string() : (fs::path(folderPath_) / temporary_).string();
}

bool ReplacingFile::Write(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return !failed_;
}

ReplacingFile::Outcome ReplacingFile::Commit() {
  // The file stays locked until it has its new name, so a sweep never takes it on the way.
  if (failed_ || !Flush(fd_) ||
      renameat(folder_, temporary_.c_str(), folder_, name_.c_str()) != 0) {
    Discard();
    return NotReplaced;
  }
  temporary_.clear();
  // The rename is durable once the folder is.
  const bool flushed = FlushFolder(folder_);
  SweepTemporaries(folder_);
  Discard();
  return flushed ? Replaced : ReplacedUnflushed;
}

void ReplacingFile::Discard() {
  if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
  temporary_.clear();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (folder_ >= 0) close(folder_);
  folder_ = -1;
  folderPath_.clear();
  name_.clear();
  failed_ = true;
}

namespace detail {

void SetFlushedDescriptor(std::function<int(int fd)> flushed) { g_flushedDescriptor = std::move(flushed); }

}  // namespace detail

}  // namespace ce
