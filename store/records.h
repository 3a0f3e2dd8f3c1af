// Record conventions over the stores: the number of a new record and the identity of a record
// (its key text and its RecordNumber text, both matched exactly).
#pragma once
#include <functional>
#include <string>

#include "store/store.h"

namespace qv {

// The RecordNumber text for a new record of the store: 1 + the highest RecordNumber (property 1)
// stored, "1" when the store is empty or missing. Numbers of any length count on without wrap.
// "" when the store could not be read whole, since a number taken from part of it could repeat.
std::wstring NextRecordNumber(const std::wstring& store);

// One pass over the store that hands `visit` every record whose property `keyProperty` equals
// `key` and whose property 1 equals `number`, both exactly (whole text, letter case counts).
// The visitor acts as in StorePass; records of other identities are kept. False when a rewrite
// or delete failed.
bool IdentityPass(const std::wstring& store, int keyProperty, const std::wstring& key,
                  const std::wstring& number,
                  const std::function<PassAction(ObjectId id, RecordValues& values)>& visit);

// As IdentityPass, but it only reads, and passes over a record that cannot be decoded as a list
// does: for the readers that show the records a listed row stands for. False when the store
// could not be read whole.
bool IdentityReadPass(const std::wstring& store, int keyProperty, const std::wstring& key,
                      const std::wstring& number,
                      const std::function<void(const RecordValues& values)>& visit);

// Property n (1-based) of a record as read; "" when the record has fewer properties.
const std::wstring& RecordProperty(const RecordValues& values, int n);

}  // namespace qv
