// The object store over SQLite: one connection per process to quorvel.db in the device folder.
//
// Tables: stores(id, name, type, record_count, last_number) and records(oid, store, props). A
// record's rowid is its store's id in the high 32 bits and the record's number within the store
// in the low 32 bits; that number is what callers see as the record's oid. A new record takes
// the number after the store's last number (the highest handed out since the store was last
// empty), so a store's records are one contiguous rowid range in insertion order and a pass is a
// plain range scan of the table. An update that keeps the oid keeps the record's place. A
// number is not handed out again while a pass that could meet it is open: a new record is
// numbered above the range of every open pass over its store.
//
// A damaged file can lose rows without an error: SQLite reads the part of a file cut short as
// zeros, and a damaged page can make a range scan stop early. So every store keeps its record
// count and last number, updated by triggers in the statement of every insert and delete; a
// pass runs up to the last number, meets rows only in order and inside its store, and counts
// them against the record count. A pass that meets fewer or more is a failed read.
//
// The N properties of a record are one blob. Per property a LEB128 header (count << 1 | wide)
// followed by `count` code units: one byte each when every character is below U+0100, else
// four bytes each (little-endian UTF-32). Decoding is then a widening copy of known length.
//
// Each open handle steps its own prepared statement over its range. A statement left active
// would hold every autocommit write open until the pass ends, so every write, and every begin,
// commit or rollback, first resets the statements of all handles; a handle whose statement was
// reset starts a new one just past the last record it handed out. That is also how a pass sees
// writes made during it: the next read comes from the file as it is now, and since each handle
// only moves forward by oid, no record is met twice.
#include "platform/objectstore.h"

#include <QFile>
#include <emmintrin.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "platform/busy_pointer.h"
#include "platform/device_folder.h"
#include "platform/objectstore_internal.h"
#include "platform/replacing_file.h"

namespace ce {

namespace {

namespace fs = std::filesystem;
using detail::NumberOf;
using detail::PrepareKept;
using detail::RowOf;
using RowId = sqlite3_int64;

constexpr RowId kLastNumber = detail::kLastRecordNumber;

// ---- property blob -------------------------------------------------------------------------

// The character as stored: anything that is no Unicode scalar value becomes U+FFFD. Reads map
// every stored unit alike, so a unit that some other writer left in the file reads everywhere
// as this one would have stored it.
std::uint32_t StoredChar(std::uint32_t c) { return qv::IsScalarValue(c) ? c : 0xFFFD; }

// Stored four-byte units, as read into a text: what is no scalar value reads as U+FFFD.
void ReadWideUnits(const unsigned char* p, std::size_t count, wchar_t* w) {
  std::memcpy(w, p, count * 4);
  for (wchar_t* end = w + count; w < end; ++w)
    *w = static_cast<wchar_t>(StoredChar(static_cast<std::uint32_t>(*w)));
}

// Whether `count` stored four-byte units read as the units at `written`, which hold only
// scalar values, as every write makes them.
bool SameWideUnits(const unsigned char* stored, std::size_t count, const char* written) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t unit = 0;
    std::uint32_t wanted = 0;
    std::memcpy(&unit, stored + 4 * i, 4);
    std::memcpy(&wanted, written + 4 * i, 4);
    if (StoredChar(unit) != wanted) return false;
  }
  return true;
}

void AppendLeb128(std::string& out, std::uint64_t n) {
  do {
    auto byte = static_cast<unsigned char>(n & 0x7F);
    n >>= 7;
    out.push_back(static_cast<char>(n ? (byte | 0x80) : byte));
  } while (n);
}

// Writes the text as one byte per character at `w`; false (with `w` half written) when a
// character is U+0100 or above.
bool Narrow(std::wstring_view text, char* w) {
  static_assert(sizeof(wchar_t) == 4, "characters are read four bytes at a time");
  const wchar_t* p = text.data();
  const wchar_t* end = p + text.size();
  const __m128i high = _mm_set1_epi32(~0xFF);
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    const auto* in4 = reinterpret_cast<const __m128i*>(p);
    __m128i a = _mm_loadu_si128(in4 + 0);
    __m128i b = _mm_loadu_si128(in4 + 1);
    __m128i c = _mm_loadu_si128(in4 + 2);
    __m128i d = _mm_loadu_si128(in4 + 3);
    __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) != 0xFFFF) return false;
    __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w), bytes);
    p += 16;
    w += 16;
  }
  for (; p < end; ++p) {
    if (static_cast<std::uint32_t>(*p) > 0xFF) return false;
    *w++ = static_cast<char>(*p);
  }
  return true;
}

// Appends one property: its header, then its code units, one byte each when they all fit.
void EncodeProperty(std::wstring_view text, std::string& out) {
  const std::size_t start = out.size();
  AppendLeb128(out, static_cast<std::uint64_t>(text.size()) << 1);
  std::size_t at = out.size();
  out.resize(at + text.size());
  if (Narrow(text, out.data() + at)) return;
  out.resize(start);
  AppendLeb128(out, (static_cast<std::uint64_t>(text.size()) << 1) | 1);
  at = out.size();
  out.resize(at + 4 * text.size());
  char* w = out.data() + at;
  for (wchar_t c : text) {
    std::uint32_t u = StoredChar(static_cast<std::uint32_t>(c));  // little-endian, as kept
    std::memcpy(w, &u, 4);
    w += 4;
  }
}

// The blob of a record; a record of more properties than one may have is never stored, so
// callers check the count first.
std::string EncodeProps(const CeRecordProps& props) {
  std::size_t room = 0;
  for (const std::wstring& value : props) room += 10 + 4 * value.size();
  std::string blob;
  blob.reserve(room);
  for (const std::wstring& value : props) EncodeProperty(value, blob);
  return blob;
}

