// The store side of the list's Delete and Clear and of the form's Save: the checks on a key,
// the numbering of a new record, the rewrite of an edited one, and the cascades that carry a
// rename or a delete into other stores. Each change with its cascades lands whole or not at all.
#pragma once
#include <string>

#include "screens/module_params.h"

namespace qv {

// True when the text is empty or holds only blanks.
bool IsBlankKey(const std::wstring& text);

enum class KeyCheck { Accepted, NotValid, Duplicate, Unreadable };

// The reserved-name and duplicate checks of Save. In edit mode (mode 1) a key equal to the
// selected key by NameCompare is never a duplicate, and a key equal to it exactly is never
// refused as reserved. Unreadable when the store could not be read whole to look for a duplicate.
KeyCheck CheckModuleKey(const ModuleScreenParams& module, const std::wstring& key, int mode);

// Writes the record built by the form. New mode: numbered 1 + the highest stored number and
// added. Edit mode: every record of the selected pair is rewritten in place with these texts
// (keeping its number), then, when one was rewritten and the saved key differs from the selected
// key, the module's rename cascade runs from the whole selected key to the whole saved key,
// leaving the holders that hold a link's UnlinkValue. False when a write failed; then nothing
// changed.
// A module with a number counter keeps in it the number just given to a new record, and 0
// after an edit is saved.
bool SaveModuleRecord(const ModuleScreenParams& module, RecordValues record, int mode);

// Sets the module's number counter, where it keeps one, to the number the text holds (the
// edit load's number).
void SetNumberCounter(const ModuleScreenParams& module, const std::wstring& number);

// Deletes every record of the selected pair, then, when one was deleted, runs the module's
// delete cascade once for the selected key. False when a write failed; then nothing changed.
bool DeleteModuleRecord(const ModuleScreenParams& module);

// Deletes every record of the module's store, collects their keys in store order into the
// module's deleted keys, and runs the delete cascade once per collected key, in that order.
// False when a write failed; then nothing changed.
bool ClearModuleRecords(const ModuleScreenParams& module);

// True when the store holds at least one record, or when it could not be read (a damaged record,
// a store file that cannot be read): such a store is not known to be empty, and its list tells
// what it can read. False for a store that does not exist or holds no record.
bool StoreHasRecords(const std::wstring& store);

}  // namespace qv
