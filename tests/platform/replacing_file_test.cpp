// The file that replaces its target only when whole: where it lands for each kind of target
// (new, existing, through links), the permissions it ends with, the targets it refuses, which
// files it knows it replaces, that an abandoned or refused file leaves the folder exactly as it
// was, what a flush that fails leaves and says, and that what a killed writer left goes with the
// next replacement in its folder or with a sweep, which takes no other name.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/replacing_file.h"
#include "tests/file_faults.h"

namespace {

namespace fs = std::filesystem;
using qv::testing::FileBytes;
using qv::testing::FolderEntries;
using qv::testing::WriteFileBytes;

class ReplacingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "quorvel-replace-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directory(root_ / "here");
    fs::create_directory(root_ / "there");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  static ce::ReplacingFile::Outcome Replace(const fs::path& target, const std::string& bytes) {
    ce::ReplacingFile file;
    if (!file.Open(target.string()) || !file.Write(bytes)) return ce::ReplacingFile::NotReplaced;
    return file.Commit();
  }
  static unsigned Mode(const fs::path& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  fs::path root_;
};

TEST_F(ReplacingFileTest, LandsAtTheTargetOrWhereItsLinksLead) {
  const mode_t mask = umask(022);
  umask(mask);
  struct Case {
    const char* what;
    const char* target;  // below root_
    const char* written; // the file that must hold the new bytes afterwards
    const char* before;  // earlier bytes at `written`; nullptr: no file there
    const char* link;    // when not null, `target` is made a symbolic link to this
    unsigned mode;       // the mode given to the earlier file
  };
  const Case cases[] = {
      {"a new file", "here/new.qvm", "here/new.qvm", nullptr, nullptr, 0},
      {"an existing file", "here/old.qvm", "here/old.qvm", "earlier bytes, longer than the new", nullptr, 0640},
      {"a group-writable file", "here/shared.qvm", "here/shared.qvm", "earlier", nullptr, 0664},
      {"a relative link", "here/link.qvm", "there/real.qvm", "earlier", "../there/real.qvm", 0600},
      {"an absolute link", "here/abs.qvm", "there/abs-real.qvm", "earlier", "ABSOLUTE", 0644},
      {"a link to no file yet", "here/dangling.qvm", "there/later.qvm", nullptr, "../there/later.qvm", 0},
      {"a link to a link", "here/twice.qvm", "there/end.qvm", "earlier", "link-to-end.qvm", 0640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path target = root_ / c.target;
    fs::path written = root_ / c.written;
    if (c.before) {
      WriteFileBytes(written, c.before);
      fs::permissions(written, static_cast<fs::perms>(c.mode));
    }
    if (c.link) {
      std::string link = c.link;
      if (link == "ABSOLUTE") link = written.string();
      if (link == "link-to-end.qvm") fs::create_symlink(written, root_ / "here" / link);
      fs::create_symlink(link, target);
    }
    // Afterwards each folder holds what it held and the file written, nothing else.
    auto expected = [&](const char* folder) {
      auto names = FolderEntries(root_ / folder);
      if (written.parent_path() == root_ / folder) names.push_back(written.filename().string());
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      return names;
    };
    auto here = expected("here");
    auto there = expected("there");

    ASSERT_EQ(Replace(target, "new bytes"), ce::ReplacingFile::Replaced);
    EXPECT_EQ(FileBytes(written), "new bytes");
    EXPECT_EQ(Mode(written), c.before ? c.mode : 0666 & ~mask);
    EXPECT_EQ(fs::is_symlink(target), c.link != nullptr);
    EXPECT_EQ(FolderEntries(root_ / "here"), here);
    EXPECT_EQ(FolderEntries(root_ / "there"), there);
  }
}

// Targets that cannot be replaced by a file are refused before anything is written, and a file
// abandoned before Commit leaves the earlier one as it was.
TEST_F(ReplacingFileTest, RefusedOrAbandonedLeavesEverythingAsItWas) {
  fs::create_directory(root_ / "here" / "folder");
  fs::create_symlink("loop-b", root_ / "here" / "loop-a");
  fs::create_symlink("loop-a", root_ / "here" / "loop-b");
  const fs::path refused[] = {root_ / "here" / "folder", root_ / "missing" / "x.qvm", root_ / "here" / "loop-a",
                              root_ / "here" / "slash/", "/dev/full", "/dev/null"};
  auto before = FolderEntries(root_ / "here");
  for (const fs::path& target : refused) {
    SCOPED_TRACE(target.string());
    ce::ReplacingFile file;
    EXPECT_FALSE(file.Open(target.string()));
    EXPECT_FALSE(file.Write("bytes"));
    EXPECT_EQ(file.Commit(), ce::ReplacingFile::NotReplaced);
  }
  EXPECT_TRUE(fs::is_directory(root_ / "here" / "folder"));
  EXPECT_EQ(FolderEntries(root_ / "here"), before);

  fs::path earlier = root_ / "here" / "earlier.qvm";
  WriteFileBytes(earlier, "earlier");
  before = FolderEntries(root_ / "here");
  {
    ce::ReplacingFile file;
    ASSERT_TRUE(file.Open(earlier.string()));
    ASSERT_TRUE(file.Write("never committed"));
    EXPECT_NE(FolderEntries(root_ / "here"), before);  // the temporary file is there meanwhile
  }
  EXPECT_EQ(FileBytes(earlier), "earlier");
  EXPECT_EQ(FolderEntries(root_ / "here"), before);
}

// A flush that fails in fsync, of the new file before the rename or of its folder after it: the
// file's leaves the earlier one in place; the folder's leaves the new file in place all the same,
// and Commit says that the disk did not confirm it, unless fsync says that the file system cannot
// flush a folder at all (EINVAL), where the rename is as durable as it gets.
TEST_F(ReplacingFileTest, AFlushThatFailsIsToldByWhatItFlushed) {
  const fs::path target = root_ / "here" / "backup.qvm";
  struct Case {
    const char* what;
    bool folder;  // the folder's flush fails; false: the new file's
    int error;    // what fsync fails with
    ce::ReplacingFile::Outcome outcome;
    const char* after;  // the bytes at the target afterwards
  };
  const Case cases[] = {
      {"the folder's, unconfirmed", true, EBADF, ce::ReplacingFile::ReplacedUnflushed, "new bytes"},
      {"the folder's, which cannot be flushed", true, EINVAL, ce::ReplacingFile::Replaced, "new bytes"},
      {"the new file's", false, EBADF, ce::ReplacingFile::NotReplaced, "earlier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(target, "earlier");
    ce::ReplacingFile file;
    ASSERT_TRUE(file.Open(target.string()));
    ASSERT_TRUE(file.Write("new bytes"));
    qv::testing::FlushFault fault(c.folder ? target.parent_path() : fs::path(file.TemporaryPath()), c.error);
    EXPECT_EQ(file.Commit(), c.outcome);
    EXPECT_EQ(FileBytes(target), c.after);
    EXPECT_EQ(FolderEntries(root_ / "here"), std::vector<std::string>{"backup.qvm"});
  }
}

// The file Open settled on is known by what it is, not by how it was named: the same file
// through a link, a hard link or a path with "..", and, where it does not exist yet, the same
// name in the same folder.
TEST_F(ReplacingFileTest, KnowsTheFileItReplacesHoweverItIsNamed) {
  const fs::path records = root_ / "here" / "records.db";
  WriteFileBytes(records, "records");
  WriteFileBytes(root_ / "here" / "other.db", "other");
  fs::create_symlink(records, root_ / "there" / "link.db");
  fs::create_hard_link(records, root_ / "there" / "hard.db");
  fs::create_symlink("../here/records.db-wal", root_ / "there" / "log-link");
  struct Case {
    const char* target;   // below root_
    const char* checked;  // below root_
    bool same;
  };
  const Case cases[] = {
      {"here/records.db", "here/records.db", true},
      {"there/link.db", "here/records.db", true},
      {"there/hard.db", "here/records.db", true},
      {"here/records.db", "there/../here/records.db", true},
      {"there/log-link", "here/records.db-wal", true},
      {"here/records.db-wal", "there/log-link", true},
      {"here/other.db", "here/records.db", false},
      {"here/new.db", "here/records.db", false},
      {"here/records.db-wal", "here/records.db-shm", false},
      {"there/records.db-wal", "here/records.db-wal", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " / " + c.checked);
    ce::ReplacingFile file;
    ASSERT_TRUE(file.Open((root_ / c.target).string()));
    EXPECT_EQ(file.Replaces((root_ / c.checked).string()), c.same);
  }
  EXPECT_EQ(FileBytes(records), "records");
}

// A writer killed part-way leaves its temporary file; the next replacement in that folder takes
// it away, while the file of a writer still at work stays and is committed afterwards.
TEST_F(ReplacingFileTest, WhatAKilledWriterLeftGoesWithTheNextReplacement) {
  const fs::path folder = root_ / "here";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ce::ReplacingFile file;
    bool started = file.Open((folder / "killed.qvm").string()) && file.Write(std::string(1 << 16, 'k'));
    char byte = started ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    pause();  // killed here, part-way through its file
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  EXPECT_EQ(byte, 'y');
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  auto left = FolderEntries(folder);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(ce::ReplacingFile::IsTemporaryName(left[0])) << left[0];

  ce::ReplacingFile atWork;
  ASSERT_TRUE(atWork.Open((folder / "later.qvm").string()));
  ASSERT_TRUE(atWork.Write("still being written"));
  ASSERT_EQ(Replace(folder / "done.qvm", "done"), ce::ReplacingFile::Replaced);
  auto entries = FolderEntries(folder);
  ASSERT_EQ(entries.size(), 2u) << "the killed writer's file is gone, the working one's is not";
  EXPECT_TRUE(ce::ReplacingFile::IsTemporaryName(entries[0])) << entries[0];
  EXPECT_NE(entries[0], left[0]);
  EXPECT_EQ(entries[1], "done.qvm");

  ASSERT_EQ(atWork.Commit(), ce::ReplacingFile::Replaced);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"done.qvm", "later.qvm"}));
  EXPECT_EQ(FileBytes(folder / "later.qvm"), "still being written");
}

