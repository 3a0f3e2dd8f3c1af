// The start-up check of the store file: everything a read relies on is checked before anything
// may change the file, its log or the log's index, so that a file refused here is left exactly
// as it lay.
//
// What is checked: the file's size against its header, the schema (exactly the tables, index and
// triggers the program makes, or those of a file made before the stores kept their count), the
// stores table with its index of names, each store's count and last number against its first
// and last record, and every record of the stores the caller names. Records in the middle of a
// store are not read here: every pass holds what it meets against the store's count.
//
// How the file is read without changing it. A file whose log holds writes is read with them.
// What a crash leaves beside it (a log begun and never written, a log cut anywhere, an index
// stale, zeroed or gone) must open as SQLite's own recovery would open it, yet recovery writes
// the index, and a connection that may not write the index cannot recover a stale one (SQLite
// then retries for seconds and gives up). So while no other program has the file open, the
// check holds it exclusively and rebuilds the index in its own memory, touching no file; while
// another program has it open, that program keeps the index current, and the check reads it as
// it is. A file with no log to read is read as it lies.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "platform/objectstore_internal.h"

namespace ce::detail {

namespace {

namespace fs = std::filesystem;

// ---- the file as it lies -----------------------------------------------------------------------

// What the first 100 bytes of the file say of it, as far as the check needs them.
struct FileHeader {
  bool database = false;       // it begins as an SQLite database does
  bool logged = false;         // its journal mode is WAL
  std::uint64_t pageSize = 0;
  std::uint64_t pages = 0;     // the page count the header gives; 0 when it gives none
};

FileHeader ReadFileHeader(const fs::path& file) {
  unsigned char bytes[100];
  FileHeader header;
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return header;
  auto number = [&](int at, int length) {
    std::uint64_t n = 0;
    for (int i = 0; i < length; ++i) n = n << 8 | bytes[at + i];
    return n;
  };
  header.database = std::memcmp(bytes, "SQLite format 3", 16) == 0;
  header.logged = bytes[18] == 2;
  header.pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
  // The count is valid only where the change counter beside it matches its copy.
  if (std::memcmp(bytes + 24, bytes + 92, 4) == 0) header.pages = number(28, 4);
  return header;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Whether the file's size disagrees with the page count its header gives. SQLite reads the
// part of a file cut short (a disk that lost its end) as zeros and reports nothing, so it
// shows only here. A log beside the file may hold pages that the file lacks: then the check
// cannot be made.
bool CutShort(const fs::path& file, const FileHeader& header) {
  if (FileSize(file.string() + "-wal") > 0 || Exists(file.string() + "-journal")) return false;
  if (!header.database || header.pageSize < 512) return false;  // SQLite tells what is wrong
  const std::uint64_t size = FileSize(file);
  return header.pages != 0 ? size != header.pages * header.pageSize : size % header.pageSize != 0;
}

// The file as an SQLite URI, every byte but the plainest escaped.
std::string FileUri(const fs::path& file) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::strchr("/-._~", c) != nullptr;
    char escaped[4];
    std::snprintf(escaped, sizeof escaped, "%%%02X", c);
    uri += plain ? std::string(1, static_cast<char>(c)) : std::string(escaped);
  }
  return uri;
}

// How the check's connection reaches the file.
enum class Reading {
  AsItLies,       // read-only, with SQLite's usual locks: a file with no log
  Frozen,         // as an unchanging file: a WAL file whose log is empty or gone, which a
                  // read would otherwise give a new log
  OwnIndex,       // held exclusively, the log's index rebuilt in the connection's memory
  SharedIndex,    // read-only beside the program that keeps the index
};

Reading ReadingFor(const fs::path& file, const FileHeader& header) {
  const std::string name = file.string();
  if (Exists(name + "-journal")) return Reading::AsItLies;  // SQLite tells whether it must be recovered
  if (FileSize(name + "-wal") > 0) return Reading::OwnIndex;
  return header.logged ? Reading::Frozen : Reading::AsItLies;
}

// Opens the check's connection. It never checkpoints when it closes.
int OpenToCheck(const fs::path& file, Reading reading, sqlite3*& db) {
  std::string uri = FileUri(file);
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  switch (reading) {
    case Reading::AsItLies: uri += "?mode=ro"; break;
    case Reading::Frozen: uri += "?immutable=1"; break;
    case Reading::SharedIndex: uri += "?mode=ro&readonly_shm=1"; break;
    case Reading::OwnIndex: flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX; break;
  }
  int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (reading != Reading::OwnIndex) {
    SetBusyWait(db);
    return SQLITE_OK;
  }
  // The exclusive lock is taken at the first read, or not at all: another program that has
  // the file open keeps it from being taken, and then the index it keeps is read instead. A
  // file that cannot be written cannot be held either.
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_BUSY;
  sqlite3_busy_timeout(db, 0);
  return sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA query_only=1;", nullptr, nullptr, nullptr);
}

// ---- the schema --------------------------------------------------------------------------------

// The tables of a file made before the stores kept their count and last number; opening such a
// file adds the columns and the triggers, and counts every store.
constexpr const char* kUncountedStoreTables =
    "CREATE TABLE IF NOT EXISTS stores("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, type INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records("
    "  oid INTEGER PRIMARY KEY, store INTEGER NOT NULL, props BLOB NOT NULL,"
    "  CHECK (oid >> 32 = store));";

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A statement's text without its layout: white space is kept only where it parts two words, so
// that a table whose columns were added or dropped later reads as one made with them.
std::string WithoutLayout(std::string_view sql) {
  std::string text;
  bool spaced = false;
  for (char c : sql) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      spaced = true;
      continue;
    }
    if (spaced && !text.empty() && IsWordChar(text.back()) && IsWordChar(c)) text += ' ';
    spaced = false;
    text += c;
  }
  return text;
}