// Reads one property header at p; false when the blob ends before it, or the property does not
// fit in it or is longer than a property may be.
inline bool ReadHeader(const unsigned char*& p, const unsigned char* end, std::size_t& count,
                       bool& wide, std::size_t& bytes) {
  std::uint64_t n = 0;
  int shift = 0;
  unsigned char byte = 0;
  if (p != end && *p < 0x80) {  // the common case: a text of fewer than 64 characters
    n = *p++;
  } else {
    do {
      if (p == end || shift > 56) return false;
      byte = *p++;
      n |= std::uint64_t(byte & 0x7F) << shift;
      shift += 7;
    } while (byte & 0x80);
  }
  wide = n & 1;
  if ((n >> 1) > kLongestProperty) return false;
  count = static_cast<std::size_t>(n >> 1);
  const int unitShift = wide ? 2 : 0;  // four bytes or one to a code unit
  if (count > (static_cast<std::size_t>(end - p) >> unitShift)) return false;
  bytes = count << unitShift;
  return true;
}

// Writes `count` one-byte code units as characters: sixteen at a time, then eight, four and
// the last few one by one, never reading or writing past either end.
void Widen(const unsigned char* p, std::size_t count, wchar_t* w) {
  const unsigned char* end = p + count;
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i low = _mm_unpacklo_epi8(bytes, zero);
    __m128i high = _mm_unpackhi_epi8(bytes, zero);
    auto* out4 = reinterpret_cast<__m128i*>(w);
    _mm_storeu_si128(out4 + 0, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(out4 + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(out4 + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(out4 + 3, _mm_unpackhi_epi16(high, zero));
    p += 16;
    w += 16;
  }
  if (end - p >= 8) {
    __m128i low = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
    auto* out4 = reinterpret_cast<__m128i*>(w);
    _mm_storeu_si128(out4 + 0, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(out4 + 1, _mm_unpackhi_epi16(low, zero));
    p += 8;
    w += 8;
  }
  if (end - p >= 4) {
    std::int32_t four = 0;
    std::memcpy(&four, p, 4);
    __m128i low = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_unpacklo_epi16(low, zero));
    p += 4;
    w += 4;
  }
  while (p < end) *w++ = static_cast<wchar_t>(*p++);
}

// Walks the headers of the properties from `p` to the end of the blob, `count` properties
// before them, a run of empty ones (each a single 0) at a time, and adds them to `count`. False
// when one does not fit, or the record holds more properties than a record may.
bool RestIsWhole(const unsigned char* p, const unsigned char* end, std::size_t& count) {
  std::size_t units = 0;
  std::size_t bytes = 0;
  bool wide = false;
  for (; p < end; ++count, p += bytes) {
    if (count >= kMostRecordProperties) return false;
    if (*p == 0) {
      const unsigned char* run = p;
      while (run < end && *run == 0) ++run;
      count += static_cast<std::size_t>(run - p) - 1;
      p = run;
      bytes = 0;
      continue;
    }
    if (!ReadHeader(p, end, units, wide, bytes)) return false;
  }
  return count <= kMostRecordProperties;
}

// Decodes a property blob into `props`, reusing the caller's strings. Every header is read, but
// only the properties that `wanted` names (all when it is null) are decoded; the others are left
// empty. False when the blob is not whole (a header that does not fit, a property cut short, a
// record past the bounds of one): the record cannot be read, whichever of its properties are
// wanted.
bool DecodeProps(const unsigned char* p, std::size_t size, CeRecordProps& props,
                 const CePropertySet* wanted = nullptr) {
  static_assert(sizeof(wchar_t) == 4, "wide code units are copied as they are stored");
  const unsigned char* end = p + size;
  const std::size_t known = props.size();  // strings that may hold an earlier record's text
  const std::size_t decoded = wanted ? wanted->size() : SIZE_MAX;  // no property past these
  std::size_t count = 0;
  std::size_t units = 0;
  std::size_t bytes = 0;
  bool wide = false;
  for (; p < end && count < decoded; ++count, p += bytes) {
    if (count == kMostRecordProperties || !ReadHeader(p, end, units, wide, bytes)) {
      props.clear();
      return false;
    }
    if (wanted && !(*wanted)[count]) {
      if (count < known && !props[count].empty()) props[count].clear();
      continue;
    }
    if (props.size() <= count) props.resize(count + 1);
    std::wstring& out = props[count];
    out.resize(units);
    if (wide)
      ReadWideUnits(p, units, out.data());
    else
      Widen(p, units, out.data());
  }
  // The properties past the last wanted one: their headers are only checked.
  if (!RestIsWhole(p, end, count)) {
    props.clear();
    return false;
  }
  for (std::size_t at = decoded; at < known && at < count; ++at) props[at].clear();
  props.resize(count);
  return true;
}

enum class Match { Yes, No, Damaged };

// Whether property `property` (1-based) of the blob reads as exactly the encoded text `wanted`
// (header and code units); a property the record lacks is the empty text. Damaged when the
// record is not whole (a record that matches is decoded whole next, one that does not is
// checked here).
Match PropertyIs(const unsigned char* p, std::size_t size, int property, const std::string& wanted) {
  const unsigned char* end = p + size;
  std::size_t units = 0;
  std::size_t bytes = 0;
  bool wide = false;
  for (std::size_t n = 1;; ++n) {
    const unsigned char* start = p;
    if (p == end) return wanted.size() == 1 && wanted[0] == '\0' ? Match::Yes : Match::No;
    if (!ReadHeader(p, end, units, wide, bytes)) return Match::Damaged;
    if (n == static_cast<std::size_t>(property)) {
      const std::size_t header = static_cast<std::size_t>(p - start);
      bool same = header + bytes == wanted.size() && std::memcmp(start, wanted.data(), header) == 0;
      if (same && std::memcmp(p, wanted.data() + header, bytes) != 0)
        same = wide && SameWideUnits(p, units, wanted.data() + header);
      if (same) return Match::Yes;
      return RestIsWhole(p + bytes, end, n) ? Match::No : Match::Damaged;
    }
    p += bytes;
  }
}

// ---- connection ----------------------------------------------------------------------------

struct Statements {
  sqlite3_stmt* findStore = nullptr;
  sqlite3_stmt* storeById = nullptr;
  sqlite3_stmt* createStore = nullptr;
  sqlite3_stmt* passStart = nullptr;  // the store's record count and last number
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
};

// The settings of a file that is a store. The log keeps SQLite's usual checkpoint size: pages
// read from the log cost a lookup each, so letting it grow would slow every pass after a large
// write more than it saves on checkpoints.
constexpr const char* kSettings =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA cache_size=-16384;";

// A file made before the stores kept their count gets the columns (empty until counted below).
constexpr const char* kCountColumns =
    "ALTER TABLE stores ADD COLUMN record_count INTEGER;"
    "ALTER TABLE stores ADD COLUMN last_number INTEGER;";

using detail::InStore;

const std::string kPassSql =
    "SELECT " + detail::kRecordColumns + " FROM records WHERE " + detail::kRowsIn + " ORDER BY oid";

// The state of one open database handle. A pass takes the store's count and last number at its
// first read, and meets every record numbered up to that last number: it counts them down, and
// a pass that ends with records still to meet, or meets more, has met a damaged store.
struct OpenDatabase {
  RowId store = 0;
  RowId lastRead = 0;  // number of the last record handed out; the pass only moves past it
  RowId bound = -1;    // the store's last number at the first read; -1 before it
  std::int64_t unmet = 0;  // records numbered above lastRead, up to bound, that the store holds
  std::int64_t unmetDeletedInGroup = 0;  // of the records it was to meet, deleted in the open group
  sqlite3_stmt* pass = nullptr;  // taken at the first read, given back when the handle closes
  bool stepping = false;         // `pass` is active, positioned at lastRead
  bool failed = false;           // a read failed: the handle reads nothing more
  bool damagedRecord = false;    // it failed at one record that it met in its place, and passed
};

struct Connection {
  sqlite3* db = nullptr;
  Statements st;
  std::vector<sqlite3_stmt*> spare;  // pass statements of closed handles, ready for reuse
};

// The open group of writes. It outlives the connection it began on: a group whose BEGIN failed,
// or whose connection could not be opened, is doomed, and every write refuses until it ends.
struct Group {
  int depth = 0;        // nesting depth
  bool doomed = false;  // it cannot commit: it never began, failed, or an inner group rolled back
};

Connection g_conn;
Group g_group;
std::wstring g_openProblem;  // why the file could not be opened at the last try
bool g_readFailed = false;   // what ObjectStoreReadFailed reports
bool g_busy = false;         // what ObjectStoreBusy reports
std::function<bool(int)> g_busyWait;  // for tests: what a statement does instead of waiting

// How long a statement waits for another program that holds the file, and how long a whole
// start may wait (its check, the write it begins and the setting up, together).
using Clock = std::chrono::steady_clock;
constexpr auto kLongestWait = std::chrono::seconds(5);
std::optional<Clock::time_point> g_startWaitsUntil;  // set while a start checks and opens the file

// A statement that finds the file held by another program tries again every millisecond, so
// that it takes the file in the first pause of a program that writes all the time, until its
// wait is up: five seconds from its first try, or the start's own end of waiting. Whether to
// try again (1) or fail (0).
int WaitAMoment(int tries) {
  static Clock::time_point firstTry;
  const Clock::time_point now = Clock::now();
  if (tries == 0) firstTry = now;
  if (now >= (g_startWaitsUntil ? *g_startWaitsUntil : firstTry + kLongestWait)) return 0;
  sqlite3_sleep(1);  // through the file system layer's own sleep, as SQLite's own wait
  return 1;
}
std::unordered_map<std::uintptr_t, OpenDatabase> g_handles;
std::uintptr_t g_nextHandle = 0x0DB00000;  // database handles have their own range, never reused

using detail::SetBusyWait;

void FinalizeAll(Connection& c) {
  Statements& st = c.st;
  for (sqlite3_stmt* s : {st.findStore, st.storeById, st.createStore, st.passStart, st.insert,
                          st.update, st.remove, st.removeAll})
    sqlite3_finalize(s);
  st = Statements{};
  for (sqlite3_stmt* s : c.spare) sqlite3_finalize(s);
  c.spare.clear();
}

bool PrepareAll(sqlite3* db, Statements& st) {
  const std::string removeAll = "DELETE FROM records WHERE " + InStore("?1");
  // A store is looked up by name in the table itself, never through the index of names: the
  // table has a row a store, and a damaged index entry could hide one.
  return PrepareKept(db, "SELECT id FROM stores NOT INDEXED WHERE name=?1", &st.findStore) &&
         PrepareKept(db, "SELECT id FROM stores WHERE id=?1", &st.storeById) &&
         PrepareKept(db,
                 "INSERT INTO stores(name, type, record_count, last_number) SELECT ?1, ?2, 0, 0"
                 " WHERE NOT EXISTS (SELECT 1 FROM stores NOT INDEXED WHERE name=?1)",
                 &st.createStore) &&
         PrepareKept(db, "SELECT record_count, last_number FROM stores WHERE id=?1", &st.passStart) &&
         // ?3: the highest number that an open pass over the store may still meet. A store
         // without a last number, or a number that would run past the store's range, fails
         // the CHECK.
         PrepareKept(db,
                 "INSERT INTO records(oid, store, props) VALUES(((?1 << 32) | max(?3, ifnull("
                 "(SELECT last_number FROM stores WHERE id=?1), 4294967295))) + 1, ?1, ?2)",
                 &st.insert) &&
         PrepareKept(db, "UPDATE records SET props=?3 WHERE oid=?1 AND store=?2", &st.update) &&
         PrepareKept(db, "DELETE FROM records WHERE oid=?1 AND store=?2", &st.remove) &&
         PrepareKept(db, removeAll.c_str(), &st.removeAll);
}

// ---- opening and its failures ----------------------------------------------------------------

fs::path StoreFile(std::error_code& folderError) { return DeviceFolder(folderError) / "quorvel.db"; }

std::wstring TextOf(const std::string& bytes) { return QFile::decodeName(bytes.c_str()).toStdWString(); }

// Why `file` cannot be opened for writing, as the file system tells it; "" when nothing shows.
std::wstring AccessProblem(const fs::path& file) {
  if (access(file.parent_path().c_str(), W_OK) != 0) return L"its folder cannot be written";
  if (access(file.c_str(), F_OK) != 0) return L"";
  if (access(file.c_str(), R_OK) != 0) return L"the file cannot be read";
  if (access(file.c_str(), W_OK) != 0) return L"the file is read-only";
  return L"";
}

using detail::IsBusy;
using detail::StoreFailure;

// A failure of SQLite on the store file said in plain words, as a clause.
std::wstring ReasonOf(const StoreFailure& failure, const fs::path& file) {
  const int code = failure.code;
  switch (code & 0xFF) {
    case SQLITE_NOTADB:
      return L"the file is not a Quorvel records file, or it is damaged";
    case SQLITE_CORRUPT:
      return L"the file is damaged";
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT:
      return L"the file is not a Quorvel records file";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return L"another program is using the file";
    case SQLITE_FULL:
      return L"there is no space left on the disk";
    case SQLITE_NOMEM:
      return L"there is not enough memory";
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: {
      std::wstring problem = AccessProblem(file);
      if (!problem.empty()) return problem;
      return (code & 0xFF) == SQLITE_CANTOPEN ? L"the file cannot be opened" : L"the file cannot be written";
    }
    case SQLITE_IOERR: {
      // The system's error number is kept by the call that failed; these fail with none.
      const bool systemFailed = code != SQLITE_IOERR_SHORT_READ && code != SQLITE_IOERR_CORRUPTFS &&
                                code != SQLITE_IOERR_DATA;
      const int error = systemFailed ? failure.systemError : 0;
      if (error == ENOSPC || error == EDQUOT) return L"there is no space left on the disk";
      if (error == 0) return L"the disk reported an error";
      return L"the disk reported an error (" + TextOf(std::strerror(error)) + L")";
    }
    default:
      return L"SQLite reported: " + TextOf(sqlite3_errstr(code));
  }
}

// Runs a query of one row and one integer column into `value`; SQLITE_OK when it did.
int QueryInt(sqlite3* db, const char* sql, int& value) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    value = sqlite3_column_int(s, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

// How many tables, indexes and the like the file's schema holds: 0 for a new or empty file.
int CountSchemaEntries(sqlite3* db, int& entries) {
  return QueryInt(db, "SELECT count(*) FROM sqlite_schema", entries);
}

// Whether the statement compiles: the tables and columns it names are there.
bool Compiles(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  const bool compiled = sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK;
  sqlite3_finalize(s);
  return compiled;
}

// Whether the stores keep their record count and last number (files made by earlier builds
// do not).
bool KeepsCounts(sqlite3* db) { return Compiles(db, "SELECT record_count, last_number FROM stores"); }

// Whether every store keeps its count and the triggers that keep them are there, so that an
// opening has nothing to write.
bool Counted(sqlite3* db) {
  constexpr const char* kCounted =
      "SELECT (SELECT count(*) FROM sqlite_schema WHERE type = 'trigger'"
      "  AND name IN ('record_added', 'record_removed')) = 2"
      " AND NOT EXISTS (SELECT 1 FROM stores WHERE record_count IS NULL OR last_number IS NULL)";
  sqlite3_stmt* s = nullptr;
  const bool counted = sqlite3_prepare_v2(db, kCounted, -1, &s, nullptr) == SQLITE_OK &&
                       sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) == 1;
  sqlite3_finalize(s);
  return counted;
}

// Opens the store file for reading and writing (making it when there is none) without reading
// it yet. Until the file has passed its checks the connection makes no checkpoint when it
// closes, so that a file it leaves keeps its log as it was.
int OpenFile(const fs::path& file, sqlite3*& db) {
  // The program uses its connection from one thread only: no locking per call is needed. A
  // file is made only where no name is: never where a link leads.
  struct stat st;
  const bool named = lstat(file.c_str(), &st) == 0 || errno != ENOENT;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (named ? 0 : SQLITE_OPEN_CREATE);
  int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) return code;
  SetBusyWait(db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return sqlite3_db_readonly(db, "main") == 1 ? SQLITE_READONLY : SQLITE_OK;
}

// Counts the stores anew and writes their counts and last numbers: every store of a file made
// before they were kept (`every`), else those without them (made by a writer that did not keep
// them). The counts come from the whole table and must agree with each store's range
// (CountStores): damage that hides records from a pass is never written down as a smaller count.
int Recount(sqlite3* db, bool every) {
  std::vector<sqlite3_int64> stores;
  const char* sql = every ? "SELECT id FROM stores"
                          : "SELECT id FROM stores WHERE record_count IS NULL OR last_number IS NULL";
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(db);
  while (sqlite3_step(s) == SQLITE_ROW) stores.push_back(sqlite3_column_int64(s, 0));
  int rc = sqlite3_finalize(s);
  std::vector<detail::StoreCount> counts;
  if (rc == SQLITE_OK) rc = detail::CountStores(db, stores, counts);
  if (rc != SQLITE_OK || sqlite3_prepare_v2(db, "UPDATE stores SET record_count=?2, last_number=?3 WHERE id=?1", -1,
                                            &s, nullptr) != SQLITE_OK)
    return rc != SQLITE_OK ? rc : sqlite3_extended_errcode(db);
  for (const detail::StoreCount& count : counts) {
    sqlite3_bind_int64(s, 1, count.store);
    sqlite3_bind_int64(s, 2, count.records);
    sqlite3_bind_int64(s, 3, count.lastNumber);
    if (sqlite3_step(s) != SQLITE_DONE) rc = sqlite3_extended_errcode(db);
    sqlite3_reset(s);
    if (rc != SQLITE_OK) break;
  }
  sqlite3_finalize(s);
  return rc;
}

// Makes the open file a store, writing nothing into a file that has not shown itself one: a
// file with a schema must hold the tables the program reads before its journal mode is set;
// then the tables are made (in a new or empty file), the counts kept, the statements prepared.
// A store file made by this build takes no write here, so that it opens while another
// program writes.
int MakeStore(sqlite3* db, Statements& st) {
  int entries = 0;
  int rc = CountSchemaEntries(db, entries);
  if (rc != SQLITE_OK) return rc;
  if (entries > 0 && !detail::FileHasStoreTables(db)) return SQLITE_ERROR;
  auto run = [db](const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db);
  };
  auto count = [&] {
    if (Counted(db)) return SQLITE_OK;
    const bool uncounted = !KeepsCounts(db);
    int done = uncounted ? run(kCountColumns) : SQLITE_OK;
    if (done == SQLITE_OK) done = run(detail::kCountTriggers);
    return done == SQLITE_OK ? Recount(db, uncounted) : done;
  };
  rc = run(kSettings);
  if (rc == SQLITE_OK) rc = run("BEGIN");
  if (rc == SQLITE_OK) rc = run(detail::kStoreTables);
  if (rc == SQLITE_OK) rc = count();
  if (rc == SQLITE_OK) rc = run("COMMIT");
  if (rc != SQLITE_OK) {
    if (!sqlite3_get_autocommit(db)) run("ROLLBACK");
    return rc;
  }
  return PrepareAll(db, st) ? SQLITE_OK : sqlite3_extended_errcode(db);
}

// Puts the open file into g_conn as the store's connection; from now on it keeps the file tidy
// when it closes.
void TakeConnection(sqlite3* db, const Statements& st) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  g_conn.db = db;
  g_conn.st = st;
}

