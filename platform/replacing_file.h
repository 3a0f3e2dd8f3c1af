// A file that replaces its target only once it is whole and on disk. It is written under a
// temporary name in the target's folder, flushed, and renamed over the target; until then, and
// after any failure, whatever was at the target stays exactly as it was and no temporary file
// is left behind.
#pragma once
#include <string>
#include <string_view>

namespace ce {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();  // removes the temporary file unless Commit replaced the target with it
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Starts the file that is to replace `target` (a UTF-8 path). A symbolic link is followed to
  // the file it names, which is the one replaced; an existing file keeps its permission bits,
  // a new one gets the usual ones. False when the target exists but is no regular file or may
  // not be written, or its folder cannot hold a new file.
  bool Open(const std::string& target);
  // Appends the bytes. False once anything has failed.
  bool Write(std::string_view bytes);
  // Flushes the file to disk and renames it over the target, then flushes the folder. False
  // (the temporary file removed, the target as it was) when anything failed before the rename;
  // false too when the folder could not be flushed after it, the new file then in place.
  bool Commit();

 private:
  void Discard();

  int fd_ = -1;
  std::string target_;     // the file replaced: the target with its links followed
  std::string folder_;     // the folder that holds both names
  std::string temporary_;  // empty once renamed or removed
  bool failed_ = false;
};

}  // namespace ce