// The sweep takes an unheld file under a temporary file's name and keeps every other name: each
// one kept differs from such a name in one place, where a check one step looser would take it.
TEST_F(ReplacingFileTest, TheSweepTakesOnlyItsOwnTemporaryNames) {
  const fs::path folder = root_ / "here";
  const struct {
    const char* name;
    const char* differs;
  } kept[] = {
      {"quorvel-0123456789abcdef.tmp", "no dot before the prefix"},
      {"xquorvel-0123456789abcdef.tmp", "the prefix's dot"},
      {".quorvex-0123456789abcdef.tmp", "the prefix's last letter"},
      {".quorvel_0123456789abcdef.tmp", "the prefix's dash"},
      {".quorvel-g123456789abcdef.tmp", "a g as the first digit"},
      {".quorvel-0123456789abcdeg.tmp", "a g as the last digit"},
      {".quorvel-01234567:9abcdef.tmp", "the sign after 9"},
      {".quorvel-0123456789`bcdef.tmp", "the sign before a"},
      {".quorvel-0123.56789abcdef.tmp", "a sign below 0"},
      {".quorvel-0123456789abcdeF.tmp", "a capital digit"},
      {".quorvel-0123456789abcde.tmp", "15 digits"},
      {".quorvel-0123456789abcdefa.tmp", "17 digits"},
      {".quorvel-0123456789abcdef.qvm", "another suffix"},
      {".quorvel-0123456789abcdef_tmp", "the suffix's dot"},
      {".quorvel-0123456789abcdef.tmp~", "a letter after the suffix"},
  };
  for (const auto& k : kept) {
    EXPECT_FALSE(ce::ReplacingFile::IsTemporaryName(k.name)) << k.differs;
    WriteFileBytes(folder / k.name, "kept");
  }
  const auto entries = FolderEntries(folder);
  const std::string own = ".quorvel-0123456789abcdef.tmp";
  EXPECT_TRUE(ce::ReplacingFile::IsTemporaryName(own));
  WriteFileBytes(folder / own, "left by a killed writer");
  ce::ReplacingFile::SweepFolder(folder.string());
  EXPECT_EQ(FolderEntries(folder), entries);
}

}  // namespace