// Closes a connection that did not become the store's, with the statements prepared for it.
void CloseUnused(sqlite3* db, Statements& st) {
  Connection unused;
  unused.st = st;
  FinalizeAll(unused);
  sqlite3_close(db);
}

// ---- the start-up check ----------------------------------------------------------------------

// Whether the check could not read the file without writing: a rollback journal that SQLite
// must play back first, or a file that cannot be opened read-only. Then the file is checked
// through the writing connection, once SQLite has recovered it (or the writing connection says
// why it cannot be opened).
bool NeedsWriter(int code) {
  return (code & 0xFF) == SQLITE_READONLY || (code & 0xFF) == SQLITE_CANTOPEN;
}

// Begins a write and takes it back: a file that another program holds, or that cannot be
// written, shows here.
int CheckWritable(sqlite3* db) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return sqlite3_extended_errcode(db);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return SQLITE_OK;
}

// Whether the file is a link that leads to nothing (a drive that is not mounted, a file moved
// away): SQLite would make a new, empty store where it points.
bool LeadsNowhere(const fs::path& file) {
  struct stat st;
  return lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && stat(file.c_str(), &st) != 0 &&
         errno == ENOENT;
}

// Opens the store file into g_conn: "" when it is open, else why not. With `check`, a file that
// is there is first checked as it lies (reading whole the stores `readWhole` names), and must
// take a write, before anything may change it.
std::wstring OpenConnection(bool check, const std::vector<std::wstring>& readWhole = {}) {
  std::error_code folderError;
  fs::path file = StoreFile(folderError);
  if (folderError) return L"its folder cannot be created (" + TextOf(folderError.message()) + L")";
  if (LeadsNowhere(file)) return L"it is a link to a file that does not exist";
  StoreFailure failure =
      check && detail::FileSize(file) > 0 ? detail::CheckStoreFile(file, readWhole) : StoreFailure{};
  const bool recheck = NeedsWriter(failure.code);
  if (failure.code != SQLITE_OK && !recheck) return ReasonOf(failure, file);
  sqlite3* db = nullptr;
  Statements st;
  int code = OpenFile(file, db);
  if (code == SQLITE_OK && recheck) code = detail::CheckOpenStoreFile(db, readWhole);
  if (code == SQLITE_OK && check) code = CheckWritable(db);
  if (code == SQLITE_OK) code = MakeStore(db, st);
  if (code != SQLITE_OK) {
    failure = {code, db ? sqlite3_system_errno(db) : 0};
    CloseUnused(db, st);
    return ReasonOf(failure, file);
  }
  TakeConnection(db, st);
  return L"";
}

