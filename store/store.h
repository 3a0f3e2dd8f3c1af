// The store layer: every read and write of a record store goes through these calls.
// A store is a named object-store database of records; a record is N wide-text properties,
// numbered 1..N, always read whole and written whole. A store is opened for one operation
// and closed at its end. A store that does not exist reads as empty; a store file that cannot
// be opened or read makes every pass report failure.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace ce {
class ReplacingFile;
}

namespace qv {

using RecordValues = std::vector<std::wstring>;  // property n is element n-1
using StoreHandle = ce::HANDLE;                  // nullptr: the store could not be opened
using ObjectId = ce::CEOID;                      // valid only inside the pass that read it

// Creates the store when it does not exist yet; true when this call created it.
bool CreateStore(const std::wstring& name);
// Opens the store for one operation; a missing store gives a handle that reads nothing.
StoreHandle OpenStore(const std::wstring& name);
// Reads the next record in store order into `values` (an owned copy); false after the last,
// or when the record could not be read.
bool ReadNextRecord(StoreHandle store, ObjectId& id, RecordValues& values);
// Adds a record at the end of the store order. False when the write failed.
bool WriteNewRecord(StoreHandle store, const RecordValues& values);
// Replaces every property of the record just read; it keeps its place in the store order.
bool RewriteRecord(StoreHandle store, ObjectId id, const RecordValues& values);
// Deletes the record just read; the pass goes on with the next one.
bool DeleteRecord(StoreHandle store, ObjectId id);
void CloseStore(StoreHandle store);

// What a pass does with the record it has just read.
enum class PassAction { Keep, Rewrite, Delete, Stop };
// Visits every record of a store in store order. The visitor may change `values` and return
// Rewrite to write them back whole, Delete to delete the record, or Stop to end the pass.
// False when a rewrite or delete failed (the pass still visits the remaining records, and
// none of its writes land), and when the store could not be read: the store file cannot be
// opened, a read failed part-way, a record cannot be decoded, or the pass met fewer or more
// records than the store counts. Such a pass ends at the failure and its writes are taken
// back. A store that does not exist is no failure: it reads as empty.
bool StorePass(const std::wstring& name,
               const std::function<PassAction(ObjectId id, RecordValues& values)>& visit);
// As StorePass, but visits only the records whose property `property` is exactly `text` (a
// property the record lacks is empty); the others are passed over without being decoded.
bool StorePassWhere(const std::wstring& name, int property, const std::wstring& text,
                    const std::function<PassAction(ObjectId id, RecordValues& values)>& visit);
// What a pass that only reads does at a record that lies in its place in the store but cannot
// be decoded (its stored value is no record's blob, is cut short, or is past the bounds of a
// record). Every other pass, and every reader that needs the whole store, ends there: a backup,
// a check before a Save. A reader that shows what can be read may pass over it and go on with
// the record after it; its pass still reports failure at its end, having visited every record
// it could read. Damage that a pass cannot go past ends it either way: the store file cannot be
// read there (a damaged page), a record lies out of its place, or the store holds fewer or more
// records than it counts.
enum class AtDamagedRecord { EndThePass, PassOver };

// A pass that only reads, and reads only the properties it names (1-based; any order, numbers
// past a record's end read as empty): every other property of `values` is empty text, though
// the record keeps its number of properties. Such a record is not the stored one, so it can never
// be written back: the visitor sees it read-only and may only Keep or Stop; a Rewrite or Delete
// writes nothing, ends the pass and makes it report failure. Otherwise as StorePass: false when
// the store could not be read whole, which includes a pass that passed over a damaged record
// (even one that then stopped).
bool StoreReadPass(const std::wstring& name, const std::vector<int>& properties,
                   const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                   AtDamagedRecord atDamaged = AtDamagedRecord::EndThePass);
// As above, with every record read whole.
bool StoreReadPass(const std::wstring& name,
                   const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                   AtDamagedRecord atDamaged = AtDamagedRecord::EndThePass);
// As above, visiting only the records whose property `property` is exactly `text`, as
// StorePassWhere does.
bool StoreReadPassWhere(const std::wstring& name, int property, const std::wstring& text,
                        const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                        AtDamagedRecord atDamaged = AtDamagedRecord::EndThePass);
// Deletes every record of the store without decoding them, so a damaged record cannot stop it.
// False when the delete failed or the store file could not be opened.
bool EmptyStore(const std::wstring& name);
// Every record of the store, in store order; false when the store could not be read whole.
bool ReadAllRecords(const std::wstring& name, std::vector<RecordValues>& records);
// As above, for callers that take what could be read.
std::vector<RecordValues> ReadAllRecords(const std::wstring& name);

// The path of the file that holds every store, as text.
std::wstring StoreFilePath();
// Opens the store file (making a new one when there is none) and makes sure it can be read
// and written, the master password store read whole. "" when it can; otherwise why not, as a
// clause in plain words ("the file is read-only"), with the file left exactly as it was.
std::wstring StoreFileProblem();
// True when `file`, opened to replace a file, would replace the file that holds every store or
// one of the files SQLite keeps beside it, under whatever name or link it was reached.
bool ReplacesStoreFile(const ce::ReplacingFile& file);
// Closes the file that holds every store, leaving nothing open beside it; the next store call
// opens it again.
void CloseStoreFile();
// Removes the temporary files that a restore, backup or export killed part-way left in the
// device folder and in the folder of the file that holds every store (behind its links). A file
// that a writer is still writing is never touched.
void SweepLeftoverFiles();
// After a write or a group failed: true when another program held the store file.
bool StoreFileInUse();

// New stores, built in a file of their own beside the store file and then copied into it whole
// in one write, so that stores are replaced without a write into the b-trees of a file that may
// be damaged. Another program that has the store file open sees either every old store or every
// new one, and goes on with the file as with any other. While the new stores are built the
// file in use is neither held nor written, and can still be read. The store file then holds
// only the stores started or carried into the new file. Dropped, the store file unchanged,
// unless Commit succeeds. Not inside a StoreTransaction.
class StoreFileRebuild {
 public:
  StoreFileRebuild();
  ~StoreFileRebuild();
  // False when the file in use cannot be opened, or the new file cannot be made.
  bool Begun() const { return begun_; }
  // The records added next go to this store of the new file, which starts empty.
  bool StartStore(const std::wstring& name);
  // Adds a record at the end of the store last started. False when the write failed.
  bool AddRecord(const RecordValues& values);
  // Carries the store over from the file in use: every record, in order, read whole. A store
  // the file in use lacks stays absent. False when it could not be read whole (the new file
  // then holds nothing of it, and the rebuild may go on) or a write failed.
  bool CarryStore(const std::wstring& name);
  // Copies the new stores into the store file: true once it holds them, durably. False when
  // anything failed, another program that held the file for writing longer than a write waits
  // included (StoreFileInUse then tells): the store file holds what it held. The store file is
  // closed either way.
  bool Commit();
  StoreFileRebuild(const StoreFileRebuild&) = delete;
  StoreFileRebuild& operator=(const StoreFileRebuild&) = delete;

 private:
  bool begun_ = false;
  bool done_ = false;
};

// Groups writes so that they land together or not at all. Transactions nest: only the
// outermost commit makes the writes durable, and a rollback anywhere undoes the whole group.
// A group that cannot begin (another program holds the store file) writes nothing: every
// write inside it fails and Commit reports failure.
class StoreTransaction {
 public:
  StoreTransaction();
  ~StoreTransaction();  // rolls back unless Commit succeeded
  bool Commit();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

 private:
  bool done_ = false;
};

}  // namespace qv
