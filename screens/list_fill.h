// The window-free heart of the list family: which records of a module pass its remembered
// filters and search text, in which order they are listed, and which records an action on a
// row or on the listed rows acts on.
#pragma once
#include <string>
#include <vector>

#include "screens/module_params.h"

namespace qv {

// The shared list state: the number of entries of the last fill (one per row).
extern int ListRowCount;

// One listed row: the texts of the visible columns, then the hidden RecordNumber.
struct ListRow {
  std::vector<std::wstring> cells;
  std::wstring number;
};

// True when the record passes every filter of the module whose remembered choice is not its
// first, "All" (and the date filter of the dated lists), compared exactly with the remembered
// filter texts.
bool RecordPassesFilters(const ModuleScreenParams& module, const RecordValues& record);

// True when the first L characters of the record's key equal the search text (length L) by
// NameCompare; a key shorter than the search text never passes.
bool KeyMatchesSearch(const std::wstring& key, const std::wstring& search);

// One pass over the module's store: the records that pass the filters and, when `bySearch`,
// the remembered search text, sorted ascending by their sort property with NameCompare (equal
// texts keep their store order). Writes the module's row tables and ListRowCount.
std::vector<ListRow> FillModuleRows(const ModuleScreenParams& module, bool bySearch);

// Every record of the module's store whose key property equals `key` and whose property 1
// equals `number`, both exactly, in store order.
std::vector<RecordValues> FindModuleRecord(const ModuleScreenParams& module, const std::wstring& key,
                                           const std::wstring& number);

// The records of the listed rows, in list order: for each entry of the row tables every record
// whose sort property and property 1 equal the entry, in store order.
std::vector<RecordValues> ListedModuleRecords(const ModuleScreenParams& module);

}  // namespace qv
