// A file that replaces its target only once it is whole and on disk. It is written under a
// temporary name in the target's folder, flushed, and renamed over the target; until then, and
// after any failure on the way there, whatever was at the target stays exactly as it was and
// no temporary file is left behind. A temporary file is locked while it is written; one that a
// writer killed part-way left behind goes with the next successful replacement in its folder,
// or with a sweep of the folder.
#pragma once
#include <functional>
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
  // True when the file that Open settled on is the file at `path` (a UTF-8 path, its links
  // followed), or, while neither exists, has the same name in the same folder.
  bool Replaces(const std::string& path) const;
  // The temporary file's path (UTF-8), for a writer that opens it by its name; empty when none
  // is open. The file stays locked under this object: it goes with Commit or with the object.
  std::string TemporaryPath() const;
  // Appends the bytes. False once anything has failed.
  bool Write(std::string_view bytes);

  // What Commit did. NotReplaced is the only false one, so that in a test of truth the result
  // says whether the new file took the target's place.
  enum Outcome {
    NotReplaced = 0,    // something failed before the rename: the temporary file is removed,
                        // the target as it was
    Replaced,           // the new file is at the target, and the rename is on disk
    ReplacedUnflushed,  // the new file is at the target, but its folder could not be flushed:
                        // the disk did not confirm the rename, which a crash may yet undo
  };
  // Flushes the file to disk and renames it over the target, then flushes the folder.
  Outcome Commit();

  // True for a name that this class gives its temporary files (the name alone, no folder).
  static bool IsTemporaryName(std::string_view name);
  // Removes the temporary files in `folder` (a UTF-8 path) that no writer holds any more: those
  // that a writer killed part-way left behind. A file still being written is never touched.
  static void SweepFolder(const std::string& folder);

 private:
  void Discard();

  int folder_ = -1;        // the folder that holds both names
  int fd_ = -1;            // the temporary file, locked until it is renamed or removed
  std::string folderPath_; // the folder, as Open found it
  std::string name_;       // the target's name in the folder, its links followed
  std::string temporary_;  // the temporary file's name; empty once renamed or removed
  bool failed_ = false;
};

namespace detail {

// For tests: the descriptor that each flush of a file or folder hands to fsync. `flushed` gets
// the descriptor to be flushed and gives the one that fsync is to have instead, such as one that
// fsync fails on; the flush then fails as fsync reports it. An empty one flushes each descriptor
// itself.
void SetFlushedDescriptor(std::function<int(int fd)> flushed);

}  // namespace detail

}  // namespace ce
