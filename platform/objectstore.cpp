// The object store over SQLite: one connection per process to quorvel.db in the device folder.
//
// Tables: stores(id, name, type) and records(oid, store, props). A record's rowid is its store's
// id in the high 32 bits and the record's number within the store in the low 32 bits; that
// number is what callers see as the record's oid. A new record takes the number after the
// store's highest, so a store's records are one contiguous rowid range in insertion order and a
// pass is a plain range scan of the table. An update that keeps the oid keeps the record's
// place. A number is not handed out again while a pass that could meet it is open: a new record
// is numbered above the range of every open pass over its store.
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
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/busy_pointer.h"
#include "platform/device_folder.h"

namespace ce {

namespace {

namespace fs = std::filesystem;
using RowId = sqlite3_int64;

constexpr RowId kNumberBits = 32;
constexpr RowId kLastNumber = 0xFFFFFFFF;

RowId RowOf(RowId store, RowId number) { return (store << kNumberBits) | number; }
RowId NumberOf(RowId row) { return row & kLastNumber; }

// ---- property blob -------------------------------------------------------------------------

// The character as stored: anything that is no Unicode scalar value becomes U+FFFD.
std::uint32_t StoredChar(wchar_t wc) {
  auto c = static_cast<std::uint32_t>(wc);
  return (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) ? 0xFFFD : c;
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
    std::uint32_t u = StoredChar(c);  // stored little-endian, as the host keeps it
    std::memcpy(w, &u, 4);
    w += 4;
  }
}

std::string EncodeProps(const CeRecordProps& props) {
  std::size_t room = 0;
  for (const std::wstring& value : props) room += 10 + 4 * value.size();
  std::string blob;
  blob.reserve(room);
  for (const std::wstring& value : props) EncodeProperty(value, blob);
  return blob;
}

// Reads one property header at p; false when the blob ends before it or it does not fit.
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

// Decodes a property blob into `props`, reusing the caller's strings. Every header is read, but
// only the properties that `wanted` names (all when it is null) are decoded; the others are left
// empty. False when the blob is not whole (a header that does not fit, a property cut short):
// the record cannot be read, whichever of its properties are wanted.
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
    if (!ReadHeader(p, end, units, wide, bytes)) {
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
      std::memcpy(out.data(), p, bytes);
    else
      Widen(p, units, out.data());
  }
  // The properties past the last wanted one: their headers are only checked, a run of empty
  // ones (each a single 0) at a time.
  for (; p < end; ++count, p += bytes) {
    if (*p == 0) {
      const unsigned char* run = p;
      while (run < end && *run == 0) ++run;
      count += static_cast<std::size_t>(run - p) - 1;
      p = run;
      bytes = 0;
      continue;
    }
    if (!ReadHeader(p, end, units, wide, bytes)) {
      props.clear();
      return false;
    }
  }
  for (std::size_t at = decoded; at < known && at < count; ++at) props[at].clear();
  props.resize(count);
  return true;
}

enum class Match { Yes, No, Damaged };

// Whether property `property` (1-based) of the blob is exactly the encoded text `wanted`
// (header and code units); a property the record lacks is the empty text. Damaged when a
// header before it does not fit the blob.
Match PropertyIs(const unsigned char* p, std::size_t size, int property, const std::string& wanted) {
  const unsigned char* end = p + size;
  std::size_t units = 0;
  std::size_t bytes = 0;
  bool wide = false;
  for (int n = 1;; ++n) {
    const unsigned char* start = p;
    if (p == end) return wanted.size() == 1 && wanted[0] == '\0' ? Match::Yes : Match::No;
    if (!ReadHeader(p, end, units, wide, bytes)) return Match::Damaged;
    if (n == property) {
      std::size_t length = static_cast<std::size_t>(p - start) + bytes;
      return length == wanted.size() && std::memcmp(start, wanted.data(), length) == 0 ? Match::Yes
                                                                                       : Match::No;
    }
    p += bytes;
  }
}

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    std::uint32_t c = StoredChar(wc);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// ---- connection ----------------------------------------------------------------------------