// The connection, opened on first use; nullptr when the file cannot be opened (g_openProblem
// then says why).
Connection* Conn() {
  detail::NoteLongWork();  // every read and write passes here: a long command shows it is busy
  if (g_conn.db) return &g_conn;
  g_openProblem = OpenConnection(false);
  return g_conn.db ? &g_conn : nullptr;
}

// Ends every handle's active pass statement, so that nothing holds a write or a transaction
// open; each handle goes on from where it was at its next read.
void ResetPasses() {
  for (auto& [number, h] : g_handles) {
    if (!h.stepping) continue;
    sqlite3_reset(h.pass);
    h.stepping = false;
  }
}

// ---- writes and groups -----------------------------------------------------------------------

// The change count of connections closed so far, each close counting two more, so that the
// count never repeats across a close and a reopen (perhaps of another file).
std::uint64_t g_closedChanges = 0;
// Rollbacks and failed writes so far: they move the change count as writes do.
std::uint64_t g_undone = 0;

// The open group was undone (rolled back by a command or by SQLite itself): the records that
// the open passes were still to meet and that the group deleted are there again.
void GroupUndone() {
  for (auto& [number, h] : g_handles) {
    h.unmet += h.unmetDeletedInGroup;
    h.unmetDeletedInGroup = 0;
  }
  ++g_undone;
}