// Every entry of a schema: its type, name, table and text (without layout), in order.
using SchemaEntry = std::array<std::string, 4>;
using Schema = std::vector<SchemaEntry>;

bool ReadSchema(sqlite3* db, Schema& schema) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &s, nullptr) != SQLITE_OK)
    return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    SchemaEntry entry;
    for (int column = 0; column < 4; ++column) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
      entry[column] = sqlite3_column_type(s, column) == SQLITE_NULL ? "\x01" : WithoutLayout(text ? text : "");
    }
    schema.push_back(std::move(entry));
  }
  sqlite3_finalize(s);
  std::sort(schema.begin(), schema.end());
  return rc == SQLITE_DONE;
}

// The schema that `sql` makes in a new database.
Schema SchemaMadeBy(const std::string& sql) {
  sqlite3* db = nullptr;
  Schema schema;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
    ReadSchema(db, schema);
  sqlite3_close(db);
  return schema;
}

// What the schema of a file says of it.
enum class Shape { Counted, Uncounted, Other };

Shape ShapeOf(const Schema& schema) {
  static const Schema counted = SchemaMadeBy(std::string(kStoreTables) + kCountTriggers);
  static const Schema uncounted = SchemaMadeBy(kUncountedStoreTables);
  if (!counted.empty() && schema == counted) return Shape::Counted;
  if (!uncounted.empty() && schema == uncounted) return Shape::Uncounted;
  return Shape::Other;
}

// ---- the stores --------------------------------------------------------------------------------

// Runs `sql`, which gives a row for each problem it finds, but for a row that says `fine`
// (SQLite's integrity check says "ok" when it finds none): SQLITE_OK when there was none.
int NoProblems(sqlite3* db, const char* sql, std::string_view fine = {}) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
  bool found = false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    found = found || fine.empty() || !text || text != fine;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
  return found ? SQLITE_CORRUPT : SQLITE_OK;
}