struct Statements {
  sqlite3_stmt* findStore = nullptr;
  sqlite3_stmt* storeById = nullptr;
  sqlite3_stmt* createStore = nullptr;
  sqlite3_stmt* lastOid = nullptr;  // the store's highest record number
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* remove = nullptr;
};

// The log keeps SQLite's usual checkpoint size: pages read from the log cost a lookup each, so
// letting it grow would slow every pass after a large write more than it saves on checkpoints.
// The tables are made together, so that a new file holds both or neither.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA cache_size=-16384;"
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS stores("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, type INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records("
    "  oid INTEGER PRIMARY KEY, store INTEGER NOT NULL, props BLOB NOT NULL,"
    "  CHECK (oid >> 32 = store));"
    "COMMIT;";

constexpr const char* kPassSql = "SELECT oid, props FROM records WHERE oid>?1 AND oid<=?2 ORDER BY oid";

// The state of one open database handle.
struct OpenDatabase {
  RowId store = 0;
  RowId lastRead = 0;  // number of the last record handed out; the pass only moves past it
  RowId bound = -1;    // highest number of the pass, fixed at the first read; -1 before it
  sqlite3_stmt* pass = nullptr;  // taken at the first read, given back when the handle closes
  bool stepping = false;         // `pass` is active, positioned at lastRead
  bool failed = false;           // a read failed: the handle reads nothing more
};

struct Connection {
  sqlite3* db = nullptr;
  Statements st;
  std::vector<sqlite3_stmt*> spare;  // pass statements of closed handles, ready for reuse
  int depth = 0;        // nesting depth of the open transaction
  bool doomed = false;  // an inner rollback happened: the outermost commit rolls back
};

Connection g_conn;
std::wstring g_openProblem;  // why the file could not be opened at the last try
bool g_readFailed = false;   // what ObjectStoreReadFailed reports
std::unordered_map<std::uintptr_t, OpenDatabase> g_handles;
std::uintptr_t g_nextHandle = 0x0DB00000;  // database handles have their own range, never reused

void FinalizeAll(Connection& c) {
  Statements& st = c.st;
  for (sqlite3_stmt* s : {st.findStore, st.storeById, st.createStore, st.lastOid, st.insert,
                          st.update, st.remove})
    sqlite3_finalize(s);
  st = Statements{};
  for (sqlite3_stmt* s : c.spare) sqlite3_finalize(s);
  c.spare.clear();
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

bool PrepareAll(sqlite3* db, Statements& st) {
  return Prepare(db, "SELECT id FROM stores WHERE name=?1", &st.findStore) &&
         Prepare(db, "SELECT id FROM stores WHERE id=?1", &st.storeById) &&
         Prepare(db, "INSERT INTO stores(name, type) VALUES(?1, ?2) ON CONFLICT(name) DO NOTHING",
                 &st.createStore) &&
         Prepare(db,
                 "SELECT ifnull((SELECT max(oid) FROM records "
                 "WHERE oid > (?1 << 32) AND oid <= ((?1 << 32) | 4294967295)) & 4294967295, 0)",
                 &st.lastOid) &&
         // ?3: the highest number that an open pass over the store may still meet. A number
         // that would run past the store's range fails the CHECK.
         Prepare(db,
                 "INSERT INTO records(oid, store, props) VALUES(max((?1 << 32) | ?3, ifnull("
                 "(SELECT max(oid) FROM records "
                 "WHERE oid > (?1 << 32) AND oid <= ((?1 << 32) | 4294967295)), 0)) + 1, ?1, ?2)",
                 &st.insert) &&
         Prepare(db, "UPDATE records SET props=?3 WHERE oid=?1 AND store=?2", &st.update) &&
         Prepare(db, "DELETE FROM records WHERE oid=?1 AND store=?2", &st.remove);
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

// A failure of SQLite on the store file said in plain words, as a clause.
std::wstring ReasonOf(int code, int systemError, const fs::path& file) {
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
    case SQLITE_IOERR:
      if (systemError == ENOSPC || systemError == EDQUOT) return L"there is no space left on the disk";
      if (systemError == 0) return L"the disk reported an error";
      return L"the disk reported an error (" + TextOf(std::strerror(systemError)) + L")";
    default:
      return L"SQLite reported: " + TextOf(sqlite3_errstr(code));
  }
}

// How many tables, indexes and the like the file's schema holds: 0 for a new or empty file.
// Reading it is the first read of the file, where one that is not a database shows.
int CountSchemaEntries(sqlite3* db, int& entries) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &s, nullptr);
  if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    entries = sqlite3_column_int(s, 0);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  return rc;
}

