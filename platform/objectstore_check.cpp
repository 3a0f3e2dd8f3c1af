// The start-up check of the store file: everything a read relies on is checked before anything
// may change the file, its log or the log's index, so that a file refused here is left exactly
// as it lay.
//
// What is checked: the file's header, its size against the header, the schema (exactly the
// tables, index and triggers the program makes, or those of a file made before the stores kept
// their count; no schema at all only in a file with nothing in it to lose), the stores table with
// its index of names and the names themselves, each store's count and last number against its
// first and last record, a store's count against the whole table wherever a start would count
// it anew, and every record of the stores the caller names. Records in the middle of a store are
// not read here: every pass holds what it meets against the store's count.
//
// All of it is read in one read transaction, so that it is one state of the file whatever
// another program writes or checkpoints meanwhile, and always under SQLite's locks. How the
// check reaches the file (Reading) is decided as SQLite decides how to read it: by the header's
// read version, and by the rollback journal beside it. A file read through its log may hold what
// a crash left beside it (a log begun and never written, a log cut anywhere, an index stale,
// zeroed or gone). It must open as SQLite's own recovery would open it, yet recovery writes the
// index, and a connection that may not write the index cannot recover a stale one (SQLite then
// retries for seconds and gives up). So while no other program has the file open, the check
// holds it exclusively and rebuilds the index in its own memory, touching no file; while another
// program has it open, that program keeps the index current, and the check reads it beside it.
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
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "platform/objectstore_internal.h"