// The open group cannot commit any more. When SQLite ended its transaction on its own after a
// failure, its writes are undone already.
void Doom(const Connection& c) {
  if (g_group.doomed) return;
  if (sqlite3_get_autocommit(c.db)) GroupUndone();
  g_group.doomed = true;
}

// Whether a write may run now: never inside a group that cannot commit, nor inside one whose
// transaction SQLite ended (the write would land outside any group).
bool MayWrite(const Connection& c) {
  if (g_group.depth == 0) return true;
  if (sqlite3_get_autocommit(c.db)) Doom(c);
  return !g_group.doomed;
}

// Notes how a write or a begin on the file went: a failure moves the change count, dooms the
// open group, and tells whether another program held the file.
bool Noted(const Connection& c, bool done) {
  g_busy = !done && IsBusy(sqlite3_extended_errcode(c.db));
  if (done) return true;
  ++g_undone;
  if (g_group.depth > 0) Doom(c);
  return false;
}

// Steps a bound write statement to its end and resets it; true when it completed.
bool RunWrite(const Connection& c, sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return Noted(c, rc == SQLITE_DONE);
}

bool Exec(Connection& c, const char* sql) {
  ResetPasses();
  return sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Ends the outermost group without its writes.
void RollbackOutermost() {
  if (g_conn.db && !sqlite3_get_autocommit(g_conn.db)) Exec(g_conn, "ROLLBACK");
  GroupUndone();
  g_group = Group{};
}

// Runs a one-row, one-column query; `found` tells whether a non-null value came back. False
// when the query failed.
bool QueryId(sqlite3_stmt* s, RowId& id, bool& found) {
  found = false;
  id = 0;
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
    id = sqlite3_column_int64(s, 0);
    found = true;
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// False when the lookup failed; `found` tells whether the store exists.
bool FindStoreByName(Connection& c, std::wstring_view name, RowId& store, bool& found) {
  std::string utf8 = qv::Utf8FromWide(name);
  sqlite3_bind_text(c.st.findStore, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  return QueryId(c.st.findStore, store, found);
}

bool FindStoreById(Connection& c, RowId id, bool& found) {
  sqlite3_bind_int64(c.st.storeById, 1, id);
  RowId same = 0;
  return QueryId(c.st.storeById, same, found);
}

// The handle last found: a pass asks for the same one at every read. Elements of g_handles
// stay where they are until erased, and every erase forgets it.
std::uintptr_t g_lastFound = 0;
OpenDatabase* g_lastFoundHandle = nullptr;

OpenDatabase* FindHandle(HANDLE h) {
  const auto number = reinterpret_cast<std::uintptr_t>(h);
  if (number == g_lastFound && g_lastFoundHandle) return g_lastFoundHandle;
  auto it = g_handles.find(number);
  if (it == g_handles.end()) return nullptr;
  g_lastFound = number;
  g_lastFoundHandle = &it->second;
  return g_lastFoundHandle;
}

void ForgetHandles() {
  g_lastFound = 0;
  g_lastFoundHandle = nullptr;
}

// ---- passes ----------------------------------------------------------------------------------

// Row: the next record, whose blob is to be decoded. Damaged: the next record, met in its place
// and counted, but its stored value is not a record's blob.
enum class Step { Row, Damaged, End, Failed };

// Marks the handle failed: it reads nothing more. `busy` when another program held the file.
Step FailStep(OpenDatabase& h, bool busy = false) {
  h.failed = true;
  g_busy = busy;
  return Step::Failed;
}

// Marks the handle failed at the record it has just met, which it counted and passed: a caller
// that takes what can be read may go on past it.
Step FailAtRecord(OpenDatabase& h) {
  h.damagedRecord = true;
  return FailStep(h);
}

// Takes the store's count and last number for a pass at its first read. False when they
// cannot be read or make no sense.
bool StartPass(Connection& c, OpenDatabase& h) {
  sqlite3_stmt* s = c.st.passStart;
  sqlite3_bind_int64(s, 1, h.store);
  bool known = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER &&
               sqlite3_column_type(s, 1) == SQLITE_INTEGER;
  if (known) {
    h.unmet = sqlite3_column_int64(s, 0);
    h.bound = sqlite3_column_int64(s, 1);
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return known && h.unmet >= 0 && h.bound >= 0 && h.bound <= kLastNumber;
}

// The pass has reached its last number: whole when it met every record the store counts.
Step EndPass(OpenDatabase& h) {
  h.lastRead = h.bound;
  return h.unmet == 0 ? Step::End : FailStep(h);
}

// Moves the handle's pass to its next record and gives its blob; Damaged when that record holds
// no record's blob (none, or one longer than any record's); End after the last one, Failed (for
// this and every later step of the handle) when the store could not be read or does not agree
// with itself: a row out of order or outside the store, more records than the store counts, or
// fewer. The blob stays valid until the next step or reset of the statement.
Step StepPass(Connection& c, OpenDatabase& h, const unsigned char*& blob, std::size_t& size) {
  if (h.failed) return Step::Failed;
  if (h.bound < 0 && !StartPass(c, h)) return FailStep(h);
  if (h.lastRead >= h.bound) return EndPass(h);
  if (!h.pass) {
    if (!c.spare.empty()) {
      h.pass = c.spare.back();
      c.spare.pop_back();
    } else if (!PrepareKept(c.db, kPassSql.c_str(), &h.pass)) {
      return FailStep(h);
    }
  }
  if (!h.stepping) {
    detail::BindRows(h.pass, h.store, h.lastRead, h.bound);
    h.stepping = true;
  }
  int rc = sqlite3_step(h.pass);
  if (rc == SQLITE_ROW) {
    // The connection is used from one thread only, so the column's value may be read directly.
    const RowId row = sqlite3_column_int64(h.pass, 0);
    sqlite3_value* props = sqlite3_column_value(h.pass, 1);
    const bool inOrder = row > RowOf(h.store, h.lastRead) && row <= RowOf(h.store, h.bound);
    if (inOrder && h.unmet > 0) {
      --h.unmet;
      h.lastRead = NumberOf(row);
      if (sqlite3_value_type(props) != SQLITE_BLOB) return Step::Damaged;
      blob = static_cast<const unsigned char*>(sqlite3_value_blob(props));
      size = static_cast<std::size_t>(sqlite3_value_bytes(props));
      return Step::Row;
    }
  }
  sqlite3_reset(h.pass);
  h.stepping = false;
  if (rc != SQLITE_DONE) return FailStep(h, IsBusy(rc));
  return EndPass(h);
}

// The highest number that any open pass over `store` may still meet.
RowId HighestOpenBound(RowId store) {
  RowId highest = 0;
  for (const auto& [number, h] : g_handles)
    if (h.store == store) highest = std::max(highest, h.bound);
  return highest;
}

// A record numbered `number` of `store` was deleted: the open passes that were still to meet it
// count one record fewer (all of them, for every record of the store).
void NoteDeleted(RowId store, RowId number, bool everyRecord) {
  for (auto& [handle, h] : g_handles) {
    if (h.store != store || h.bound < 0) continue;
    const std::int64_t gone = everyRecord ? h.unmet : (number > h.lastRead && number <= h.bound);
    h.unmet -= gone;
    if (g_group.depth > 0) h.unmetDeletedInGroup += gone;
  }
}

// Reads the next record of the handle's pass, decoding what `wanted` names (all when null).
CEOID ReadNext(HANDLE db, const CePropertySet* wanted, CeRecordProps& props) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  g_readFailed = true;
  if (!c) return 0;
  const unsigned char* blob = nullptr;
  std::size_t size = 0;
  Step step = StepPass(*c, *h, blob, size);
  if (step == Step::Damaged || (step == Step::Row && !DecodeProps(blob, size, props, wanted)))
    step = FailAtRecord(*h);
  g_readFailed = step == Step::Failed;
  return step == Step::Row ? static_cast<CEOID>(h->lastRead) : 0;
}

// The connection, when a write may run now.
Connection* WritingConn() {
  Connection* c = Conn();
  if (!c || !MayWrite(*c)) return nullptr;
  ResetPasses();
  return c;
}

}  // namespace

CEOID CeCreateDatabase(LPCWSTR name, DWORD type) {
  Connection* c = name && *name ? WritingConn() : nullptr;
  if (!c) return 0;
  std::string utf8 = qv::Utf8FromWide(name);
  sqlite3_stmt* s = c->st.createStore;
  sqlite3_bind_text(s, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, type);
  if (!RunWrite(*c, s) || sqlite3_changes(c->db) != 1) return 0;
  return static_cast<CEOID>(sqlite3_last_insert_rowid(c->db));
}

HANDLE CeOpenDatabase(CEOID* oid, LPCWSTR name) {
  Connection* c = Conn();
  g_readFailed = c == nullptr;
  if (!c) return nullptr;
  RowId store = 0;
  bool found = false;
  if (name && *name) {
    g_readFailed = !FindStoreByName(*c, name, store, found);
  } else if (oid && *oid != 0) {
    store = *oid;
    g_readFailed = !FindStoreById(*c, store, found);
  }
  if (!found) return nullptr;
  if (oid) *oid = static_cast<CEOID>(store);
  std::uintptr_t number = g_nextHandle++;
  g_handles[number].store = store;
  return reinterpret_cast<HANDLE>(number);
}

CEOID CeReadRecordProps(HANDLE db, CeRecordProps& props) { return ReadNext(db, nullptr, props); }

CEOID CeReadRecordPropsOf(HANDLE db, const CePropertySet& wanted, CeRecordProps& props) {
  return ReadNext(db, &wanted, props);
}

CEOID CeReadRecordPropsWhere(HANDLE db, int property, std::wstring_view text,
                             CeRecordProps& props) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  g_readFailed = true;
  if (!c) return 0;
  std::string wanted;
  EncodeProperty(text, wanted);
  const unsigned char* blob = nullptr;
  std::size_t size = 0;
  Step step = Step::End;
  while ((step = StepPass(*c, *h, blob, size)) == Step::Row) {
    Match match = PropertyIs(blob, size, property, wanted);
    if (match == Match::No) continue;
    if (match == Match::Damaged || !DecodeProps(blob, size, props)) step = FailAtRecord(*h);
    break;
  }
  if (step == Step::Damaged) step = FailAtRecord(*h);
  g_readFailed = step == Step::Failed;
  return step == Step::Row ? static_cast<CEOID>(h->lastRead) : 0;
}

BOOL CeSkipDamagedRecord(HANDLE db) {
  OpenDatabase* h = FindHandle(db);
  if (!h || !h->failed || !h->damagedRecord) return FALSE;
  h->failed = false;
  h->damagedRecord = false;
  return TRUE;
}

bool ObjectStoreReadFailed() { return g_readFailed; }

bool ObjectStoreBusy() { return g_busy; }

CEOID CeWriteRecordProps(HANDLE db, CEOID oid, const CeRecordProps& props) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h && detail::RecordFits(props) ? WritingConn() : nullptr;
  if (!c) return 0;
  std::string blob = EncodeProps(props);
  sqlite3_stmt* s = oid == 0 ? c->st.insert : c->st.update;
  if (oid == 0) {
    sqlite3_bind_int64(s, 1, h->store);
    sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
    sqlite3_bind_int64(s, 3, HighestOpenBound(h->store));
  } else {
    sqlite3_bind_int64(s, 1, RowOf(h->store, oid));
    sqlite3_bind_int64(s, 2, h->store);
    sqlite3_bind_blob(s, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
  }
  if (!RunWrite(*c, s) || sqlite3_changes(c->db) != 1) return 0;
  if (oid == 0) return static_cast<CEOID>(NumberOf(sqlite3_last_insert_rowid(c->db)));
  return oid;
}

BOOL CeDeleteRecord(HANDLE db, CEOID oid) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h && oid != 0 ? WritingConn() : nullptr;
  if (!c) return FALSE;
  sqlite3_bind_int64(c->st.remove, 1, RowOf(h->store, oid));
  sqlite3_bind_int64(c->st.remove, 2, h->store);
  if (!RunWrite(*c, c->st.remove) || sqlite3_changes(c->db) != 1) return FALSE;
  NoteDeleted(h->store, oid, false);
  return TRUE;
}

