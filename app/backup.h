// Backup and restore of the thirteen record stores: the backup file's text, the checks a file
// passes before a restore may touch anything, and the restore as one transaction. Nothing here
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

// The thirteen sections, in the order in which the file holds them.
const std::vector<BackupSection>& BackupSectionOrder();

// The records of a backup file: one list per section of BackupSectionOrder, in file order.
using BackupContents = std::vector<std::vector<RecordValues>>;

// The whole backup text of the thirteen stores as they are now, in UTF-8.
std::string BackupText();

// Writes the backup of the thirteen stores to `path`, creating the file or replacing its
// contents. False when the file could not be created or written completely.
bool WriteBackupFile(const std::wstring& path);

// Reads a backup text and checks all of it: the first line, the thirteen headers in order,
// the field count and form of every record line, and the end line. A leading UTF-8
// byte-order mark and "\r\n" line ends are accepted. False when any check fails.
bool ParseBackupText(std::string_view text, BackupContents& contents);

// Reads and checks the whole file at `path`; false when it is missing, unreadable or fails a
// check of ParseBackupText.
bool ReadBackupFile(const std::wstring& path, BackupContents& contents);

// Replaces the records of the thirteen stores with `contents` in one transaction: either
// every store holds the file's records afterwards, or (false) none has changed.
bool ReplaceBackedUpStores(const BackupContents& contents);

enum class RestoreOutcome {
  Restored,      // the thirteen stores hold the file's records
  NotABackup,    // missing, unreadable, not a backup or damaged: nothing changed
  StoresFailed,  // a store write failed: the transaction left every store as it was
};

// Reads and checks the file, then replaces the thirteen stores with its records.
RestoreOutcome RestoreBackupFile(const std::wstring& path);

}  // namespace qv
