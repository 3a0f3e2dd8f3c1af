// Faults that tests give the files the program writes: a file-size limit that makes every
// write past it fail part-way, as a full disk does; a flush of one file or folder that fsync
// fails; and what a folder holds, to see that a failed write leaves nothing behind.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/replacing_file.h"

namespace qv::testing {

// While it lives, a write that would take any file of this process past `bytes` fails (EFBIG)
// instead of ending the process: the soft limit is lowered and SIGXFSZ ignored, and both are
// put back at the end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

// While it lives, every flush that a ReplacingFile makes of the file or folder at `path` (known by
// device and inode, whichever descriptor holds it) fails in fsync itself, which is handed a
// descriptor that it fails on with `error`: EBADF, for one that holds no file, here standing for
// a disk that does not confirm the flush; or EINVAL, for a pipe, as a file system that cannot
// flush a folder answers. Every other flush is left alone.
class FlushFault {
 public:
  FlushFault(const std::filesystem::path& path, int error) {
    struct stat st {};
    stat(path.c_str(), &st);
    int ends[2];
    if (error == EINVAL && pipe2(ends, O_CLOEXEC) == 0) {
      failing_ = ends[0];
      other_ = ends[1];
    }
    ce::detail::SetFlushedDescriptor([device = st.st_dev, inode = st.st_ino, failing = failing_](int fd) {
      struct stat flushed;
      const bool faulted = fstat(fd, &flushed) == 0 && flushed.st_dev == device && flushed.st_ino == inode;
      return faulted ? failing : fd;
    });
  }
  ~FlushFault() {
    ce::detail::SetFlushedDescriptor({});
    for (int fd : {failing_, other_}) {
      if (fd >= 0) close(fd);
    }
  }
  FlushFault(const FlushFault&) = delete;
  FlushFault& operator=(const FlushFault&) = delete;

 private:
  int failing_ = -1;  // what fsync gets in place of the file's descriptor: -1 holds no file
  int other_ = -1;    // the pipe's other end, when there is one
};

// The names in a folder, sorted.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace qv::testing