// The stores table and its index of names agree, and every store's row holds what a store's
// row holds: a name as text, a type, and a count and last number in range where it keeps them.
// A lookup by name goes through that index, so a damaged entry would hide a store.
int CheckStoresTable(sqlite3* db, Shape shape) {
  int rc = NoProblems(db, "PRAGMA integrity_check(stores)", "ok");
  if (rc != SQLITE_OK) return rc;
  const std::string rows =
      "SELECT id FROM stores WHERE typeof(name) <> 'text' OR name = '' OR typeof(type) <> 'integer'"
      " OR id < 1 OR id > 2147483647" +
      std::string(shape != Shape::Counted ? "" :
      " OR typeof(record_count) NOT IN ('integer', 'null') OR typeof(last_number) NOT IN ('integer', 'null')"
      " OR record_count < 0 OR last_number < 0 OR last_number > 4294967295");
  return NoProblems(db, rows.c_str());
}

// One store as its row gives it: where its records lie, and what it counts of them.
struct StoreRow {
  sqlite3_int64 id = 0;
  bool counted = false;          // it keeps a count and a last number
  sqlite3_int64 count = 0;
  sqlite3_int64 lastNumber = 0;
  sqlite3_int64 First() const { return id << 32; }  // every record's rowid lies above this
  sqlite3_int64 Last() const { return (id << 32) | (counted ? lastNumber : kLastRecordNumber); }
};

// A record as the check meets it: whether there is one, its number and whether it decodes.
struct MetRecord {
  bool there = false;
  sqlite3_int64 number = 0;
  bool whole = false;
};

MetRecord Met(sqlite3_stmt* s) {
  MetRecord met;
  met.there = true;
  met.number = sqlite3_column_int64(s, 0) & kLastRecordNumber;
  const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
  CeRecordProps props;
  met.whole = sqlite3_column_type(s, 1) == SQLITE_BLOB && DecodeRecord(blob, size, props);
  return met;
}

// The first or last record stored in the store's whole range of numbers, even past its last
// number. False when the read failed.
bool EndRecord(sqlite3_stmt* s, const StoreRow& store, MetRecord& met) {
  sqlite3_bind_int64(s, 1, store.First());
  sqlite3_bind_int64(s, 2, store.First() | kLastRecordNumber);
  const int rc = sqlite3_step(s);
  met = rc == SQLITE_ROW ? Met(s) : MetRecord{};
  sqlite3_reset(s);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Whether a store's first and last record agree with its row: both decode, none lies past its
// last number, and its count fits between them (none where it counts none).
bool EndsAgree(const StoreRow& store, const MetRecord& first, const MetRecord& last) {
  if (first.there != last.there) return false;
  if (!first.there) return !store.counted || store.count == 0;
  if (!first.whole || !last.whole) return false;
  if (!store.counted) return true;
  return store.count >= 1 && last.number <= store.lastNumber && store.count <= last.number - first.number + 1;
}

// Reads every record of the store up to its last number, and holds them against its count.
int CheckWholeStore(sqlite3* db, const StoreRow& store) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT oid, props FROM records WHERE oid > ?1 AND oid <= ?2 ORDER BY oid",
                         -1, &s, nullptr) != SQLITE_OK)
    return sqlite3_extended_errcode(db);
  sqlite3_bind_int64(s, 1, store.First());
  sqlite3_bind_int64(s, 2, store.Last());
  sqlite3_int64 met = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW && Met(s).whole) ++met;
  sqlite3_finalize(s);
  if (rc == SQLITE_ROW) return SQLITE_CORRUPT;
  if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
  return store.counted && met != store.count ? SQLITE_CORRUPT : SQLITE_OK;
}

// Reads the stores' rows, in the table's own order (never through the index of names).
bool ReadStoreRows(sqlite3* db, Shape shape, std::vector<std::pair<std::string, StoreRow>>& rows) {
  const char* sql = shape == Shape::Counted ? "SELECT id, name, record_count, last_number FROM stores NOT INDEXED"
                                             : "SELECT id, name, NULL, NULL FROM stores NOT INDEXED";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    StoreRow row;
    row.id = sqlite3_column_int64(s, 0);
    row.counted = sqlite3_column_type(s, 2) != SQLITE_NULL && sqlite3_column_type(s, 3) != SQLITE_NULL;
    row.count = sqlite3_column_int64(s, 2);
    row.lastNumber = sqlite3_column_int64(s, 3);
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    rows.emplace_back(name ? name : "", row);
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE;
}

