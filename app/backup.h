// Backup and restore of the thirteen record stores: the backup file's text, the checks every
// line of a file passes as a restore reads it, and the restore into a new records file. Nothing here
// touches a window: the main window's commands around them (BackupCommand, RestoreCommand,
// declared in app.h) are in backup_commands.cpp.
//
// The file: the header line of each section, then one line per record of its store, in store
// order; each field is followed by "~^", an empty field is "**1"; the last line is "End".
// A field that holds a line break, "~" or "^", or that is literally "**1", is written marked:
// a "^" before the field, and inside it a backslash followed by "\", "n", "r", "~" or "^"
// stands for a backslash, a line feed, a carriage return, "~" or "^". Every other field is
// written as it is (a backslash in it included), so a file of ordinary records is the plain
// format, and any file in the plain format reads back exactly as it was written.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace qv {

// One section of the backup file: its header line, its store, the fields of each record line.
struct BackupSection {
  const wchar_t* header;
  const wchar_t* store;
  int fields;
};

// The most bytes a line of a backup file may take, its line end aside. The longest line the
// forms can give a record is about 76 KB (38 fields, typed to at most 500 characters of at most
// 4 bytes each, with a mark and a terminator), and the longest any stored record can give about
// 2.5 MB (38 properties of the longest length a record may hold, ce::kLongestProperty); a reader
// holds no more than one line.
inline constexpr std::size_t kLongestBackupLine = std::size_t{8} << 20;

// The thirteen sections, in the order in which the file holds them.
const std::vector<BackupSection>& BackupSectionOrder();

// The records of a backup file: one list per section of BackupSectionOrder, in file order.
using BackupContents = std::vector<std::vector<RecordValues>>;

// The whole backup text of the thirteen stores as they are now, in UTF-8. False when a store
// could not be read.
bool BackupText(std::string& text);

enum class BackupOutcome {
  Written,             // the file at the path holds the backup
  WrittenUnconfirmed,  // the file at the path holds the backup, but the disk did not confirm
                       // that its folder is flushed: a crash may yet take it back
  StoresUnread,        // a store could not be read: no file was written
  FileNotWritten,      // the file could not be created or written completely
  RecordsFile,         // the path is the records file or a file SQLite keeps beside it: nothing
                       // was written
};

// Writes the backup of the thirteen stores to `path`. The file takes the place of any earlier
// one at that path only when it is whole and on disk; on any failure before that the earlier
// file is left as it was and no other file is left behind. The records file and the files
// SQLite keeps beside it (its journal, its log and the log's index, there or not) are never
// replaced, whatever name or link reaches them. No line is written longer than a restore reads.
BackupOutcome WriteBackupFile(const std::wstring& path);

// Reads a backup text and checks all of it: the first line, the thirteen headers in order,
// the field count and form of every record line, the UTF-8 of every field, the length of every
// line, and the end line.
// A leading UTF-8 byte-order mark and "\r\n" line ends are accepted. False when any check fails.
bool ParseBackupText(std::string_view text, BackupContents& contents);

enum class RestoreOutcome {
  Restored,      // the records file holds the file's records in the thirteen stores
  NotABackup,    // missing, no regular file, unreadable, not a backup or damaged: nothing changed
  StoresFailed,  // the new records file could not be made whole or put in place, the master
                 // password could not be read, or another program has the records file open:
                 // nothing changed
};

// Replaces the records of the thirteen stores with those of the file at `path`. The stores are
// built into a new records file beside the one in use, which is never written into: the file
// is read and checked one line at a time as it goes in, the master password and the colour
// scheme are carried over read whole (a colour scheme that cannot be read is left for the next
// start to make anew), and the new file takes the old one's place only when it is whole and on
// disk. A check that fails anywhere, or a failed write, leaves the records file as it was. A
// first line that cannot be the first header is refused before its end is seen. A restore that
// got as far as putting the new file in place leaves the records file closed; the next store
// call opens it.
RestoreOutcome RestoreBackupFile(const std::wstring& path);

}  // namespace qv
