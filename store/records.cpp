// Numbering new records and matching a record's identity, each one pass over a store.
#include "store/records.h"

#include "core/record_number.h"

namespace qv {

const std::wstring& RecordProperty(const RecordValues& values, int n) {
  static const std::wstring kNone;
  return n >= 1 && static_cast<std::size_t>(n) <= values.size() ? values[n - 1] : kNone;
}

std::wstring NextRecordNumber(const std::wstring& store) {
  std::wstring highest = L"0";
  bool read = StorePass(store, [&](ObjectId, RecordValues& values) {
    const std::wstring& number = RecordProperty(values, 1);
    if (CompareRecordNumbers(number, highest) > 0) highest = RecordNumberDigits(number);
    return PassAction::Keep;
  });
  return read ? NextRecordNumberText(highest) : std::wstring();
}

bool IdentityPass(const std::wstring& store, int keyProperty, const std::wstring& key,
                  const std::wstring& number,
                  const std::function<PassAction(ObjectId id, RecordValues& values)>& visit) {
  return StorePassWhere(store, 1, number, [&](ObjectId id, RecordValues& values) {
    if (RecordProperty(values, keyProperty) != key || RecordProperty(values, 1) != number)
      return PassAction::Keep;
    return visit(id, values);
  });
}

}  // namespace qv
