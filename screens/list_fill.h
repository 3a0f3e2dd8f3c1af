// The window-free heart of the list family: which records of a module pass its remembered
// filters and search text, in which order they are listed, and which records an action on a
// row or on the listed rows acts on.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/row_texts.h"
#include "screens/module_params.h"

namespace qv {

// The shared list state: the number of entries of the last fill (one per row).
extern int ListRowCount;

// The rows of one fill in list order: for each row the texts of the visible columns, then the
// hidden RecordNumber. The texts lie in one buffer (RowTexts), so that a text's data() can be
// handed on as it is.
class ListRows {
 public:
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  std::wstring_view Cell(std::size_t row, std::size_t column) const { return Field(row, column); }
  std::wstring_view Number(std::size_t row) const { return Field(row, numberField_); }
  // The row's text of the module's sort property, which its entry in the row tables holds.
  std::wstring_view SortText(std::size_t row) const { return Field(row, sortField_); }
  // The row's text of the module's key property, which the search text is matched with.
  std::wstring_view KeyText(std::size_t row) const { return Field(row, keyField_); }

 private:
  friend class ListedTexts;
  std::wstring_view Field(std::size_t row, std::size_t field) const { return texts_.Get(rows_[row], field); }

  // A row's fields: the visible columns, the RecordNumber, then the sort text and the key text
  // unless a field before shows the same property.
  std::size_t numberField_ = 0;
  std::size_t sortField_ = 0;
  std::size_t keyField_ = 0;
  RowTexts texts_;             // every field of every row
  std::vector<RowSpan> rows_;  // where each row's fields lie, in list order
};

// True when the record passes every filter of the module whose remembered choice is not its
// first, "All" (and the date filter of the dated lists), compared exactly with the remembered
// filter texts.
bool RecordPassesFilters(const ModuleScreenParams& module, const RecordValues& record);

// True when the first L characters of the record's key equal the search text (length L) by
// NameCompare; a key shorter than the search text never passes.
bool KeyMatchesSearch(std::wstring_view key, std::wstring_view search);

// The records of the module's store that pass the filters and, when `bySearch`, the remembered
// search text, sorted ascending by their sort property with NameCompare (equal texts keep their
// store order). Writes the module's row tables and ListRowCount. One pass over the store reads
// every record that passes the filters and keeps them; a refill of the same module while the
// filters and the stores are as they were then (the object store's change count has not moved)
// takes its rows from those, which are exactly the rows such a pass would find. A record that
// cannot be decoded hides none of the others: the pass goes on past it and lists every record
// it can read (LastFillReadWhole then tells that some could not be).
ListRows FillModuleRows(const ModuleScreenParams& module, bool bySearch);
// As above, into `rows`, whose buffers a refill reuses.
void FillModuleRows(const ModuleScreenParams& module, bool bySearch, ListRows& rows);
// False when the last fill could not read its whole store: its rows are those it could read.
bool LastFillReadWhole();
// Frees what the fills keep from one to the next; the next fill reads its store again.
void ForgetListedRows();

// The records that the rows of a list stand for are read as the list reads them, past any
// record that cannot be decoded, so that every row it shows can be opened and exported; neither
// writes, and a Save or Delete of a row still checks the whole store.

// Every record of the module's store whose key property equals `key` and whose property 1
// equals `number`, both exactly, in store order.
std::vector<RecordValues> FindModuleRecord(const ModuleScreenParams& module, const std::wstring& key,
                                           const std::wstring& number);

// The records of the listed rows, in list order: for each entry of the row tables every record
// whose sort property and property 1 equal the entry, in store order.
std::vector<RecordValues> ListedModuleRecords(const ModuleScreenParams& module);

}  // namespace qv
