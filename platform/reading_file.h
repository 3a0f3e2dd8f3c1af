// A file read from its start to its end, as a restore reads a backup: only a regular file is
// taken, and opening never waits (a FIFO without a writer, a device, a terminal).
#pragma once
#include <cstddef>
#include <string>

namespace ce {

class ReadingFile {
 public:
  ReadingFile() = default;
  ~ReadingFile();
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

  // Opens `path` (UTF-8). False when nothing can be opened there, when it is not a regular file
  // (a folder, a device, a FIFO, a socket), or when it is a temporary file of ReplacingFile,
  // which is never known to be whole.
  bool Open(const std::string& path);
  // Reads up to `size` bytes into `buffer`: how many were read, 0 at the end, -1 on an error.
  long Read(char* buffer, std::size_t size);

 private:
  int fd_ = -1;
};

}  // namespace ce