// Opens the store file into g_conn: "" when it is open, else why not. Nothing is written into a
// file that is there until it has shown itself a store: one that SQLite could open only for
// reading is left at once, and a file with a schema must hold the store's tables before the
// journal mode is set; only a new or empty file gets the tables made.
std::wstring OpenConnection() {
  std::error_code folderError;
  fs::path file = StoreFile(folderError);
  if (folderError) return L"its folder cannot be created (" + TextOf(folderError.message()) + L")";
  sqlite3* db = nullptr;
  // The program uses its connection from one thread only: no locking per call is needed.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  int systemError = db ? sqlite3_system_errno(db) : 0;
  auto failed = [&] {
    code = sqlite3_extended_errcode(db);
    systemError = sqlite3_system_errno(db);
  };
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_db_readonly(db, "main") == 1) code = SQLITE_READONLY;
  }
  Connection c;
  c.db = db;
  int entries = 0;
  if (code == SQLITE_OK && CountSchemaEntries(db, entries) != SQLITE_OK) failed();
  bool prepared = false;
  if (code == SQLITE_OK && entries > 0) {
    prepared = PrepareAll(db, c.st);
    if (!prepared) failed();
  }
  if (code == SQLITE_OK && sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    failed();
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (code == SQLITE_OK && !prepared && !PrepareAll(db, c.st)) failed();
  if (code != SQLITE_OK) {
    FinalizeAll(c);
    sqlite3_close(db);
    return ReasonOf(code, systemError, file);
  }
  g_conn = c;
  return L"";
}