BOOL CeDeleteAllRecords(HANDLE db) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? WritingConn() : nullptr;
  if (!c) return FALSE;
  sqlite3_bind_int64(c->st.removeAll, 1, h->store);
  if (!RunWrite(*c, c->st.removeAll)) return FALSE;
  NoteDeleted(h->store, 0, true);
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  auto it = g_handles.find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == g_handles.end()) return FALSE;
  if (sqlite3_stmt* pass = it->second.pass) {
    sqlite3_reset(pass);
    sqlite3_clear_bindings(pass);
    g_conn.spare.push_back(pass);
  }
  g_handles.erase(it);
  ForgetHandles();
  return TRUE;
}

bool BeginObjectStoreTransaction() {
  Connection* c = Conn();
  if (g_group.depth++ > 0) return !g_group.doomed;
  const bool begun = c && Noted(*c, Exec(*c, "BEGIN IMMEDIATE"));
  g_group.doomed = !begun;
  return begun;
}

bool CommitObjectStoreTransaction() {
  if (g_group.depth == 0) return false;
  if (--g_group.depth > 0) return !g_group.doomed;
  // A failed statement may have ended the transaction on its own; then nothing is committed.
  const bool committed = !g_group.doomed && g_conn.db && !sqlite3_get_autocommit(g_conn.db) &&
                         Noted(g_conn, Exec(g_conn, "COMMIT"));
  if (!committed) {
    RollbackOutermost();
    return false;
  }
  for (auto& [number, h] : g_handles) h.unmetDeletedInGroup = 0;
  g_group = Group{};
  return true;
}