namespace ce::detail {

namespace {

namespace fs = std::filesystem;

// ---- the file's header -------------------------------------------------------------------------

constexpr std::size_t kHeaderBytes = 100;

// What the first 100 bytes of the file say of it, as far as the check needs them.
struct FileHeader {
  bool database = false;  // it begins as an SQLite database does
  int writeVersion = 0;   // 1 for a rollback journal, 2 for a log; SQLite writes no file above 2
  int readVersion = 0;    // likewise; SQLite reads the file through its log when it is 2
  std::uint64_t pageSize = 0;
  std::uint64_t pages = 0;  // the page count the header gives; 0 when it gives none
};

FileHeader ParseHeader(const unsigned char (&bytes)[kHeaderBytes]) {
  auto number = [&](int at, int length) {
    std::uint64_t n = 0;
    for (int i = 0; i < length; ++i) n = n << 8 | bytes[at + i];
    return n;
  };
  FileHeader header;
  header.database = std::memcmp(bytes, "SQLite format 3", 16) == 0;
  header.writeVersion = bytes[18];
  header.readVersion = bytes[19];
  header.pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
  // The count is valid only where the change counter beside it matches its copy.
  if (std::memcmp(bytes + 24, bytes + 92, 4) == 0) header.pages = number(28, 4);
  return header;
}

// The header as the file lies, read before any connection has it open (a descriptor of the
// check's own, closed while SQLite held the file, would drop SQLite's locks on it).
FileHeader ReadFileHeader(const fs::path& file) {
  unsigned char bytes[kHeaderBytes];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return {};
  return ParseHeader(bytes);
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::string LogOf(sqlite3* db) { return std::string(sqlite3_db_filename(db, "main")) + "-wal"; }

// Whether the file's size disagrees with the page count its header gives: SQLite reads the part
// of a file cut short (a disk that lost its end) as zeros and reports nothing, so it shows only
// here. Read through the connection's own file handle, inside the check's read: while the log is
// empty no checkpoint can write the file, so its header and size are of one moment. A log that
// holds pages may hold those the file lacks (a checkpoint cut part-way): then it cannot be told.
bool CutShort(sqlite3* db) {
  if (FileSize(LogOf(db)) > 0) return false;
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
    return false;
  unsigned char bytes[kHeaderBytes];
  sqlite3_int64 size = 0;
  if (file->pMethods->xRead(file, bytes, sizeof bytes, 0) != SQLITE_OK ||
      file->pMethods->xFileSize(file, &size) != SQLITE_OK)
    return false;  // SQLite tells what is wrong with a file it cannot read
  const FileHeader header = ParseHeader(bytes);
  if (!header.database || header.pageSize < 512) return false;
  const auto bytesHeld = static_cast<std::uint64_t>(size);
  return header.pages != 0 ? bytesHeld != header.pages * header.pageSize : bytesHeld % header.pageSize != 0;
}

// ---- how the check reaches the file ------------------------------------------------------------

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

enum class Reading {
  Shared,  // read-only under SQLite's usual locks: a file that keeps a rollback journal
  Held,    // held exclusively, the log's index rebuilt in the connection's own memory: a file
           // read through its log, while no other program has it open
  Beside,  // read-only beside the program that has the file open and keeps the log's index
};

// What a connection opened to check found.
enum class Opened { Yes, HeldByAnother, Failed };

// Opens the check's connection as `reading` says; it never checkpoints when it closes. A
// connection that is to hold the file takes its exclusive lock at its first read, or not at all:
// another program that has the file open keeps it from being taken.
int OpenToCheck(const fs::path& file, Reading reading, sqlite3*& db) {
  std::string uri = FileUri(file);
  int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  if (reading == Reading::Shared) uri += "?mode=ro";
  if (reading == Reading::Beside) uri += "?mode=ro&readonly_shm=1";
  if (reading == Reading::Held) flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  int rc = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (reading != Reading::Held) {
    SetBusyWait(db);
    return SQLITE_OK;
  }
  if (sqlite3_db_readonly(db, "main") == 1) return SQLITE_READONLY;  // a file that cannot be written
  sqlite3_busy_timeout(db, 0);
  return sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA query_only=1;", nullptr, nullptr, nullptr);
}

// Closes the check's connection. A connection that held the file, which had no log when it
// opened it, made an empty one (SQLite opens the log with the file): SQLite removes it at the
// close, which has nothing to take in and so writes nothing to the file.
void CloseChecked(sqlite3* db, Reading reading, bool hadLog) {
  if (db && reading == Reading::Held && !hadLog) {
    const std::string log = LogOf(db);
    if (Exists(log) && FileSize(log) == 0) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  }
  sqlite3_close(db);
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
      const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(s, column));
      entry[column] = sqlite3_column_type(s, column) == SQLITE_NULL
                          ? std::string("\x01")
                          : WithoutLayout(std::string_view(text ? text : "", text ? bytes : 0));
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

// Runs a query of one row of integers into `values`; SQLITE_OK when it did.
int QueryIntegers(sqlite3* db, const char* sql, std::vector<sqlite3_int64>& values) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    for (int column = 0; column < sqlite3_column_count(s); ++column) values.push_back(sqlite3_column_int64(s, column));
    rc = SQLITE_OK;
  }
  if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(db);
  sqlite3_finalize(s);
  return rc;
}

// A file with no schema is a new store only where it holds nothing to lose: no page but the
// first is in use. That is what a first start leaves that ended before it made its tables (it
// set up the log, which writes the first page, and no more). Pages that the schema does not
// reach and that are not free hold what a damaged first page lost.
int CheckNothingToLose(sqlite3* db) {
  std::vector<sqlite3_int64> pages;
  const int rc = QueryIntegers(db, "SELECT page_count, freelist_count FROM pragma_page_count, pragma_freelist_count",
                               pages);
  if (rc != SQLITE_OK) return rc;
  return pages[0] - pages[1] <= 1 ? SQLITE_OK : SQLITE_CORRUPT;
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
// row holds: a type, an id in range, and a count and last number in range where it keeps them.
int CheckStoresTable(sqlite3* db, Shape shape) {
  int rc = NoProblems(db, "PRAGMA integrity_check(stores)", "ok");
  if (rc != SQLITE_OK) return rc;
  const std::string rows =
      "SELECT id FROM stores WHERE typeof(type) <> 'integer' OR id < 1 OR id > 2147483647" +
      std::string(shape != Shape::Counted ? "" :
      " OR typeof(record_count) NOT IN ('integer', 'null') OR typeof(last_number) NOT IN ('integer', 'null')"
      " OR record_count < 0 OR last_number < 0 OR last_number > 4294967295");
  return NoProblems(db, rows.c_str());
}

// One store as its row gives it: its name's bytes, where its records lie, and what it counts
// of them.
struct StoreRow {
  std::string name;
  sqlite3_int64 id = 0;
  bool counted = false;  // it keeps a count and a last number
  sqlite3_int64 count = 0;
  sqlite3_int64 lastNumber = 0;
  sqlite3_int64 Last() const { return counted ? lastNumber : kLastRecordNumber; }
};

// Whether a store's name is one that the program can have written: text, valid UTF-8 and no
// NUL. A lookup takes a name's bytes exactly, so any other would name no store the program asks
// for, and the program would make another of the name it asked for.
bool IsStoreName(sqlite3_stmt* s, int column, std::string& name) {
  if (sqlite3_column_type(s, column) != SQLITE_TEXT) return false;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  name.assign(text ? text : "", text ? static_cast<std::size_t>(sqlite3_column_bytes(s, column)) : 0);
  std::wstring wide;
  return !name.empty() && name.find('\0') == std::string::npos && qv::AppendWideFromUtf8(wide, name);
}

// Reads the stores' rows, in the table's own order (never through the index of names).
int ReadStoreRows(sqlite3* db, Shape shape, std::vector<StoreRow>& rows) {
  const char* sql = shape == Shape::Counted ? "SELECT id, name, record_count, last_number FROM stores NOT INDEXED"
                                             : "SELECT id, name, NULL, NULL FROM stores NOT INDEXED";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
  int rc = SQLITE_ROW;
  bool named = true;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    StoreRow row;
    row.id = sqlite3_column_int64(s, 0);
    named = named && IsStoreName(s, 1, row.name);
    row.counted = sqlite3_column_type(s, 2) != SQLITE_NULL && sqlite3_column_type(s, 3) != SQLITE_NULL;
    row.count = sqlite3_column_int64(s, 2);
    row.lastNumber = sqlite3_column_int64(s, 3);
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
  return named ? SQLITE_OK : SQLITE_CORRUPT;
}

// A record as the check meets it: whether there is one, its number and whether it decodes.
struct MetRecord {
  bool there = false;
  sqlite3_int64 number = 0;
  bool whole = false;
};

// The record the statement stands on. A value longer than any record's blob is read as none
// (kRecordColumns), so a damaged one is never decoded whole.
MetRecord Met(sqlite3_stmt* s) {
  MetRecord met;
  met.there = true;
  met.number = NumberOf(sqlite3_column_int64(s, 0));
  const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
  CeRecordProps props;
  met.whole = sqlite3_column_type(s, 1) == SQLITE_BLOB && DecodeRecord(blob, size, props);
  return met;
}

// The first or last record stored in the store's whole range of numbers, even past its last
// number. False when the read failed.
bool EndRecord(sqlite3_stmt* s, const StoreRow& store, MetRecord& met) {
  BindRows(s, store.id, 0, kLastRecordNumber);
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

int CheckEnds(sqlite3* db, const std::vector<StoreRow>& rows) {
  sqlite3_stmt* first = nullptr;
  sqlite3_stmt* last = nullptr;
  const std::string from = "SELECT " + kRecordColumns + " FROM records WHERE " + kRowsIn;
  const std::string firstSql = from + " ORDER BY oid LIMIT 1";
  const std::string lastSql = from + " ORDER BY oid DESC LIMIT 1";
  int rc = sqlite3_prepare_v2(db, firstSql.c_str(), -1, &first, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(db, lastSql.c_str(), -1, &last, nullptr) == SQLITE_OK
               ? SQLITE_OK
               : sqlite3_extended_errcode(db);
  for (const StoreRow& store : rows) {
    if (rc != SQLITE_OK) break;
    MetRecord firstMet, lastMet;
    if (!EndRecord(first, store, firstMet) || !EndRecord(last, store, lastMet))
      rc = sqlite3_extended_errcode(db);
    else if (!EndsAgree(store, firstMet, lastMet))
      rc = SQLITE_CORRUPT;
  }
  sqlite3_finalize(first);
  sqlite3_finalize(last);
  return rc;
}

// Reads every record of the store up to its last number, and holds them against its count.
int CheckWholeStore(sqlite3* db, const StoreRow& store) {
  sqlite3_stmt* s = nullptr;
  const std::string sql = "SELECT " + kRecordColumns + " FROM records WHERE " + kRowsIn + " ORDER BY oid";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
  BindRows(s, store.id, 0, store.Last());
  sqlite3_int64 met = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW && Met(s).whole) ++met;
  sqlite3_finalize(s);
  if (rc == SQLITE_ROW) return SQLITE_CORRUPT;
  if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
  return store.counted && met != store.count ? SQLITE_CORRUPT : SQLITE_OK;
}

// The stores that a start counts anew: every store of a file made before they kept their
// count, else those that lack a count or a last number.
std::vector<sqlite3_int64> StoresToCount(Shape shape, const std::vector<StoreRow>& rows) {
  std::vector<sqlite3_int64> ids;
  for (const StoreRow& row : rows)
    if (shape == Shape::Uncounted || !row.counted) ids.push_back(row.id);
  return ids;
}

// Everything in one read of the file, as CheckOpenStoreFile describes it.
int CheckInOneRead(sqlite3* db, const std::vector<std::wstring>& readWhole) {
  Schema schema;
  if (!ReadSchema(db, schema)) return sqlite3_extended_errcode(db);
  if (CutShort(db)) return SQLITE_CORRUPT;
  if (schema.empty()) return CheckNothingToLose(db);
  const Shape shape = ShapeOf(schema);
  if (shape == Shape::Other) return FileHasStoreTables(db) ? SQLITE_CORRUPT : SQLITE_ERROR;
  int rc = CheckStoresTable(db, shape);
  std::vector<StoreRow> rows;
  if (rc == SQLITE_OK) rc = ReadStoreRows(db, shape, rows);
  if (rc == SQLITE_OK) rc = CheckEnds(db, rows);
  const std::vector<sqlite3_int64> toCount = StoresToCount(shape, rows);
  std::vector<StoreCount> counts;
  if (rc == SQLITE_OK && !toCount.empty()) rc = CountStores(db, toCount, counts);
  for (const std::wstring& wanted : readWhole) {
    const std::string utf8 = qv::Utf8FromWide(wanted);
    for (const StoreRow& store : rows)
      if (rc == SQLITE_OK && store.name == utf8) rc = CheckWholeStore(db, store);
  }
  return rc;
}

}  // namespace

// ---- shared with the store's connection ----------------------------------------------------------

std::uint64_t FileSize(const fs::path& file) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  return error ? 0 : size;
}

int CountStores(sqlite3* db, const std::vector<sqlite3_int64>& stores, std::vector<StoreCount>& counts) {
  // Over the whole table, by the store each record names: a full scan reaches every row
  // whatever the keys of the table's inner pages say.
  std::map<sqlite3_int64, StoreCount> whole;
  for (sqlite3_int64 id : stores) whole[id] = StoreCount{id, 0, 0};
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT oid, store FROM records NOT INDEXED", -1, &s, nullptr) != SQLITE_OK)
    return sqlite3_extended_errcode(db);
  int rc = SQLITE_ROW;
  bool inRange = true;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const sqlite3_int64 row = sqlite3_column_int64(s, 0);
    auto it = whole.find(sqlite3_column_int64(s, 1));
    if (it == whole.end()) continue;
    StoreCount& count = it->second;
    inRange = inRange && row > RowOf(count.store, 0) && row <= RowOf(count.store, kLastRecordNumber);
    ++count.records;
    count.lastNumber = std::max(count.lastNumber, NumberOf(row));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return sqlite3_extended_errcode(db);
  if (!inRange) return SQLITE_CORRUPT;
  // Over each store's range, as every pass reads it.
  const std::string sql = "SELECT count(*), ifnull(max(oid), 0) FROM records WHERE " + std::string(kRowsIn);
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
  rc = SQLITE_OK;
  for (const auto& [id, count] : whole) {
    BindRows(s, id, 0, kLastRecordNumber);
    if (sqlite3_step(s) != SQLITE_ROW) {
      rc = sqlite3_extended_errcode(db);
      break;
    }
    const sqlite3_int64 last = sqlite3_column_int64(s, 1);
    if (sqlite3_column_int64(s, 0) != count.records || (last == 0 ? 0 : NumberOf(last)) != count.lastNumber) {
      rc = SQLITE_CORRUPT;
      break;
    }
    sqlite3_reset(s);
    counts.push_back(count);
  }
  sqlite3_finalize(s);
  return rc;
}

int CheckOpenStoreFile(sqlite3* db, const std::vector<std::wstring>& readWhole) {
  if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
  const int rc = CheckInOneRead(db, readWhole);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

// ---- the whole check -----------------------------------------------------------------------------

namespace {

// Checks the file through a connection that reaches it as `reading` says.
StoreFailure CheckReading(const fs::path& file, Reading reading, const std::vector<std::wstring>& readWhole) {
  const bool hadLog = Exists(file.string() + "-wal");
  sqlite3* db = nullptr;
  StoreFailure failure{OpenToCheck(file, reading, db), 0};
  if (failure.code == SQLITE_OK) failure.code = CheckOpenStoreFile(db, readWhole);
  if (db) failure.systemError = sqlite3_system_errno(db);
  CloseChecked(db, reading, hadLog);
  return failure;
}

// How SQLite will read the file, and so how the check reaches it: a file whose rollback journal
// lies beside it, or whose header reads it without a log, under the usual locks; one read
// through its log, held while no other program has it open.
Reading ReadingFor(const fs::path& file, const FileHeader& header) {
  if (Exists(file.string() + "-journal") || header.readVersion != 2) return Reading::Shared;
  return Reading::Held;
}

}  // namespace

StoreFailure CheckStoreFile(const fs::path& file, const std::vector<std::wstring>& readWhole) {
  const FileHeader header = ReadFileHeader(file);
  // SQLite would take a write version above 2 for a later format and open the file only for
  // reading; no SQLite has written one, so it is damage, refused before anything reads it.
  if (header.database && header.writeVersion > 2) return {SQLITE_CORRUPT, 0};
  const Reading reading = ReadingFor(file, header);
  const StoreFailure failure = CheckReading(file, reading, readWhole);
  // Another program has the file open, and keeps its index.
  if (reading == Reading::Held && IsBusy(failure.code)) return CheckReading(file, Reading::Beside, readWhole);
  return failure;
}

}  // namespace ce::detail
