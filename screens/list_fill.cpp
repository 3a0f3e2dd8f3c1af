// The list family's fill and its record matching: filters, search prefix, stable NameCompare
// order, and the records that a row or the listed rows stand for. A fill reads its store in one
// pass and keeps every record that passes the filters; there is no fixed number of rows.
#include "screens/list_fill.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/name_compare.h"
#include "platform/objectstore.h"
#include "store/records.h"

namespace qv {

int ListRowCount = 0;

namespace {

// True while a filter's remembered choice is its first one, "All". The choice is told by its
// position, never by its text: a record may itself be named "All", and choosing that name lists
// its records.
bool ChoosesAll(const ListFilter& filter) { return filter.index == nullptr || *filter.index == 0; }

// The text that a filter's remembered choice compares with, or nullptr when it lets all pass.
const std::wstring* ActiveFilterText(const ModuleScreenParams& module, const ListFilter& filter) {
  if (filter.text == nullptr || ChoosesAll(filter)) return nullptr;
  if (filter.kind == FilterKind::DependentNames && filter.parentFilter >= 0) {
    const ListFilter& parent = module.filters[static_cast<std::size_t>(filter.parentFilter)];
    if (ChoosesAll(parent)) return nullptr;
  }
  return filter.text;
}

bool PassesDateFilter(const DateFilter& date, const RecordValues& record) {
  if (date.modeControlId == 0 || date.mode == nullptr) return true;
  if (*date.mode == 1) return RecordProperty(record, date.monthProperty) == *date.monthText;
  if (*date.mode == 2) return RecordProperty(record, date.dateProperty) == *date.dateText;
  return true;
}

// The properties that a fill reads: those its filters compare, the search key, the sort
// property, the columns and the RecordNumber.
std::vector<int> ListedProperties(const ModuleScreenParams& module) {
  std::vector<int> properties{1, module.keyProperty, module.sortProperty,
                              module.dateFilter.monthProperty, module.dateFilter.dateProperty};
  for (const ListFilter& filter : module.filters) properties.push_back(filter.comparedProperty);
  for (const ListColumn& column : module.columns) properties.push_back(column.property);
  return properties;
}

// What decides which records pass the filters besides the store: each filter's text, or none
// while it lets all pass, then the date filter's mode and the text it compares.
using FilterTexts = std::vector<std::optional<std::wstring>>;
FilterTexts FilterState(const ModuleScreenParams& module) {
  FilterTexts state;
  for (const ListFilter& filter : module.filters) {
    const std::wstring* text = ActiveFilterText(module, filter);
    state.push_back(text ? std::optional<std::wstring>(*text) : std::nullopt);
  }
  const DateFilter& date = module.dateFilter;
  if (date.modeControlId != 0 && date.mode != nullptr) {
    state.push_back(std::to_wstring(*date.mode));
    if (*date.mode == 1) state.push_back(*date.monthText);
    if (*date.mode == 2) state.push_back(*date.dateText);
  }
  return state;
}

}  // namespace

// Builds the rows of a pass over a module's store while it is read: for each record that passes
// the filters its sort key (folded once) and its texts, in store order; once the store is read,
// the rows are copied in list order into the rows kept. One builder serves every fill and keeps
// its buffers, so that a refill of many rows finds its memory ready.
class ListedTexts {
 public:
  void Start(const ModuleScreenParams& module) {
    module_ = &module;
    SetLayout(module, stored_);
    stored_.texts_.Clear();
    stored_.rows_.clear();
    keys_.Clear();
  }

  void Add(const RecordValues& record) {
    const std::wstring& sortText = RecordProperty(record, module_->sortProperty);
    keys_.Add(sortText);
    RowTexts& texts = stored_.texts_;
    RowSpan row = texts.NewRow();
    for (const ListColumn& column : module_->columns) texts.Add(row, RecordProperty(record, column.property));
    texts.Add(row, RecordProperty(record, 1));
    // The fields past the RecordNumber, in order: the sort text, then the key text.
    if (stored_.sortField_ > stored_.numberField_) texts.Add(row, sortText);
    if (stored_.keyField_ > stored_.numberField_ && stored_.keyField_ != stored_.sortField_)
      texts.Add(row, RecordProperty(record, module_->keyProperty));
    stored_.rows_.push_back(row);
  }

  // Puts the rows into `rows` (whose buffers are reused) in list order.
  void Sort(ListRows& rows) {
    StartLike(stored_, rows);
    rows.texts_.CopyInOrder(stored_.texts_, stored_.rows_, keys_.Order(), rows.rows_);
  }

  // The rows of `all` whose key matches `search` (every row when it is empty), in their order.
  static void Select(const ListRows& all, std::wstring_view search, ListRows& rows) {
    StartLike(all, rows);
    for (std::size_t row = 0; row < all.size(); ++row)
      if (search.empty() || KeyMatchesSearch(all.KeyText(row), search)) CopyRow(all, row, rows);
  }

  // Frees the buffers.
  void Forget() { *this = ListedTexts(); }

 private:
  static void SetLayout(const ModuleScreenParams& module, ListRows& rows) {
    const std::size_t columns = module.columns.size();
    auto fieldOf = [&](int property, std::size_t otherwise) {
      for (std::size_t column = 0; column < columns; ++column)
        if (module.columns[column].property == property) return column;
      return otherwise;
    };
    rows.numberField_ = columns;
    rows.sortField_ = fieldOf(module.sortProperty, columns + 1);
    const std::size_t next = std::max(columns, rows.sortField_) + 1;
    rows.keyField_ = module.keyProperty == module.sortProperty ? rows.sortField_
                                                               : fieldOf(module.keyProperty, next);
  }

