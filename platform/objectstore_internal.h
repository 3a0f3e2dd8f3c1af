// What the object store's sources share: the tables of a store file and the triggers that
// keep each store's count, the encoding of a record, and where the store file lies. The
// connection and its passes are objectstore.cpp's; the check of a file at start, before
// anything may change it, is objectstore_check.cpp's; building new databases in a file of their
// own and copying them into the store file is objectstore_rebuild.cpp's.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/objectstore.h"

namespace ce::detail {

// The tables of a store file. A record's rowid is its store's id in the high 32 bits and its
// number within the store in the low 32 bits.
inline constexpr const char* kStoreTables =
    "CREATE TABLE IF NOT EXISTS stores("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, type INTEGER NOT NULL,"
    "  record_count INTEGER, last_number INTEGER);"
    "CREATE TABLE IF NOT EXISTS records("
    "  oid INTEGER PRIMARY KEY, store INTEGER NOT NULL, props BLOB NOT NULL,"
    "  CHECK (oid >> 32 = store));";

// Every store keeps how many records it holds and the highest number it has handed out since
// it was last empty. The triggers keep them in the statement of every insert and delete,
// whoever writes the file.
inline constexpr const char* kCountTriggers =
    "CREATE TRIGGER IF NOT EXISTS record_added AFTER INSERT ON records BEGIN"
    "  UPDATE stores SET record_count = record_count + 1,"
    "    last_number = max(last_number, NEW.oid & 4294967295) WHERE id = NEW.store; END;"
    "CREATE TRIGGER IF NOT EXISTS record_removed AFTER DELETE ON records BEGIN"
    "  UPDATE stores SET record_count = record_count - 1,"
    "    last_number = CASE WHEN record_count = 1 THEN 0 ELSE last_number END"
    "  WHERE id = OLD.store; END;";

// ---- a store's records ------------------------------------------------------------------------
//
// A record's rowid is its store's id in the high 32 bits and its number within the store in the
// low 32 bits; numbers run from 1 to kLastRecordNumber. So the records of a store lie in one
// range of rowids, from just above RowOf(store, 0) up to RowOf(store, kLastRecordNumber); every
// read of a range goes through kRowsIn and BindRows, and SQL that names its store by a term
// through InStore.

inline constexpr std::int64_t kLastRecordNumber = 0xFFFFFFFF;

constexpr sqlite3_int64 RowOf(sqlite3_int64 store, sqlite3_int64 number) { return (store << 32) | number; }
constexpr sqlite3_int64 NumberOf(sqlite3_int64 row) { return row & kLastRecordNumber; }

// The SQL condition that a record lies in the range that BindRows binds as ?1 and ?2.
inline constexpr const char* kRowsIn = "oid > ?1 AND oid <= ?2";

// Binds the records of `store` numbered above `after` and up to `last` as ?1 and ?2.
inline void BindRows(sqlite3_stmt* s, sqlite3_int64 store, sqlite3_int64 after, sqlite3_int64 last) {
  sqlite3_bind_int64(s, 1, RowOf(store, after));
  sqlite3_bind_int64(s, 2, RowOf(store, last));
}

// The SQL condition that a record belongs to the store whose id is the term `id`.
inline std::string InStore(const std::string& id) {
  return "oid > (" + id + " << 32) AND oid <= ((" + id + " << 32) | 4294967295)";
}

// The longest blob a record within its bounds is stored as: every property at its longest,
// four bytes a character, after a header of at most three bytes.
inline constexpr std::size_t kLongestRecordBytes = kMostRecordProperties * (3 + 4 * kLongestProperty);

// A record's rowid and its blob, as every read of records selects them: a value longer than any
// record may be stored as reads as NULL without being loaded, so that a damaged one costs
// neither the time nor the memory of its length.
inline const std::string kRecordColumns =
    "oid, CASE WHEN length(props) <= " + std::to_string(kLongestRecordBytes) + " THEN props END";

// Whether a record is within the bounds of a record: no more properties than a record may
// have, none longer than a property may be.
bool RecordFits(const CeRecordProps& props);

// Prepares a statement that a connection keeps for its whole life; false when it does not compile.
inline bool PrepareKept(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

// A record as it is stored: its properties in one blob.
std::string EncodeRecord(const CeRecordProps& props);

// Reads a stored blob into `props`; false when it is not a whole record.
bool DecodeRecord(const unsigned char* blob, std::size_t size, CeRecordProps& props);

// A failure of SQLite on the store file: its extended code and the system's error number.
struct StoreFailure {
  int code = SQLITE_OK;
  int systemError = 0;
};

// Whether SQLite's code says that another connection held the file.
bool IsBusy(int code);

// A statement that finds the file locked by another program waits up to five seconds for it
// (or does what a test asked instead).
void SetBusyWait(sqlite3* db);

// Whether the file open on `db` has the tables and columns that every build of the program
// reads: a file without them is no store.
bool FileHasStoreTables(sqlite3* db);

// The size of a file; 0 when it is not there.
std::uint64_t FileSize(const std::filesystem::path& file);

// Checks the records of the file open on `db`, writing nothing, in one read transaction: its
// size against its header, its schema, its stores table with the index of names and the names
// themselves, every store's first and last record against its count and last number, the count
// of every store that a start counts anew (CountStores), and every record of the stores named in
// `readWhole`. SQLITE_OK when it passed (a file with no tables and nothing to lose is a new
// store), SQLITE_ERROR when it is not a store file, SQLITE_CORRUPT when it is damaged, else the
// code of the read that failed.
int CheckOpenStoreFile(sqlite3* db, const std::vector<std::wstring>& readWhole);

// The whole start-up check of the store file, which is there, without changing a byte of it,
// its log or the log's index, and without making any file beside it: its header, then its
// records (CheckOpenStoreFile) read as SQLite reads them, under its locks. A code that says the
// file could be read only for writing (a rollback journal that must first be recovered) leaves
// that to the caller's writing connection.
StoreFailure CheckStoreFile(const std::filesystem::path& file, const std::vector<std::wstring>& readWhole);

// A store's records as the whole table holds them.
struct StoreCount {
  sqlite3_int64 store = 0;
  sqlite3_int64 records = 0;
  sqlite3_int64 lastNumber = 0;  // 0 when it holds none
};

// Counts the records of each of `stores` over the whole table, by the store each record's own
// column names, into `counts`, and holds each count against a read of the store's range as
// every pass reads it: SQLITE_CORRUPT when a record lies outside its store's range, or the range
// holds other records than the table (damage that hides rows from a read of a range), else the
// code of the read that failed. The counts a start writes come from here.
int CountStores(sqlite3* db, const std::vector<sqlite3_int64>& stores, std::vector<StoreCount>& counts);

// The store file as SQLite reaches it: the file its links lead to, where its journal, its log
// and the log's index lie too. The path as given when it leads nowhere.
std::filesystem::path StoreFileBehindLinks();

// The type of the database `oid` of the file in use; false when it cannot be read.
bool DatabaseType(CEOID oid, DWORD& type);

// The page size of the store file, opened on first use; 0 when it cannot be opened.
int StorePageSize();

// Copies the whole database open on `source` into the store file, in place of everything it
// holds, through SQLite's online backup on the store's connection: one write of the store's
// log, which waits for another program's write as every write does. Every open pass is reset
// first. False when the copy was not committed (ObjectStoreBusy tells whether another program
// held the file): the store file then holds what it held. Not inside a group.
bool CopyIntoStoreFile(sqlite3* source);

}  // namespace ce::detail
