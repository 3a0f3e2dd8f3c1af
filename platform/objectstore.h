// The object store: named databases of records, each record an ordered list of wide-text
// properties 1..N. All databases live in one SQLite file, quorvel.db, in the device folder.
//
// Order: a database returns its records in the order they were added; rewriting a record keeps
// its place. A handle reads each record at most once: a record rewritten during a pass is not
// met again, deleting the record just read goes on with the next, and records added after the
// handle's first read are not part of its pass. Every read returns an owned copy.
//
// Durability: outside a transaction each write is committed (WAL, synchronous) when the call
// returns, so another process opening the same file sees it. Inside a transaction the writes
// become durable together at the outermost commit.
//
// Failures: a database that does not exist opens as nothing, and a pass ends after its last
// record; neither is a failure. A store file that cannot be opened or read, a failed read, a
// record that cannot be decoded, or a pass that meets fewer or more records than its database
// counts is one, and ObjectStoreReadFailed tells it apart. A stored character that is no
// Unicode scalar value reads as U+FFFD, as every write stores it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace ce {

using CeRecordProps = std::vector<std::wstring>;  // property n is element n-1

// The bounds of a record, well above any record the program makes: the most properties (its
// colour scheme has 49) and the longest property, in characters (no form field takes more
// than 500, so a restore of any backup the program wrote fits 32 times over). A write past
// either fails, and a stored record past either is damaged, so that no read of a damaged record
// can take time or memory by the million.
inline constexpr std::size_t kMostRecordProperties = 256;
inline constexpr std::size_t kLongestProperty = 16384;
using CePropertySet = std::vector<bool>;          // property n is wanted when element n-1 is true

// Creates a database named `name` of the given type. Returns its object id, or 0 when a database
// of that name exists already (left untouched) or the store cannot be written.
CEOID CeCreateDatabase(LPCWSTR name, DWORD type);

// Opens the database by name (when `name` is null or empty, by the id in *oid) for reading each
// record in turn. Writes the database's id into *oid when oid is not null. Returns nullptr when
// the database does not exist or the store cannot be opened.
HANDLE CeOpenDatabase(CEOID* oid, LPCWSTR name);

// Reads the next record of the pass into `props`; returns its object id, 0 after the last one
// or when the record could not be read (then every later read of the handle returns 0 too,
// unless CeSkipDamagedRecord lets the pass go on).
CEOID CeReadRecordProps(HANDLE db, CeRecordProps& props);

// As CeReadRecordProps, but decodes only the properties that `wanted` names: every other
// property is read as empty text (the record keeps its number of properties). A record that
// cannot be decoded whole is still a failed read. Such a record is not the stored one: it must
// never be written back.
CEOID CeReadRecordPropsOf(HANDLE db, const CePropertySet& wanted, CeRecordProps& props);

// As CeReadRecordProps, but passes over every record whose property `property` (1-based; a
// property the record lacks is empty) is not exactly `text`, without decoding it.
CEOID CeReadRecordPropsWhere(HANDLE db, int property, std::wstring_view text, CeRecordProps& props);

// After a read of `db` failed: when it failed at one record that lies in its place in the
// database but cannot be decoded (its stored value is damaged), the pass goes past it, the next
// read returning the record after it, and TRUE is returned; the pass still counts that record
// as met, so one that goes on to its end is not a failed read (ObjectStoreReadFailed): the
// caller keeps that it passed over a record. FALSE when the read failed otherwise (the store file could not be read there, a record
// out of its place, more or fewer records than the database counts): the pass stays failed.
BOOL CeSkipDamagedRecord(HANDLE db);

// After CeOpenDatabase returned nullptr or a read returned 0: true when the store file could
// not be opened or read (a damaged, locked or unreadable file, a failed read, a record that
// cannot be decoded, a database that holds other records than it counts); false when the
// database does not exist or the pass met every record it holds.
bool ObjectStoreReadFailed();

// With oid 0 adds a record at the end of the database; otherwise replaces every property of the
// record `oid` of this database, which keeps its place. Returns the record's id, 0 on failure.
CEOID CeWriteRecordProps(HANDLE db, CEOID oid, const CeRecordProps& props);

// Deletes the record `oid` of this database. FALSE when there is no such record or it failed.
BOOL CeDeleteRecord(HANDLE db, CEOID oid);

// Deletes every record of this database without reading them, so that a store holding a record
// that cannot be decoded can still be emptied. FALSE when the delete failed.
BOOL CeDeleteAllRecords(HANDLE db);

// Closes a database handle. FALSE for any other handle, a closed one or nullptr.
BOOL CloseHandle(HANDLE handle);

