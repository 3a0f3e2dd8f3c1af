// The store layer: every read and write of a record store goes through these calls.
// A store is a named object-store database of records; a record is N wide-text properties,
// numbered 1..N, always read whole and written whole. A store is opened for one operation
// and closed at its end. A store that does not exist, or cannot be opened, reads as empty.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace qv {

using RecordValues = std::vector<std::wstring>;  // property n is element n-1
using StoreHandle = ce::HANDLE;                  // nullptr: the store could not be opened
using ObjectId = ce::CEOID;                      // valid only inside the pass that read it

// Creates the store when it does not exist yet; true when this call created it.
bool CreateStore(const std::wstring& name);
// Opens the store for one operation; a missing store gives a handle that reads nothing.
StoreHandle OpenStore(const std::wstring& name);
// Reads the next record in store order into `values` (an owned copy); false after the last.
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
// False when a rewrite or delete failed (the pass still visits the remaining records).
bool StorePass(const std::wstring& name,
               const std::function<PassAction(ObjectId id, RecordValues& values)>& visit);
// As StorePass, but visits only the records whose property `property` is exactly `text` (a
// property the record lacks is empty); the others are passed over without being decoded.
bool StorePassWhere(const std::wstring& name, int property, const std::wstring& text,
                    const std::function<PassAction(ObjectId id, RecordValues& values)>& visit);
// Deletes every record of the store. False when a delete failed.
bool EmptyStore(const std::wstring& name);
// Every record of the store, in store order.
std::vector<RecordValues> ReadAllRecords(const std::wstring& name);

// Groups writes so that they land together or not at all. Transactions nest: only the
// outermost commit makes the writes durable, and a rollback anywhere undoes the whole group.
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
