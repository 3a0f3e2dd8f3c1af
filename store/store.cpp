// The store layer over the object store: one store per object-store database, opened by name.
#include "store/store.h"

#include "platform/objectstore.h"
#include "platform/replacing_file.h"
#include "store/catalogue.h"

namespace qv {

namespace {

// Databases are created with type 0 and no sort order: records keep their insertion order.
constexpr ce::DWORD kStoreType = 0;

}  // namespace

bool CreateStore(const std::wstring& name) {
  return ce::CeCreateDatabase(name.c_str(), kStoreType) != 0;
}

StoreHandle OpenStore(const std::wstring& name) {
  ce::CEOID oid = 0;
  return ce::CeOpenDatabase(&oid, name.c_str());
}

bool ReadNextRecord(StoreHandle store, ObjectId& id, RecordValues& values) {
  id = store ? ce::CeReadRecordProps(store, values) : 0;
  if (id == 0) values.clear();
  return id != 0;
}

bool WriteNewRecord(StoreHandle store, const RecordValues& values) {
  return store && ce::CeWriteRecordProps(store, 0, values) != 0;
}

bool RewriteRecord(StoreHandle store, ObjectId id, const RecordValues& values) {
  return store && id != 0 && ce::CeWriteRecordProps(store, id, values) != 0;
}

bool DeleteRecord(StoreHandle store, ObjectId id) {
  return store && ce::CeDeleteRecord(store, id) != 0;
}

void CloseStore(StoreHandle store) {
  if (store) ce::CloseHandle(store);
}

namespace {

// The writes of one pass land together: the group begins with the pass's first write and is
// committed when the pass ends, so a pass that only reads takes no write lock. A pass whose
// group cannot begin writes nothing and ends there; one that could not read its whole store,
// or whose write failed, takes back the writes it made. `read` reads the next record the pass
// visits. Only a pass whose visitor never writes may pass over damaged records; one that passed
// over a record has not read its whole store, even when its visitor then stopped it.
template <class Read>
bool RunPass(const std::wstring& name, Read read,
             const std::function<PassAction(ObjectId id, RecordValues& values)>& visit,
             AtDamagedRecord atDamaged = AtDamagedRecord::EndThePass) {
  StoreHandle store = OpenStore(name);
  if (!store) return !ce::ObjectStoreReadFailed();  // a store that does not exist reads as empty
  bool ok = true;
  bool grouped = false;
  bool stopped = false;
  bool passedOver = false;
  RecordValues values;
  for (;;) {
    const ObjectId id = read(store, values);
    if (id == 0) {
      // The read failed or the pass is at its end; only a failed read at a damaged record that
      // lies in its place can be passed over.
      if (atDamaged == AtDamagedRecord::PassOver && ce::CeSkipDamagedRecord(store)) {
        passedOver = true;
        continue;
      }
      break;
    }
    PassAction action = visit(id, values);
    if (action == PassAction::Stop) {
      stopped = true;
      break;
    }
    if (action == PassAction::Keep) continue;
    if (!grouped) {
      grouped = true;
      if (!ce::BeginObjectStoreTransaction()) {
        ok = false;
        break;
      }
    }
    bool written = action == PassAction::Rewrite ? RewriteRecord(store, id, values)
                                                 : DeleteRecord(store, id);
    ok = ok && written;
  }
  const bool readWhole = !passedOver && (stopped || !ce::ObjectStoreReadFailed());
  CloseStore(store);
  if (grouped && !readWhole) ce::RollbackObjectStoreTransaction();
  if (grouped && readWhole && !ce::CommitObjectStoreTransaction()) ok = false;
  return ok && readWhole;
}

// Reads the next record of the pass whole.
ObjectId ReadWhole(StoreHandle store, RecordValues& values) {
  return ce::CeReadRecordProps(store, values);
}

// Reads the next record of the pass whose property `property` is exactly `text`, whole.
auto ReadWhere(int property, const std::wstring& text) {
  return [property, &text](StoreHandle store, RecordValues& values) {
    return ce::CeReadRecordPropsWhere(store, property, text, values);
  };
}

// A pass that only reads: the visitor sees each record read-only, and a Rewrite or Delete ends
// the pass without writing and makes it report failure. A record read in part is not the stored
// one, and a pass that may pass over damaged records does not check its store.
template <class Read>
bool RunReadPass(const std::wstring& name, Read read,
                 const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                 AtDamagedRecord atDamaged) {
  bool refused = false;
  auto keepOrStop = [&](ObjectId id, RecordValues& values) {
    const PassAction action = visit(id, values);
    if (action == PassAction::Keep || action == PassAction::Stop) return action;
    refused = true;
    return PassAction::Stop;
  };
  const bool ok = RunPass(name, read, keepOrStop, atDamaged);
  return ok && !refused;
}

}  // namespace

bool StorePass(const std::wstring& name,
               const std::function<PassAction(ObjectId id, RecordValues& values)>& visit) {
  return RunPass(name, ReadWhole, visit);
}

bool StorePassWhere(const std::wstring& name, int property, const std::wstring& text,
                    const std::function<PassAction(ObjectId id, RecordValues& values)>& visit) {
  return RunPass(name, ReadWhere(property, text), visit);
}

bool StoreReadPass(const std::wstring& name, const std::vector<int>& properties,
                   const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                   AtDamagedRecord atDamaged) {
  ce::CePropertySet wanted;
  for (int property : properties) {
    if (property < 1) continue;
    if (wanted.size() < static_cast<std::size_t>(property))
      wanted.resize(static_cast<std::size_t>(property));
    wanted[static_cast<std::size_t>(property) - 1] = true;
  }
  auto read = [&](StoreHandle store, RecordValues& values) {
    return ce::CeReadRecordPropsOf(store, wanted, values);
  };
  return RunReadPass(name, read, visit, atDamaged);
}

bool StoreReadPass(const std::wstring& name,
                   const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                   AtDamagedRecord atDamaged) {
  return RunReadPass(name, ReadWhole, visit, atDamaged);
}

bool StoreReadPassWhere(const std::wstring& name, int property, const std::wstring& text,
                        const std::function<PassAction(ObjectId id, const RecordValues& values)>& visit,
                        AtDamagedRecord atDamaged) {
  return RunReadPass(name, ReadWhere(property, text), visit, atDamaged);
}

bool EmptyStore(const std::wstring& name) {
  StoreHandle store = OpenStore(name);
  if (!store) return !ce::ObjectStoreReadFailed();  // a store that does not exist is empty
  bool emptied = ce::CeDeleteAllRecords(store);
  CloseStore(store);
  return emptied;
}

bool ReadAllRecords(const std::wstring& name, std::vector<RecordValues>& records) {
  records.clear();
  return StorePass(name, [&](ObjectId, RecordValues& values) {
    records.push_back(std::move(values));
    return PassAction::Keep;
  });
}

std::vector<RecordValues> ReadAllRecords(const std::wstring& name) {
  std::vector<RecordValues> records;
  ReadAllRecords(name, records);
  return records;
}

std::wstring StoreFilePath() { return ce::ObjectStorePath(); }

// The password store is read whole by the check: whether a master password guards the records
// can be told only from all of it, and a file where it cannot be told is refused untouched.
std::wstring StoreFileProblem() { return ce::ObjectStoreProblem({PasswordStore}); }

bool ReplacesStoreFile(const ce::ReplacingFile& file) {
  for (const std::string& kept : ce::ObjectStoreFiles()) {
    if (file.Replaces(kept)) return true;
  }
  return false;
}

void CloseStoreFile() { ce::CloseObjectStore(); }

void SweepLeftoverFiles() { ce::SweepObjectStoreLeftovers(); }

bool StoreFileInUse() { return ce::ObjectStoreBusy(); }

StoreFileRebuild::StoreFileRebuild() : begun_(ce::BeginObjectStoreRebuild()) {}

StoreFileRebuild::~StoreFileRebuild() {
  if (begun_ && !done_) ce::AbandonObjectStoreRebuild();
}

bool StoreFileRebuild::StartStore(const std::wstring& name) {
  return begun_ && !done_ && ce::RebuildStartDatabase(name.c_str(), kStoreType);
}

bool StoreFileRebuild::AddRecord(const RecordValues& values) {
  return begun_ && !done_ && ce::RebuildAddRecord(values);
}

bool StoreFileRebuild::CarryStore(const std::wstring& name) {
  return begun_ && !done_ && ce::RebuildCopyDatabase(name.c_str());
}

bool StoreFileRebuild::Commit() {
  if (!begun_ || done_) return false;
  done_ = true;
  return ce::CommitObjectStoreRebuild();
}

StoreTransaction::StoreTransaction() { ce::BeginObjectStoreTransaction(); }

StoreTransaction::~StoreTransaction() {
  if (!done_) ce::RollbackObjectStoreTransaction();
}

bool StoreTransaction::Commit() {
  if (done_) return false;
  done_ = true;
  return ce::CommitObjectStoreTransaction();
}

}  // namespace qv