// Checks every store's ends, and every record of the stores named in `readWhole`.
int CheckStores(sqlite3* db, Shape shape, const std::vector<std::wstring>& readWhole) {
  std::vector<std::pair<std::string, StoreRow>> rows;
  if (!ReadStoreRows(db, shape, rows)) return sqlite3_extended_errcode(db);
  sqlite3_stmt* first = nullptr;
  sqlite3_stmt* last = nullptr;
  constexpr const char* kFirst = "SELECT oid, props FROM records WHERE oid > ?1 AND oid <= ?2 ORDER BY oid LIMIT 1";
  constexpr const char* kLast = "SELECT oid, props FROM records WHERE oid > ?1 AND oid <= ?2 ORDER BY oid DESC LIMIT 1";
  int rc = sqlite3_prepare_v2(db, kFirst, -1, &first, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(db, kLast, -1, &last, nullptr) == SQLITE_OK
               ? SQLITE_OK
               : sqlite3_extended_errcode(db);
  for (const auto& [name, store] : rows) {
    if (rc != SQLITE_OK) break;
    MetRecord firstMet, lastMet;
    if (!EndRecord(first, store, firstMet) || !EndRecord(last, store, lastMet))
      rc = sqlite3_extended_errcode(db);
    else if (!EndsAgree(store, firstMet, lastMet))
      rc = SQLITE_CORRUPT;
  }
  sqlite3_finalize(first);
  sqlite3_finalize(last);
  for (const std::wstring& wanted : readWhole) {
    const std::string utf8 = qv::Utf8FromWide(wanted);
    for (const auto& [name, store] : rows)
      if (rc == SQLITE_OK && name == utf8) rc = CheckWholeStore(db, store);
  }
  return rc;
}

}  // namespace

// ---- the check -----------------------------------------------------------------------------------

std::uint64_t FileSize(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

int CheckStoreRecords(sqlite3* db, const std::vector<std::wstring>& readWhole) {
  Schema schema;
  if (!ReadSchema(db, schema)) return sqlite3_extended_errcode(db);
  if (schema.empty()) return SQLITE_OK;  // a new store
  const Shape shape = ShapeOf(schema);
  if (shape == Shape::Other) return FileHasStoreTables(db) ? SQLITE_CORRUPT : SQLITE_ERROR;
  const int rc = CheckStoresTable(db, shape);
  return rc != SQLITE_OK ? rc : CheckStores(db, shape, readWhole);
}

namespace {

// Checks the file through a connection that reaches it as `reading` says.
StoreFailure CheckReading(const fs::path& file, Reading reading, const std::vector<std::wstring>& readWhole) {
  sqlite3* db = nullptr;
  StoreFailure failure{OpenToCheck(file, reading, db), 0};
  if (failure.code == SQLITE_OK) failure.code = CheckStoreRecords(db, readWhole);
  if (db) failure.systemError = sqlite3_system_errno(db);
  sqlite3_close(db);
  return failure;
}

}  // namespace

StoreFailure CheckStoreFileAsItLies(const fs::path& file, const std::vector<std::wstring>& readWhole) {
  const FileHeader header = ReadFileHeader(file);
  if (CutShort(file, header)) return {SQLITE_CORRUPT, 0};
  const Reading reading = ReadingFor(file, header);
  const StoreFailure failure = CheckReading(file, reading, readWhole);
  // The file could not be held: another program has it open, and keeps its index.
  if (reading == Reading::OwnIndex && IsBusy(failure.code)) return CheckReading(file, Reading::SharedIndex, readWhole);
  return failure;
}

}  // namespace ce::detail
