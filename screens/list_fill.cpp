// The list family's fill and its record matching: filters, search prefix, stable NameCompare
// order, and the records that a row or the listed rows stand for. A fill reads its store in one
// pass and keeps every record that passes the filters; there is no fixed number of rows.
#include "screens/list_fill.h"

#include <algorithm>
#include <cstdint>
#include <map>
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

void AppendText(std::wstring& to, std::wstring_view text) {
  to.push_back(static_cast<wchar_t>(text.size()));
  to.append(text);
}

// What decides which records pass the filters besides the store: each filter's text, or none
// while it lets all pass, and the date filter's mode with the text it compares.
std::wstring FilterState(const ModuleScreenParams& module) {
  std::wstring state;
  for (const ListFilter& filter : module.filters) {
    const std::wstring* text = ActiveFilterText(module, filter);
    state.push_back(text ? L'1' : L'0');
    if (text) AppendText(state, *text);
  }
  const DateFilter& date = module.dateFilter;
  if (date.modeControlId != 0 && date.mode != nullptr) {
    state.push_back(static_cast<wchar_t>(L'0' + *date.mode));
    if (*date.mode == 1) AppendText(state, *date.monthText);
    if (*date.mode == 2) AppendText(state, *date.dateText);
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
    stored_.texts_.clear();
    stored_.starts_.assign(1, 0);
    keys_.Clear();
  }

  void Add(const RecordValues& record) {
    const std::wstring& sortText = RecordProperty(record, module_->sortProperty);
    keys_.Add(sortText);
    for (const ListColumn& column : module_->columns)
      Append(RecordProperty(record, column.property));
    Append(RecordProperty(record, 1));
    // The fields past the RecordNumber, in order: the sort text, then the key text.
    if (stored_.sortField_ > stored_.numberField_) Append(sortText);
    if (stored_.keyField_ > stored_.numberField_ && stored_.keyField_ != stored_.sortField_)
      Append(RecordProperty(record, module_->keyProperty));
  }

  // Puts the rows into `rows` (whose buffers are reused) in list order.
  void Sort(ListRows& rows) {
    const std::vector<std::size_t>& order = keys_.Order();
    StartLike(stored_, rows);
    rows.texts_.reserve(stored_.texts_.size());
    rows.starts_.reserve(stored_.starts_.size());
    // The rows are read in an order unlike the one they lie in: each is asked for from memory
    // a few rows ahead of its copy, so that the copies seldom wait for it.
    constexpr std::size_t kAhead = 8;
    const std::size_t fields = stored_.fieldsPerRow_;
    for (std::size_t at = 0; at < order.size(); ++at) {
      if (at + 2 * kAhead < order.size())
        __builtin_prefetch(&stored_.starts_[order[at + 2 * kAhead] * fields]);
      if (at + kAhead < order.size())
        __builtin_prefetch(&stored_.texts_[stored_.starts_[order[at + kAhead] * fields]]);
      CopyRow(stored_, order[at], rows);
    }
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
    rows.fieldsPerRow_ = std::max({columns + 1, rows.sortField_ + 1, rows.keyField_ + 1});
  }

  // Empties `rows` (keeping its buffers) and gives it the layout of `like`.
  static void StartLike(const ListRows& like, ListRows& rows) {
    rows.fieldsPerRow_ = like.fieldsPerRow_;
    rows.numberField_ = like.numberField_;
    rows.sortField_ = like.sortField_;
    rows.keyField_ = like.keyField_;
    rows.texts_.clear();
    rows.starts_.assign(1, 0);
  }

  // Adds row `row` of `from` at the end of `to`, which has its layout.
  static void CopyRow(const ListRows& from, std::size_t row, ListRows& to) {
    const std::size_t fields = from.fieldsPerRow_;
    const std::size_t first = row * fields;
    const std::size_t begin = from.starts_[first];
    const std::size_t shift = to.texts_.size() - begin;
    to.texts_.append(from.texts_, begin, from.starts_[first + fields] - begin);
    for (std::size_t at = first + 1; at <= first + fields; ++at)
      to.starts_.push_back(from.starts_[at] + shift);
  }

  void Append(std::wstring_view text) {
    stored_.texts_.append(text);
    stored_.texts_.push_back(L'\0');
    stored_.starts_.push_back(stored_.texts_.size());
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
  std::wstring filters;
  ListRows rows;  // every record that passed the filters, in list order
};
PassedRows Passed;

// Makes Passed hold the module's rows as its filters and its store stand now.
void PassModuleStore(const ModuleScreenParams& module) {
  const std::wstring filters = FilterState(module);
  if (Passed.kept && Passed.module == &module && Passed.changes == ce::ObjectStoreChangeCount() &&
      Passed.filters == filters)
    return;
  Listed.Start(module);
  auto list = [&](ObjectId, const RecordValues& record) {
    if (RecordPassesFilters(module, record)) Listed.Add(record);
    return PassAction::Keep;
  };
  const bool whole = StoreReadPass(module.storeName, ListedProperties(module), list);
  Listed.Sort(Passed.rows);
  // A pass that could not read its whole store lists what it read, and is not kept.
  Passed.kept = whole;
  Passed.module = &module;
  Passed.changes = ce::ObjectStoreChangeCount();  // a pass that only reads leaves it as it was
  Passed.filters = filters;
}

// Puts one text of every row into a row table. The table keeps its strings from fill to fill, so
// that a refill of as many rows reuses them; each string is asked for from memory a few rows
// ahead of its turn, as the strings lie apart.
void SetRowTable(std::vector<std::wstring>& table, const ListRows& rows,
                 std::wstring_view (ListRows::*text)(std::size_t) const) {
  constexpr std::size_t kAhead = 8;
  table.resize(rows.size());
  for (std::size_t at = 0; at < rows.size(); ++at) {
    if (at + kAhead < rows.size()) __builtin_prefetch(table[at + kAhead].data(), 1);
    table[at] = (rows.*text)(at);
  }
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

void ForgetListedRows() {
  Listed.Forget();
  Passed = PassedRows();
}

std::vector<RecordValues> FindModuleRecord(const ModuleScreenParams& module, const std::wstring& key,
                                           const std::wstring& number) {
  std::vector<RecordValues> found;
  IdentityPass(module.storeName, module.keyProperty, key, number, [&](ObjectId, RecordValues& record) {
    found.push_back(record);
    return PassAction::Keep;
  });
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
  StorePass(module.storeName, [&](ObjectId, RecordValues& record) {
    auto it = byRow.find({RecordProperty(record, module.sortProperty), RecordProperty(record, 1)});
    if (it != byRow.end()) it->second.push_back(record);
    return PassAction::Keep;
  });
  for (std::size_t i = 0; i < module.rowKeyArray->size(); ++i) {
    const auto& group = byRow[{(*module.rowKeyArray)[i], (*module.rowNumberArray)[i]}];
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

}  // namespace qv