// The connection, opened on first use; nullptr when the file cannot be opened (g_openProblem
// then says why).
Connection* Conn() {
  detail::NoteLongWork();  // every read and write passes here: a long command shows it is busy
  if (g_conn.db) return &g_conn;
  g_openProblem = OpenConnection();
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

// Steps a bound write statement to its end and resets it; true when it completed.
bool RunWrite(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE;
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
  std::string utf8 = ToUtf8(name);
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

enum class Step { Row, End, Failed };

// Marks the handle failed: it reads nothing more.
Step FailStep(OpenDatabase& h) {
  h.failed = true;
  return Step::Failed;
}

// Moves the handle's pass to its next record and gives its blob; End after the last one,
// Failed (for this and every later step of the handle) when the store could not be read or
// the row is not a record. The blob stays valid until the next step or reset of the statement.
Step StepPass(Connection& c, OpenDatabase& h, const unsigned char*& blob, std::size_t& size) {
  if (h.failed) return Step::Failed;
  if (h.bound < 0) {
    sqlite3_bind_int64(c.st.lastOid, 1, h.store);
    bool found = false;
    if (!QueryId(c.st.lastOid, h.bound, found)) return FailStep(h);
  }
  if (h.lastRead >= h.bound) return Step::End;
  if (!h.pass) {
    if (!c.spare.empty()) {
      h.pass = c.spare.back();
      c.spare.pop_back();
    } else if (!Prepare(c.db, kPassSql, &h.pass)) {
      return FailStep(h);
    }
  }
  if (!h.stepping) {
    sqlite3_bind_int64(h.pass, 1, RowOf(h.store, h.lastRead));
    sqlite3_bind_int64(h.pass, 2, RowOf(h.store, h.bound));
    h.stepping = true;
  }
  int rc = sqlite3_step(h.pass);
  // The connection is used from one thread only, so the column's value may be read directly.
  sqlite3_value* props = rc == SQLITE_ROW ? sqlite3_column_value(h.pass, 1) : nullptr;
  if (props && sqlite3_value_type(props) == SQLITE_BLOB) {
    h.lastRead = NumberOf(sqlite3_column_int64(h.pass, 0));
    blob = static_cast<const unsigned char*>(sqlite3_value_blob(props));
    size = static_cast<std::size_t>(sqlite3_value_bytes(props));
    return Step::Row;
  }
  sqlite3_reset(h.pass);
  h.stepping = false;
  if (rc != SQLITE_DONE) return FailStep(h);  // a failed read, or a row that is not a record
  h.lastRead = h.bound;
  return Step::End;
}

// The highest number that any open pass over `store` may still meet.
RowId HighestOpenBound(RowId store) {
  RowId highest = 0;
  for (const auto& [number, h] : g_handles)
    if (h.store == store) highest = std::max(highest, h.bound);
  return highest;
}

bool Exec(Connection& c, const char* sql) {
  ResetPasses();
  return sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void RollbackOutermost(Connection& c) {
  Exec(c, "ROLLBACK");
  c.depth = 0;
  c.doomed = false;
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
  if (step == Step::Row && !DecodeProps(blob, size, props, wanted)) step = FailStep(*h);
  g_readFailed = step == Step::Failed;
  return step == Step::Row ? static_cast<CEOID>(h->lastRead) : 0;
}

}  // namespace

CEOID CeCreateDatabase(LPCWSTR name, DWORD type) {
  Connection* c = Conn();
  if (!c || !name || !*name) return 0;
  ResetPasses();
  std::string utf8 = ToUtf8(name);
  sqlite3_stmt* s = c->st.createStore;
  sqlite3_bind_text(s, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, type);
  if (!RunWrite(s) || sqlite3_changes(c->db) != 1) return 0;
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
    if (match == Match::Damaged || !DecodeProps(blob, size, props)) step = FailStep(*h);
    break;
  }
  g_readFailed = step == Step::Failed;
  return step == Step::Row ? static_cast<CEOID>(h->lastRead) : 0;
}

bool ObjectStoreReadFailed() { return g_readFailed; }

CEOID CeWriteRecordProps(HANDLE db, CEOID oid, const CeRecordProps& props) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  if (!c) return 0;
  ResetPasses();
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
  if (!RunWrite(s) || sqlite3_changes(c->db) != 1) return 0;
  if (oid == 0) return static_cast<CEOID>(NumberOf(sqlite3_last_insert_rowid(c->db)));
  return oid;
}

BOOL CeDeleteRecord(HANDLE db, CEOID oid) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  if (!c || oid == 0) return FALSE;
  ResetPasses();
  sqlite3_bind_int64(c->st.remove, 1, RowOf(h->store, oid));
  sqlite3_bind_int64(c->st.remove, 2, h->store);
  if (!RunWrite(c->st.remove) || sqlite3_changes(c->db) != 1) return FALSE;
  return TRUE;
}

BOOL CeDeleteAllRecords(HANDLE db) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  if (!c) return FALSE;
  ResetPasses();
  sqlite3_stmt* s = nullptr;
  const char* sql = "DELETE FROM records WHERE oid > (?1 << 32) AND oid <= ((?1 << 32) | 4294967295)";
  if (sqlite3_prepare_v2(c->db, sql, -1, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return FALSE;
  }
  sqlite3_bind_int64(s, 1, h->store);
  bool done = RunWrite(s);
  sqlite3_finalize(s);
  return done ? TRUE : FALSE;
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
  if (!c) return false;
  if (c->depth == 0 && !Exec(*c, "BEGIN IMMEDIATE")) return false;
  ++c->depth;
  return true;
}