// Transactions group writes so that they land together or not at all. They nest: only the
// outermost commit makes the writes durable, and a rollback at any depth undoes the whole group
// (the outermost commit then reports failure). Every begin opens a level, which a commit or a
// rollback must end, even when the begin failed (another program holds the file, or the file
// cannot be opened): then it returns false, and until the outermost level ends every write
// fails without touching the file and the commit reports failure. A write that fails inside a
// group, or a group that SQLite ends after a failure, likewise lets no later write of the
// group run: no write ever lands outside the group its caller began.
bool BeginObjectStoreTransaction();
bool CommitObjectStoreTransaction();   // false when the group was rolled back or failed
void RollbackObjectStoreTransaction();

// After a read, write, begin or commit failed: true when it failed because another program held
// the store file for longer than a statement waits for it.
bool ObjectStoreBusy();

// The store file's path, as text.
std::wstring ObjectStorePath();

// Removes the temporary files that a rebuild, backup or export killed part-way left in the device
// folder and in the folder of the store file behind its links. A file that a writer is still
// writing is never touched.
void SweepObjectStoreLeftovers();

// The files that make up the store file as SQLite keeps it, as paths in the file system's own
// bytes: the file its links lead to, and beside it its rollback journal, its log and the log's
// index, whether they exist or not.
std::vector<std::string> ObjectStoreFiles();

// Opens the store file afresh (closing it first when it is open), creating a new one where
// nothing is there to lose (no file, an empty one, or one page with no tables, as a first start
// leaves it that ended before it made its tables), and makes sure that it can be read and
// written. Everything is read as one state of the file, under SQLite's locks, whatever another
// program writes meanwhile: its header, its size against the page count the header gives
// (unless its log still holds writes), its schema (exactly the program's own tables, index and
// triggers), the databases' names (text, valid UTF-8, no NUL) and their index, the first and last
// record of every database against its record count and last number, the count of every
// database that the opening counts anew against the whole file, every record of the databases
// that `readWhole` names; then that a write can begin. The whole opening waits up to five
// seconds for another program that holds the file. "" when it can; otherwise why not, as a
// clause in plain words (e.g. "the file is read-only"). Every check that can refuse comes before
// anything may change the file or make one beside it: a file refused here is left exactly as it
// was, its log and the log's index too (except where SQLite must first roll back a journal to
// read the file at all), and only a file that passed is set up for writing. What a crash leaves
// beside a whole file (a log cut anywhere, an index stale, zeroed or gone) is no damage: the file
// opens with every committed record.
std::wstring ObjectStoreProblem(const std::vector<std::wstring>& readWhole = {});

// A number that moves on with every record or database written, added or deleted (even when
// the write is later rolled back), with every rollback and failed write, with every opening and
// closing of the file, and never comes back to an earlier value: while it stays the same, every
// read finds what it found before.
std::uint64_t ObjectStoreChangeCount();

// Closes the database file; open handles become dead. Its log is taken into it first, as far as
// no reader of another program still needs what it holds, and SQLite removes the log and its
// index when no other program has the file open. The next call reopens it in the device folder
// of that moment, so tests can point XDG_DATA_HOME elsewhere in between.
void CloseObjectStore();

// New databases, built in a file of their own and then copied whole into the store file in
// place of everything it holds: the way to replace databases without writing into the
// b-trees of a file that may be damaged. While they are built the file in use is neither
// held nor written, and can still be read. The copy is one write of the store file, under
// SQLite's locks: every connection to the file, another program's included, sees either all
// the old databases or all the new ones. The store file then holds only the databases started
// or copied into the new file. One rebuild at a time, outside any transaction.
//
// Begins the new file, empty, in the folder of the store file (of the file its links lead to),
// once the leftovers of killed writers are swept (SweepObjectStoreLeftovers). False when the
// store file cannot be opened or the new file cannot be made.
bool BeginObjectStoreRebuild();
// Starts the database `name` in the new file, empty; the records added next go to it. False
// when it is there already or the write failed.
bool RebuildStartDatabase(LPCWSTR name, DWORD type);
// Adds a record at the end of the database last started. False when the write failed.
bool RebuildAddRecord(const CeRecordProps& props);
// Copies the database `name` of the file in use into the new file: its type and every record,
// in order, read whole. A database the file in use lacks stays absent; that is no failure. False
// when the database could not be read whole (ObjectStoreReadFailed then tells) or not written:
// then the new file holds nothing of it, not even the database.
bool RebuildCopyDatabase(LPCWSTR name);
// Copies the new file into the store file, in place of what it held, and drops it. True once
// the store file holds the new databases, durably. False when anything failed, another program
// that held the store file for writing longer than a write waits included (ObjectStoreBusy then
// tells): the store file holds what it held. Either way the store file is closed; the next
// call opens it.
bool CommitObjectStoreRebuild();
// Drops the new file; the store file is unchanged. Nothing when none is begun.
void AbandonObjectStoreRebuild();

namespace detail {

// For tests: what a statement does when another program holds the store file. `wait` is asked
// each time, with the number of tries so far, whether to try again (at once); when it says no,
// the statement fails as one does after the usual wait. An empty one restores that wait: up to
// five seconds.
void SetObjectStoreBusyWait(std::function<bool(int tries)> wait);

}  // namespace detail

}  // namespace ce