void RollbackObjectStoreTransaction() {
  if (g_group.depth == 0) return;
  if (--g_group.depth > 0) {
    g_group.doomed = true;
    return;
  }
  RollbackOutermost();
}

std::wstring ObjectStorePath() {
  std::error_code ignored;
  return TextOf(StoreFile(ignored).string());
}

void SweepObjectStoreLeftovers() {
  std::error_code error;
  const fs::path device = DeviceFolder(error);
  const fs::path behind = detail::StoreFileBehindLinks().parent_path();
  if (!error) ReplacingFile::SweepFolder(device.string());
  if (error || !fs::equivalent(device, behind, error)) ReplacingFile::SweepFolder(behind.string());
}

std::vector<std::string> ObjectStoreFiles() {
  const std::string file = detail::StoreFileBehindLinks().string();
  return {file, file + "-journal", file + "-wal", file + "-shm"};
}

std::wstring ObjectStoreProblem(const std::vector<std::wstring>& readWhole) {
  CloseObjectStore();
  g_startWaitsUntil = Clock::now() + kLongestWait;
  g_openProblem = OpenConnection(true, readWhole);
  g_startWaitsUntil.reset();
  return g_openProblem;
}

std::uint64_t ObjectStoreChangeCount() {
  std::uint64_t count = g_closedChanges + g_undone;
  if (g_conn.db) count += static_cast<std::uint64_t>(sqlite3_total_changes64(g_conn.db)) + 1;
  return count;
}