  // Empties `rows` (keeping its buffers) and gives it the layout of `like`.
  static void StartLike(const ListRows& like, ListRows& rows) {
    rows.numberField_ = like.numberField_;
    rows.sortField_ = like.sortField_;
    rows.keyField_ = like.keyField_;
    rows.texts_.Clear();
    rows.rows_.clear();
  }

  // Adds row `row` of `from` at the end of `to`, which has its layout.
  static void CopyRow(const ListRows& from, std::size_t row, ListRows& to) {
    to.rows_.push_back(to.texts_.Copy(from.texts_, from.rows_[row]));
  }

  const ModuleScreenParams* module_ = nullptr;
  ListRows stored_;  // the rows in store order
  NameKeys keys_;    // the rows' sort keys, in store order
};

namespace {

ListedTexts Listed;

// The rows of the last pass that read its whole store, with what they depend on: while the
// module, its filters and the change count of the object store stay the same, a pass would find
// exactly these rows again. Only this program writes its store file, and every write it makes
// moves the change count.
struct PassedRows {
  bool kept = false;
  const ModuleScreenParams* module = nullptr;
  std::uint64_t changes = 0;
  FilterTexts filters;
  ListRows rows;  // every record that passed the filters, in list order
};
PassedRows Passed;

// Makes Passed hold the module's rows as its filters and its store stand now.
void PassModuleStore(const ModuleScreenParams& module) {
  const FilterTexts filters = FilterState(module);
  if (Passed.kept && Passed.module == &module && Passed.changes == ce::ObjectStoreChangeCount() &&
      Passed.filters == filters)
    return;
  Listed.Start(module);
  auto list = [&](ObjectId, const RecordValues& record) {
    if (RecordPassesFilters(module, record)) Listed.Add(record);
    return PassAction::Keep;
  };
  // A list shows what can be read: a damaged record hides none of the records after it.
  const bool whole =
      StoreReadPass(module.storeName, ListedProperties(module), list, AtDamagedRecord::PassOver);
  Listed.Sort(Passed.rows);
  // A pass that could not read its whole store lists what it read, and is not kept: a read that
  // failed may not fail again (the file was held, or could not be opened), so the next fill
  // reads the store again and tells again whether it read it whole.
  Passed.kept = whole;
  Passed.module = &module;
  Passed.changes = ce::ObjectStoreChangeCount();  // a pass that only reads leaves it as it was
  Passed.filters = filters;
}

// Puts one text of every row into a row table. The table keeps its strings from fill to fill, so
// that a refill of as many rows reuses them.
void SetRowTable(std::vector<std::wstring>& table, const ListRows& rows,
                 std::wstring_view (ListRows::*text)(std::size_t) const) {
  table.resize(rows.size());
  for (std::size_t at = 0; at < rows.size(); ++at) table[at] = (rows.*text)(at);
}

}  // namespace

bool RecordPassesFilters(const ModuleScreenParams& module, const RecordValues& record) {
  for (const ListFilter& filter : module.filters) {
    const std::wstring* text = ActiveFilterText(module, filter);
    if (text != nullptr && RecordProperty(record, filter.comparedProperty) != *text) return false;
  }
  return PassesDateFilter(module.dateFilter, record);
}

bool KeyMatchesSearch(std::wstring_view key, std::wstring_view search) {
  if (key.size() < search.size()) return false;
  return NameCompare(key.substr(0, search.size()), search) == 0;
}

void FillModuleRows(const ModuleScreenParams& module, bool bySearch, ListRows& rows) {
  const std::wstring search = bySearch && module.searchText ? *module.searchText : std::wstring();
  PassModuleStore(module);
  ListedTexts::Select(Passed.rows, search, rows);
  if (module.rowKeyArray) SetRowTable(*module.rowKeyArray, rows, &ListRows::SortText);
  if (module.rowNumberArray) SetRowTable(*module.rowNumberArray, rows, &ListRows::Number);
  ListRowCount = static_cast<int>(rows.size());
}

ListRows FillModuleRows(const ModuleScreenParams& module, bool bySearch) {
  ListRows rows;
  FillModuleRows(module, bySearch, rows);
  return rows;
}

bool LastFillReadWhole() { return Passed.kept; }

void ForgetListedRows() {
  Listed.Forget();
  Passed = PassedRows();
}

std::vector<RecordValues> FindModuleRecord(const ModuleScreenParams& module, const std::wstring& key,
                                           const std::wstring& number) {
  std::vector<RecordValues> found;
  IdentityReadPass(module.storeName, module.keyProperty, key, number,
                   [&](const RecordValues& record) { found.push_back(record); });
  return found;
}

std::vector<RecordValues> ListedModuleRecords(const ModuleScreenParams& module) {
  std::vector<RecordValues> out;
  if (!module.rowKeyArray || !module.rowNumberArray) return out;
  // One pass groups the records by their (sort text, number) pair, in store order; each row
  // then takes its group, which is what a pass per row would find.
  std::map<std::pair<std::wstring, std::wstring>, std::vector<RecordValues>> byRow;
  for (std::size_t i = 0; i < module.rowKeyArray->size(); ++i)
    byRow.try_emplace({(*module.rowKeyArray)[i], (*module.rowNumberArray)[i]});
  StoreReadPass(
      module.storeName,
      [&](ObjectId, const RecordValues& record) {
        auto it = byRow.find({RecordProperty(record, module.sortProperty), RecordProperty(record, 1)});
        if (it != byRow.end()) it->second.push_back(record);
        return PassAction::Keep;
      },
      AtDamagedRecord::PassOver);
  for (std::size_t i = 0; i < module.rowKeyArray->size(); ++i) {
    const auto& group = byRow[{(*module.rowKeyArray)[i], (*module.rowNumberArray)[i]}];
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

}  // namespace qv