bool CommitObjectStoreTransaction() {
  Connection* c = g_conn.db ? &g_conn : nullptr;
  if (!c || c->depth == 0) return false;
  if (c->depth > 1) {
    --c->depth;
    return !c->doomed;
  }
  // A failed statement may have ended the transaction on its own; then nothing is committed.
  if (c->doomed || sqlite3_get_autocommit(c->db) || !Exec(*c, "COMMIT")) {
    RollbackOutermost(*c);
    return false;
  }
  c->depth = 0;
  return true;
}

void RollbackObjectStoreTransaction() {
  Connection* c = g_conn.db ? &g_conn : nullptr;
  if (!c || c->depth == 0) return;
  if (c->depth > 1) {
    --c->depth;
    c->doomed = true;
    return;
  }
  RollbackOutermost(*c);
}

namespace {

// Reads the first and the last record of every database and decodes them, then begins a write
// and takes it back: a damaged table, or a file that another program holds, shows here at the
// cost of a few pages, not of a pass over every record. SQLITE_OK when all went well.
int CheckRecords(Connection& c) {
  constexpr const char* kEnds =
      "SELECT (SELECT props FROM records WHERE oid > (id << 32) AND oid <= ((id << 32) | 4294967295)"
      " ORDER BY oid LIMIT 1),"
      " (SELECT props FROM records WHERE oid > (id << 32) AND oid <= ((id << 32) | 4294967295)"
      " ORDER BY oid DESC LIMIT 1) FROM stores";
  sqlite3_stmt* ends = nullptr;
  if (sqlite3_prepare_v2(c.db, kEnds, -1, &ends, nullptr) != SQLITE_OK) return sqlite3_extended_errcode(c.db);
  CeRecordProps props;
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(ends)) == SQLITE_ROW) {
    for (int end = 0; end < 2; ++end) {
      int type = sqlite3_column_type(ends, end);
      const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(ends, end));
      auto size = static_cast<std::size_t>(sqlite3_column_bytes(ends, end));
      bool record = type == SQLITE_NULL || (type == SQLITE_BLOB && DecodeProps(blob, size, props));
      if (!record) rc = SQLITE_CORRUPT;
    }
  }
  if (rc != SQLITE_CORRUPT && rc != SQLITE_DONE) rc = sqlite3_extended_errcode(c.db);
  sqlite3_finalize(ends);
  if (rc != SQLITE_DONE) return rc;
  if (c.depth > 0) return SQLITE_OK;  // a write is open already
  if (!Exec(c, "BEGIN IMMEDIATE")) return sqlite3_extended_errcode(c.db);
  Exec(c, "ROLLBACK");
  return SQLITE_OK;
}

}  // namespace

std::wstring ObjectStorePath() {
  std::error_code ignored;
  return TextOf(StoreFile(ignored).string());
}

std::wstring ObjectStoreProblem() {
  Connection* c = Conn();
  if (!c) return g_openProblem;
  int code = CheckRecords(*c);
  if (code == SQLITE_OK) return L"";
  std::error_code ignored;
  std::wstring reason = ReasonOf(code, sqlite3_system_errno(c->db), StoreFile(ignored));
  CloseObjectStore();  // leaves no journal behind
  return reason;
}

namespace {

// The changes counted by connections closed so far, each close counting two more, so that the
// count never repeats across a close and a reopen (perhaps of another file).
std::uint64_t g_closedChanges = 0;

}  // namespace

std::uint64_t ObjectStoreChangeCount() {
  if (!g_conn.db) return g_closedChanges;
  return g_closedChanges + static_cast<std::uint64_t>(sqlite3_total_changes64(g_conn.db)) + 1;
}

void CloseObjectStore() {
  if (g_conn.db) {
    g_closedChanges += static_cast<std::uint64_t>(sqlite3_total_changes64(g_conn.db)) + 2;
    ResetPasses();
    if (g_conn.depth > 0) Exec(g_conn, "ROLLBACK");
    for (auto& [number, h] : g_handles) sqlite3_finalize(h.pass);
    FinalizeAll(g_conn);
    sqlite3_close(g_conn.db);
    g_conn = Connection{};
  }
  g_handles.clear();
  ForgetHandles();
}

}  // namespace ce