void CloseObjectStore() {
  if (g_conn.db) {
    g_closedChanges += static_cast<std::uint64_t>(sqlite3_total_changes64(g_conn.db)) + 2;
    ResetPasses();
    if (g_group.depth > 0) RollbackOutermost();
    // SQLite takes the log in at a close only when no other program has the file open; so it is
    // taken in first, as far as no reader of another program still needs it, for the file alone
    // to hold every record.
    sqlite3_wal_checkpoint_v2(g_conn.db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    for (auto& [number, h] : g_handles) sqlite3_finalize(h.pass);
    FinalizeAll(g_conn);
    sqlite3_close(g_conn.db);
    g_conn = Connection{};
  }
  g_group = Group{};
  g_handles.clear();
  ForgetHandles();
}

namespace detail {

std::string EncodeRecord(const CeRecordProps& props) { return EncodeProps(props); }

bool DecodeRecord(const unsigned char* blob, std::size_t size, CeRecordProps& props) {
  return DecodeProps(blob, size, props);
}

bool RecordFits(const CeRecordProps& props) {
  if (props.size() > kMostRecordProperties) return false;
  return std::all_of(props.begin(), props.end(),
                     [](const std::wstring& value) { return value.size() <= kLongestProperty; });
}

bool IsBusy(int code) { return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED; }

void SetBusyWait(sqlite3* db) {
  auto retry = [](void*, int tries) { return g_busyWait ? g_busyWait(tries) : WaitAMoment(tries); };
  sqlite3_busy_handler(db, retry, nullptr);
}

bool FileHasStoreTables(sqlite3* db) {
  // What the program reads of a file made by any of its builds.
  return Compiles(db, "SELECT s.id, s.name, s.type, r.oid, r.store, r.props FROM stores s, records r WHERE 0");
}

fs::path StoreFileBehindLinks() {
  std::error_code error;
  const fs::path file = StoreFile(error);
  const fs::path behind = fs::canonical(file, error);
  return error ? file : behind;
}

int StorePageSize() {
  Connection* c = Conn();
  int size = 0;
  return c && QueryInt(c->db, "PRAGMA page_size", size) == SQLITE_OK ? size : 0;
}

bool CopyIntoStoreFile(sqlite3* source) {
  Connection* c = Conn();
  if (!c || g_group.depth > 0) return false;
  ResetPasses();  // the copy cannot begin while the connection reads
  sqlite3_backup* backup = sqlite3_backup_init(c->db, "main", source, "main");
  if (!backup) return Noted(*c, false);
  const int stepped = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  g_busy = IsBusy(stepped);  // a step that waited in vain leaves no error on the connection
  if (stepped == SQLITE_DONE) return true;
  ++g_undone;
  return false;
}

bool DatabaseType(CEOID oid, DWORD& type) {
  Connection* c = Conn();
  sqlite3_stmt* s = nullptr;
  if (!c || sqlite3_prepare_v2(c->db, "SELECT type FROM stores WHERE id=?1", -1, &s, nullptr) != SQLITE_OK)
    return false;
  sqlite3_bind_int64(s, 1, oid);
  const bool found = sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) == SQLITE_INTEGER;
  if (found) type = static_cast<DWORD>(sqlite3_column_int64(s, 0));
  sqlite3_finalize(s);
  return found;
}

void SetObjectStoreBusyWait(std::function<bool(int tries)> wait) {
  g_busyWait = std::move(wait);
  if (g_conn.db) detail::SetBusyWait(g_conn.db);
}

}  // namespace detail

}  // namespace ce
