// Reading a regular file: opened without waiting, checked by what it is, read in pieces.
#include "platform/reading_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/replacing_file.h"

namespace ce {

ReadingFile::~ReadingFile() {
  if (fd_ >= 0) close(fd_);
}

bool ReadingFile::Open(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (ReplacingFile::IsTemporaryName(std::filesystem::path(path).filename().string())) return false;
  // O_NONBLOCK lets the open of a FIFO return at once; what is opened is then looked at, and a
  // regular file reads the same with or without it.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

long ReadingFile::Read(char* buffer, std::size_t size) {
  if (fd_ < 0) return -1;
  ssize_t got;
  while ((got = read(fd_, buffer, size)) < 0 && errno == EINTR) {
  }
  return static_cast<long>(got);
}

}  // namespace ce
