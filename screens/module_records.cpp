// Save, Delete and Clear on a module's store, each a group of writes with its cascades.
#include "screens/module_records.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/name_compare.h"
#include "core/record_number.h"
#include "store/links.h"
#include "store/records.h"

namespace qv {

namespace {

// The delete cascade for every key at once: one pass per holder instead of one per key and
// holder. A holder that equals any of the keys gets the UnlinkValue, which is what running the
// cascade key after key leaves, since every key writes the same value.
bool DeleteCascadeForEach(LinkedName named, const std::vector<std::wstring>& keys) {
  const std::unordered_set<std::wstring> names(keys.begin(), keys.end());
  bool ok = true;
  for (const NameLink& link : Links(named).remove) {
    ok = ok && StorePass(link.store, [&](ObjectId, RecordValues& values) {
      if (names.count(RecordProperty(values, link.property)) == 0) return PassAction::Keep;
      if (link.conditionProperty != 0 &&
          RecordProperty(values, link.conditionProperty) != (link.conditionText ? link.conditionText : L""))
        return PassAction::Keep;
      if (link.deleteOnUnlink) return PassAction::Delete;
      values.resize(std::max<std::size_t>(values.size(), static_cast<std::size_t>(link.property)));
      values[static_cast<std::size_t>(link.property) - 1] = link.unlinkValue;
      if (link.alsoUnlinkProperty > 0 && static_cast<std::size_t>(link.alsoUnlinkProperty) <= values.size())
        values[static_cast<std::size_t>(link.alsoUnlinkProperty) - 1] = link.unlinkValue;
      return PassAction::Rewrite;
    });
  }
  return ok;
}

}  // namespace

bool IsBlankKey(const std::wstring& text) {
  return text.find_first_not_of(L' ') == std::wstring::npos;
}

KeyCheck CheckModuleKey(const ModuleScreenParams& module, const std::wstring& key, int mode) {
  // A record that already holds a reserved name (a restore may bring one) keeps it through an
  // edit; a new key, or a changed one, may not take it.
  const bool keyChanged = mode != 1 || module.selectedKey == nullptr || key != *module.selectedKey;
  if (module.refuseReservedNames && keyChanged && IsReservedName(key)) return KeyCheck::NotValid;
  if (module.duplicateMessage == nullptr) return KeyCheck::Accepted;
  if (mode == 1 && module.selectedKey && NameCompare(key, *module.selectedKey) == 0)
    return KeyCheck::Accepted;
  bool duplicate = false;
  bool read = StorePass(module.storeName, [&](ObjectId, RecordValues& values) {
    if (NameCompare(RecordProperty(values, module.keyProperty), key) != 0) return PassAction::Keep;
    duplicate = true;
    return PassAction::Stop;
  });
  if (duplicate) return KeyCheck::Duplicate;
  return read ? KeyCheck::Accepted : KeyCheck::Unreadable;
}

bool SaveModuleRecord(const ModuleScreenParams& module, RecordValues record, int mode) {
  record.resize(static_cast<std::size_t>(module.propertyCount));
  StoreTransaction group;
  if (mode != 1) {
    record[0] = NextRecordNumber(module.storeName);
    if (record[0].empty()) return false;
    StoreHandle store = OpenStore(module.storeName);
    bool written = store != nullptr && WriteNewRecord(store, record);
    CloseStore(store);
    if (!written || !group.Commit()) return false;
    SetNumberCounter(module, record[0]);
    return true;
  }
  const std::wstring oldKey = *module.selectedKey;
  bool rewritten = false;
  bool ok = IdentityPass(module.storeName, module.keyProperty, oldKey, *module.selectedNumber,
                         [&](ObjectId, RecordValues& values) {
                           const std::wstring number = RecordProperty(values, 1);
                           values = record;
                           values[0] = number;
                           rewritten = true;
                           return PassAction::Rewrite;
                         });
  const std::wstring& newKey = RecordProperty(record, module.keyProperty);
  if (ok && rewritten && module.linkedName && newKey != oldKey)
    ok = RenameCascade(*module.linkedName, oldKey, newKey);
  if (!ok || !group.Commit()) return false;
  SetNumberCounter(module, L"0");
  return true;
}

void SetNumberCounter(const ModuleScreenParams& module, const std::wstring& number) {
  if (module.numberCounter == nullptr) return;
  const std::uint64_t value = RecordNumberValue(number);
  *module.numberCounter = static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
}

bool DeleteModuleRecord(const ModuleScreenParams& module) {
  StoreTransaction group;
  bool deleted = false;
  bool ok = IdentityPass(module.storeName, module.keyProperty, *module.selectedKey,
                         *module.selectedNumber, [&](ObjectId, RecordValues&) {
                           deleted = true;
                           return PassAction::Delete;
                         });
  if (ok && deleted && module.linkedName) ok = DeleteCascade(*module.linkedName, *module.selectedKey);
  return ok && group.Commit();
}

bool ClearModuleRecords(const ModuleScreenParams& module) {
  std::vector<std::wstring> keys;
  StoreTransaction group;
  bool ok = StorePass(module.storeName, [&](ObjectId, RecordValues& values) {
    keys.push_back(RecordProperty(values, module.keyProperty));
    return PassAction::Delete;
  });
  if (ok && module.linkedName) ok = DeleteCascadeForEach(*module.linkedName, keys);
  if (module.deletedKeys) *module.deletedKeys = keys;
  return ok && group.Commit();
}

bool StoreHasRecords(const std::wstring& store) {
  bool any = false;
  const bool read = StoreReadPass(store, [&](ObjectId, const RecordValues&) {
    any = true;
    return PassAction::Stop;
  });
  // A store whose first read failed holds records that could not be read, not none: its list
  // shows those that can be read and says that some could not be.
  return any || !read;
}

}  // namespace qv
