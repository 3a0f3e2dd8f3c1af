// The object store over SQLite: one connection per process to quorvel.db in the device folder.
//
// Tables: stores(id, name, type) and records(oid, store, props). A record's oid is its rowid,
// handed out in increasing order and never reused, so "oid order within a store" is insertion
// order, and an update that keeps the oid keeps the record's place. The N properties of a record
// are one blob: per property a LEB128 byte length followed by its UTF-8 text.
//
// A handle reads its pass in chunks of increasing size with one prepared statement, resetting it
// after each chunk so that no statement stays active while the caller writes (an active statement
// would hold every autocommit write open until the pass ends). Writes through any handle patch
// the read-ahead of every open handle on the same database, so a pass never hands out stale
// values, and each handle only moves forward by oid, so no record is met twice.
#include "platform/objectstore.h"

#include <emmintrin.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/device_folder.h"

namespace ce {

namespace {

using RowId = sqlite3_int64;

// ---- property blob -------------------------------------------------------------------------

// Writes the UTF-8 bytes of one character at `out`; returns how many (1 to 4). Characters that
// are no Unicode scalar value become U+FFFD.
std::size_t EncodeUtf8(wchar_t wc, char* out) {
  auto c = static_cast<std::uint32_t>(wc);
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

// Writes the UTF-8 text of `text` at `out` (room for 4 bytes per character); returns its length.
std::size_t EncodeText(std::wstring_view text, char* out) {
  char* w = out;
  for (wchar_t c : text) w += EncodeUtf8(c, w);
  return static_cast<std::size_t>(w - out);
}

std::string ToUtf8(std::wstring_view text) {
  std::string out(text.size() * 4, '\0');
  out.resize(EncodeText(text, out.data()));
  return out;
}

// Decodes UTF-8 bytes [p, end) into `out`, reusing its storage; malformed sequences become
// U+FFFD. The text is decoded into a scratch buffer first (a text never has more characters
// than bytes), since growing the string itself would first fill it character by character.
void DecodeUtf8(const unsigned char* p, const unsigned char* end, std::wstring& out) {
  static std::vector<wchar_t> scratch;
  if (scratch.size() < static_cast<std::size_t>(end - p)) scratch.resize(end - p);
  wchar_t* const start = scratch.data();
  wchar_t* w = start;
  while (p < end) {
    // Runs of ASCII, the common case, sixteen bytes at a time.
    while (end - p >= 16) {
      __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(bytes)) break;
      __m128i zero = _mm_setzero_si128();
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
    if (p == end) break;
    unsigned char b = *p++;
    if (b < 0x80) {
      *w++ = static_cast<wchar_t>(b);
      continue;
    }
    int extra = (b >= 0xF0 && b < 0xF8) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
    if (extra < 0 || end - p < extra) {
      *w++ = L'\uFFFD';
      continue;
    }
    std::uint32_t c = b & (0x3F >> extra);
    bool ok = true;
    for (int i = 0; i < extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (p[i] & 0x3F);
    }
    if (!ok) {
      *w++ = L'\uFFFD';
      continue;
    }
    p += extra;
    *w++ = static_cast<wchar_t>(c > 0x10FFFF ? 0xFFFD : c);
  }
  out.assign(start, static_cast<std::size_t>(w - start));
}

// Per property: its UTF-8 byte length as LEB128, then the bytes. The text is written first,
// after room for the longest length prefix, and moved down when the prefix is shorter.
std::string EncodeProps(const CeRecordProps& props) {
  constexpr std::size_t kPrefixRoom = 10;
  std::size_t room = 0;
  for (const std::wstring& value : props) room += kPrefixRoom + 4 * value.size();
  std::string blob(room, '\0');
  char* w = blob.data();
  for (const std::wstring& value : props) {
    std::size_t n = EncodeText(value, w + kPrefixRoom);
    char prefix[kPrefixRoom];
    std::size_t prefixLength = 0;
    std::size_t rest = n;
    do {
      auto byte = static_cast<unsigned char>(rest & 0x7F);
      rest >>= 7;
      prefix[prefixLength++] = static_cast<char>(rest ? (byte | 0x80) : byte);
    } while (rest);
    std::memmove(w + prefixLength, w + kPrefixRoom, n);
    std::memcpy(w, prefix, prefixLength);
    w += prefixLength + n;
  }
  blob.resize(static_cast<std::size_t>(w - blob.data()));
  return blob;
}

// Decodes a property blob into `props`, reusing the caller's strings. A truncated blob yields
// the properties that are whole; the rest is dropped.
void DecodeProps(const unsigned char* p, std::size_t size, CeRecordProps& props) {
  const unsigned char* end = p + size;
  std::size_t count = 0;
  while (p < end) {
    std::size_t n = 0;
    int shift = 0;
    unsigned char byte = 0;
    do {
      if (p == end || shift > 56) {
        props.resize(count);
        return;
      }
      byte = *p++;
      n |= std::size_t(byte & 0x7F) << shift;
      shift += 7;
    } while (byte & 0x80);
    if (static_cast<std::size_t>(end - p) < n) break;
    if (props.size() <= count) props.emplace_back();
    DecodeUtf8(p, p + n, props[count++]);
    p += n;
  }
  props.resize(count);
}

// ---- connection ----------------------------------------------------------------------------

struct Statements {
  sqlite3_stmt* findStore = nullptr;
  sqlite3_stmt* storeById = nullptr;
  sqlite3_stmt* createStore = nullptr;
  sqlite3_stmt* lastOid = nullptr;
  sqlite3_stmt* chunk = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* remove = nullptr;
};

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "PRAGMA cache_size=-16384;"
    "CREATE TABLE IF NOT EXISTS stores("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, type INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records("
    "  oid INTEGER PRIMARY KEY AUTOINCREMENT, store INTEGER NOT NULL, props BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS records_by_store ON records(store);";

// One record read ahead by a handle, still encoded: its blob lies in the handle's arena.
// Blobs are compact and stay in the cache, and decoding at hand-out reuses the caller's strings.
struct AheadRecord {
  RowId oid;
  std::size_t offset;
  std::size_t size;
};

// The state of one open database handle.
struct OpenDatabase {
  RowId store = 0;
  RowId lastRead = 0;  // oid of the last record handed out; the pass only moves past it
  RowId bound = -1;    // highest oid of the pass, fixed at the first read; -1 before it
  int chunkSize = 16;
  std::deque<AheadRecord> ahead;  // fetched, not yet handed out; ascending oid
  std::string arena;              // the blobs of `ahead`; emptied when a chunk is fetched
};

struct Connection {
  sqlite3* db = nullptr;
  Statements st;
  int depth = 0;        // nesting depth of the open transaction
  bool doomed = false;  // an inner rollback happened: the outermost commit rolls back
};

Connection g_conn;
std::unordered_map<std::uintptr_t, OpenDatabase> g_handles;
std::uintptr_t g_nextHandle = 0x0DB00000;  // database handles have their own range, never reused

void FinalizeAll(Statements& st) {
  for (sqlite3_stmt* s : {st.findStore, st.storeById, st.createStore, st.lastOid, st.chunk,
                          st.insert, st.update, st.remove})
    sqlite3_finalize(s);
  st = Statements{};
}

bool Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
  return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

bool PrepareAll(sqlite3* db, Statements& st) {
  return Prepare(db, "SELECT id FROM stores WHERE name=?1", &st.findStore) &&
         Prepare(db, "SELECT id FROM stores WHERE id=?1", &st.storeById) &&
         Prepare(db, "INSERT INTO stores(name, type) VALUES(?1, ?2) ON CONFLICT(name) DO NOTHING",
                 &st.createStore) &&
         Prepare(db, "SELECT max(oid) FROM records WHERE store=?1", &st.lastOid) &&
         Prepare(db,
                 "SELECT oid, props FROM records WHERE store=?1 AND oid>?2 AND oid<=?3 "
                 "ORDER BY oid LIMIT ?4",
                 &st.chunk) &&
         Prepare(db, "INSERT INTO records(store, props) VALUES(?1, ?2)", &st.insert) &&
         Prepare(db, "UPDATE records SET props=?3 WHERE oid=?1 AND store=?2", &st.update) &&
         Prepare(db, "DELETE FROM records WHERE oid=?1 AND store=?2", &st.remove);
}

// The connection, opened on first use; nullptr when the file cannot be opened.
Connection* Conn() {
  if (g_conn.db) return &g_conn;
  std::string path = (DeviceFolder() / "quorvel.db").string();
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);
  Statements st;
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK || !PrepareAll(db, st)) {
    FinalizeAll(st);
    sqlite3_close(db);
    return nullptr;
  }
  g_conn.db = db;
  g_conn.st = st;
  g_conn.depth = 0;
  g_conn.doomed = false;
  return &g_conn;
}

// Steps a bound write statement to its end and resets it; true when it completed.
bool RunWrite(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc == SQLITE_DONE;
}

// Runs a one-row, one-column query; `found` tells whether a non-null value came back.
RowId QueryId(sqlite3_stmt* s, bool& found) {
  found = false;
  RowId id = 0;
  if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
    id = sqlite3_column_int64(s, 0);
    found = true;
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return id;
}

bool FindStoreByName(Connection& c, std::wstring_view name, RowId& store) {
  std::string utf8 = ToUtf8(name);
  sqlite3_bind_text(c.st.findStore, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  bool found = false;
  store = QueryId(c.st.findStore, found);
  return found;
}

bool FindStoreById(Connection& c, RowId id) {
  sqlite3_bind_int64(c.st.storeById, 1, id);
  bool found = false;
  QueryId(c.st.storeById, found);
  return found;
}

OpenDatabase* FindHandle(HANDLE h) {
  auto it = g_handles.find(reinterpret_cast<std::uintptr_t>(h));
  return it == g_handles.end() ? nullptr : &it->second;
}

// Fetches the next chunk of the pass into the handle's read-ahead.
void FetchChunk(Connection& c, OpenDatabase& h) {
  sqlite3_stmt* s = c.st.chunk;
  sqlite3_bind_int64(s, 1, h.store);
  sqlite3_bind_int64(s, 2, h.lastRead);
  sqlite3_bind_int64(s, 3, h.bound);
  sqlite3_bind_int(s, 4, h.chunkSize);
  h.arena.clear();
  while (sqlite3_step(s) == SQLITE_ROW) {
    auto* blob = static_cast<const char*>(sqlite3_column_blob(s, 1));
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
    h.ahead.push_back({sqlite3_column_int64(s, 0), h.arena.size(), size});
    if (size) h.arena.append(blob, size);
  }
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  h.chunkSize = std::min(h.chunkSize * 4, 1024);
}

// Keeps every handle's read-ahead in step with a write to record `oid` of `store`:
// a rewrite replaces the copy, a delete (blob == nullptr) drops it.
void PatchReadAhead(RowId store, RowId oid, const std::string* blob) {
  for (auto& [number, h] : g_handles) {
    if (h.store != store) continue;
    auto it = std::lower_bound(h.ahead.begin(), h.ahead.end(), oid,
                               [](const AheadRecord& r, RowId id) { return r.oid < id; });
    if (it == h.ahead.end() || it->oid != oid) continue;
    if (blob) {
      *it = {oid, h.arena.size(), blob->size()};
      h.arena += *blob;
    } else {
      h.ahead.erase(it);
    }
  }
}

// After a rollback the read-ahead may hold values that were undone: read them again.
void DropReadAhead() {
  for (auto& [number, h] : g_handles) h.ahead.clear();
}

bool Exec(Connection& c, const char* sql) {
  return sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void RollbackOutermost(Connection& c) {
  Exec(c, "ROLLBACK");
  c.depth = 0;
  c.doomed = false;
  DropReadAhead();
}

}  // namespace

CEOID CeCreateDatabase(LPCWSTR name, DWORD type) {
  Connection* c = Conn();
  if (!c || !name || !*name) return 0;
  std::string utf8 = ToUtf8(name);
  sqlite3_stmt* s = c->st.createStore;
  sqlite3_bind_text(s, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, type);
  if (!RunWrite(s) || sqlite3_changes(c->db) != 1) return 0;
  return static_cast<CEOID>(sqlite3_last_insert_rowid(c->db));
}

HANDLE CeOpenDatabase(CEOID* oid, LPCWSTR name) {
  Connection* c = Conn();
  if (!c) return nullptr;
  RowId store = 0;
  if (name && *name) {
    if (!FindStoreByName(*c, name, store)) return nullptr;
  } else {
    if (!oid || *oid == 0 || !FindStoreById(*c, *oid)) return nullptr;
    store = *oid;
  }
  if (oid) *oid = static_cast<CEOID>(store);
  std::uintptr_t number = g_nextHandle++;
  g_handles[number].store = store;
  return reinterpret_cast<HANDLE>(number);
}

CEOID CeReadRecordProps(HANDLE db, CeRecordProps& props) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  if (!c) return 0;
  if (h->bound < 0) {
    sqlite3_bind_int64(c->st.lastOid, 1, h->store);
    bool found = false;
    h->bound = QueryId(c->st.lastOid, found);
  }
  if (h->ahead.empty() && h->lastRead < h->bound) FetchChunk(*c, *h);
  if (h->ahead.empty()) {
    h->lastRead = std::max(h->lastRead, h->bound);
    return 0;
  }
  AheadRecord& next = h->ahead.front();
  h->lastRead = next.oid;
  DecodeProps(reinterpret_cast<const unsigned char*>(h->arena.data()) + next.offset, next.size,
              props);
  h->ahead.pop_front();
  return static_cast<CEOID>(h->lastRead);
}

CEOID CeWriteRecordProps(HANDLE db, CEOID oid, const CeRecordProps& props) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  if (!c) return 0;
  std::string blob = EncodeProps(props);
  sqlite3_stmt* s = oid == 0 ? c->st.insert : c->st.update;
  if (oid == 0) {
    sqlite3_bind_int64(s, 1, h->store);
    sqlite3_bind_blob(s, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
  } else {
    sqlite3_bind_int64(s, 1, oid);
    sqlite3_bind_int64(s, 2, h->store);
    sqlite3_bind_blob(s, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
  }
  if (!RunWrite(s) || sqlite3_changes(c->db) != 1) return 0;
  if (oid == 0) return static_cast<CEOID>(sqlite3_last_insert_rowid(c->db));
  PatchReadAhead(h->store, oid, &blob);
  return oid;
}

BOOL CeDeleteRecord(HANDLE db, CEOID oid) {
  OpenDatabase* h = FindHandle(db);
  Connection* c = h ? Conn() : nullptr;
  if (!c || oid == 0) return FALSE;
  sqlite3_bind_int64(c->st.remove, 1, oid);
  sqlite3_bind_int64(c->st.remove, 2, h->store);
  if (!RunWrite(c->st.remove) || sqlite3_changes(c->db) != 1) return FALSE;
  PatchReadAhead(h->store, oid, nullptr);
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  return g_handles.erase(reinterpret_cast<std::uintptr_t>(handle)) ? TRUE : FALSE;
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

void CloseObjectStore() {
  g_handles.clear();
  if (!g_conn.db) return;
  if (g_conn.depth > 0) Exec(g_conn, "ROLLBACK");
  FinalizeAll(g_conn.st);
  sqlite3_close(g_conn.db);
  g_conn = Connection{};
}

}  // namespace ce
