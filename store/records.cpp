// Numbering new records and matching a record's identity, each one pass over a store.
#include "store/records.h"

#include "core/record_number.h"

namespace qv {

const std::wstring& RecordProperty(const RecordValues& values, int n) {
  // Static because the function returns a reference, which would dangle if it named a local
  // string.
  static const std::wstring kNone;
  // Testing n >= 1 first keeps zero and negative numbers from indexing before the start: with
  // three values, n = 3 gives values[2], while 0 and 4 give the empty string.
  return n >= 1 && static_cast<std::size_t>(n) <= values.size() ? values[n - 1] : kNone;
}

std::wstring NextRecordNumber(const std::wstring& store) {
  std::wstring highest = L"0";
  bool read = StorePass(store, [&](ObjectId, RecordValues& values) {
    const std::wstring& number = RecordProperty(values, 1);
    // Compared as numbers, not as text: of 9 and 10 the highest is 10, so the next is 11.
    if (CompareRecordNumbers(number, highest) > 0) highest = RecordNumberDigits(number);
    return PassAction::Keep;
  });
  return read ? NextRecordNumberText(highest) : std::wstring();
}

namespace {

// Whether the record has the identity: `key` as its property `keyProperty`, `number` as its
// property 1.
bool HasIdentity(const RecordValues& values, int keyProperty, const std::wstring& key, const std::wstring& number) {
  return RecordProperty(values, keyProperty) == key && RecordProperty(values, 1) == number;
}

}  // namespace

bool IdentityPass(const std::wstring& store, int keyProperty, const std::wstring& key,
                  const std::wstring& number,
                  const std::function<PassAction(ObjectId id, RecordValues& values)>& visit) {
  // The read already selects on the number; the visitor then leaves alone records that share it
  // under another key.
  return StorePassWhere(store, 1, number, [&](ObjectId id, RecordValues& values) {
    return HasIdentity(values, keyProperty, key, number) ? visit(id, values) : PassAction::Keep;
  });
}

bool IdentityReadPass(const std::wstring& store, int keyProperty, const std::wstring& key,
                      const std::wstring& number,
                      const std::function<void(const RecordValues& values)>& visit) {
  return StoreReadPassWhere(
      store, 1, number,
      [&](ObjectId, const RecordValues& values) {
        if (HasIdentity(values, keyProperty, key, number)) visit(values);
        // Keep lets the pass go on after a match, so duplicates of an identity are visited too.
        return PassAction::Keep;
      },
      AtDamagedRecord::PassOver);
}

}  // namespace qv
