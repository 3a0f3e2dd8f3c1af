// New databases built in a file of their own, then copied whole into the store file. The file
// in use may be damaged in places that a start does not look at: emptying a database there
// deletes only the rows SQLite can still reach and writes into the damaged b-tree. So the
// databases are built afresh in a temporary file beside it, the ones carried over read whole
// from the file in use, and the finished file is copied into the store file page by page by
// SQLite's online backup, on the store's own connection. The copy never reads the old b-trees;
// it writes every page of the store file in one transaction of its log, under SQLite's locks,
// so every connection to the file, this program's or another's, sees either the old databases
// or the new ones, and another program that has the file open goes on with it as with any
// SQLite file. No file ever takes the store file's place.
//
// The new file is one transaction from its empty start, its journal kept in memory, and never
// synced: it is only the copy's source, and the copy's commit into the log is what makes the
// new databases durable. Records go in with their final rowids and no triggers; each
// database's count and last number are set when it ends, and the triggers that keep them come
// last.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/utf8.h"
#include "platform/objectstore.h"
#include "platform/objectstore_internal.h"
#include "platform/replacing_file.h"

namespace ce {

namespace {

namespace fs = std::filesystem;
using detail::PrepareKept;
using RowId = sqlite3_int64;

constexpr const char* kBuildSettings =
    "PRAGMA journal_mode=MEMORY;"
    "PRAGMA synchronous=OFF;"
    "PRAGMA cache_size=-16384;";

struct Rebuild {
  // The new file, under a temporary name beside the store file; it is never renamed, and goes
  // with the rebuild. Its name is one that a later sweep takes away, should a crash leave it.
  ReplacingFile file;
  sqlite3* db = nullptr;
  sqlite3_stmt* addDatabase = nullptr;
  sqlite3_stmt* addRecord = nullptr;
  sqlite3_stmt* setCount = nullptr;
  RowId database = 0;  // the database that records go to; 0 when none is started
  RowId number = 0;    // the number of the last record added to it
  bool failed = false;  // a write failed: nothing more is written, and it cannot be committed
};

std::unique_ptr<Rebuild> g_rebuild;

bool Run(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Steps a bound write statement to its end and resets it; true when it completed.
bool Step(sqlite3_stmt* s) {
  const bool done = sqlite3_step(s) == SQLITE_DONE;
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return done;
}

// Opens the new file (empty as ReplacingFile made it) and begins its one transaction. Its pages
// have the store file's size: a store file in WAL mode takes a copy of no other size.
bool OpenNewFile(Rebuild& r, int pageSize) {
  const std::string path = r.file.TemporaryPath();
  if (sqlite3_open_v2(path.c_str(), &r.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
    return false;
  const std::string pageSetting = "PRAGMA page_size=" + std::to_string(pageSize) + ";";
  return Run(r.db, pageSetting.c_str()) && Run(r.db, kBuildSettings) && Run(r.db, "BEGIN") &&
         Run(r.db, detail::kStoreTables) &&
         PrepareKept(r.db, "INSERT INTO stores(name, type, record_count, last_number) VALUES(?1, ?2, 0, 0)",
                 &r.addDatabase) &&
         PrepareKept(r.db, "INSERT INTO records(oid, store, props) VALUES(?1, ?2, ?3)", &r.addRecord) &&
         PrepareKept(r.db, "UPDATE stores SET record_count=?2, last_number=?2 WHERE id=?1", &r.setCount);
}

// Closes the new file's connection; a transaction still open is dropped with it.
bool CloseNewFile(Rebuild& r) {
  for (sqlite3_stmt* s : {r.addDatabase, r.addRecord, r.setCount}) sqlite3_finalize(s);
  r.addDatabase = r.addRecord = r.setCount = nullptr;
  const bool closed = sqlite3_close(r.db) == SQLITE_OK;
  r.db = nullptr;
  return closed;
}

// The rebuild, while nothing has failed.
Rebuild* Live() { return g_rebuild && !g_rebuild->failed ? g_rebuild.get() : nullptr; }

// Notes how a write into the new file went: a failure ends the rebuild's writes.
bool Written(Rebuild& r, bool done) {
  if (!done) r.failed = true;
  return done;
}

// Ends the database that records went to: it counts what was added.
bool EndDatabase(Rebuild& r) {
  if (r.database == 0) return true;
  sqlite3_bind_int64(r.setCount, 1, r.database);
  sqlite3_bind_int64(r.setCount, 2, r.number);
  r.database = 0;
  return Step(r.setCount);
}

bool StartDatabase(Rebuild& r, LPCWSTR name, DWORD type) {
  if (!EndDatabase(r)) return false;
  const std::string utf8 = qv::Utf8FromWide(name);
  sqlite3_bind_text(r.addDatabase, 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(r.addDatabase, 2, type);
  if (!Step(r.addDatabase)) return false;
  r.database = sqlite3_last_insert_rowid(r.db);
  r.number = 0;
  return true;
}

bool AddRecord(Rebuild& r, const CeRecordProps& props) {
  if (r.database == 0 || r.number >= detail::kLastRecordNumber || !detail::RecordFits(props)) return false;
  const std::string blob = detail::EncodeRecord(props);
  sqlite3_bind_int64(r.addRecord, 1, detail::RowOf(r.database, r.number + 1));
  sqlite3_bind_int64(r.addRecord, 2, r.database);
  sqlite3_bind_blob(r.addRecord, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
  if (!Step(r.addRecord)) return false;
  ++r.number;
  return true;
}

// Copies the records of `source` into the database last started; `read` tells whether every
// record was read.
bool CopyRecords(Rebuild& r, HANDLE source, bool& read) {
  CeRecordProps props;
  while (CeReadRecordProps(source, props)) {
    if (!AddRecord(r, props)) return false;
  }
  read = !ObjectStoreReadFailed();
  return true;
}

// Makes the new file whole: the last database counted, the triggers, the commit.
bool Finish(Rebuild& r) {
  return !r.failed && EndDatabase(r) && Run(r.db, detail::kCountTriggers) && Run(r.db, "COMMIT");
}

}  // namespace

bool BeginObjectStoreRebuild() {
  AbandonObjectStoreRebuild();
  // What a restore killed part-way left would stand in the way of this one on a full disk.
  SweepObjectStoreLeftovers();
  const fs::path target = detail::StoreFileBehindLinks();
  const int pageSize = detail::StorePageSize();  // opens the store file
  if (pageSize <= 0) return false;
  auto r = std::make_unique<Rebuild>();
  if (!r->file.Open(target.string()) || !OpenNewFile(*r, pageSize)) {
    CloseNewFile(*r);
    return false;
  }
  g_rebuild = std::move(r);
  return true;
}

bool RebuildStartDatabase(LPCWSTR name, DWORD type) {
  Rebuild* r = Live();
  return r && name && *name && Written(*r, StartDatabase(*r, name, type));
}

bool RebuildAddRecord(const CeRecordProps& props) {
  Rebuild* r = Live();
  return r && Written(*r, AddRecord(*r, props));
}

bool RebuildCopyDatabase(LPCWSTR name) {
  Rebuild* r = Live();
  if (!r || !name || !*name) return false;
  CEOID oid = 0;
  HANDLE source = CeOpenDatabase(&oid, name);
  if (!source) return !ObjectStoreReadFailed();  // a database the file in use lacks stays absent
  DWORD type = 0;
  bool read = detail::DatabaseType(oid, type);
  bool written = Run(r->db, "SAVEPOINT carried");
  if (written && read) written = StartDatabase(*r, name, type) && CopyRecords(*r, source, read);
  CloseHandle(source);
  if (written && read) written = EndDatabase(*r);
  if (!(written && read)) {
    r->database = 0;
    written = Run(r->db, "ROLLBACK TO carried") && written;
  }
  Written(*r, Run(r->db, "RELEASE carried") && written);
  return written && read;
}

bool CommitObjectStoreRebuild() {
  std::unique_ptr<Rebuild> r = std::move(g_rebuild);
  if (!r) return false;
  // The new file's cache is let go before the copy, which reads each of its pages once: the
  // store's connection fills a cache of its own as it writes them.
  const bool copied = Finish(*r) && Run(r->db, "PRAGMA cache_size=0") && detail::CopyIntoStoreFile(r->db);
  CloseNewFile(*r);
  r.reset();  // the new file goes before the log is taken into the store file, which may need its room
  // Handles opened before the copy name databases of the old file: they end here, and the
  // close takes the log in.
  CloseObjectStore();
  return copied;
}

void AbandonObjectStoreRebuild() {
  std::unique_ptr<Rebuild> r = std::move(g_rebuild);
  if (r) CloseNewFile(*r);
}

}  // namespace ce
