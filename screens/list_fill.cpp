// The list family's fill and its record matching: filters, search prefix, stable NameCompare
// order, and the records that a row or the listed rows stand for. Every fill reads its store
// in one pass and keeps every record that passes; there is no fixed number of rows.
#include "screens/list_fill.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/name_compare.h"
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

struct Listed {
  std::wstring sortText;
  ListRow row;
};

}  // namespace

bool RecordPassesFilters(const ModuleScreenParams& module, const RecordValues& record) {
  for (const ListFilter& filter : module.filters) {
    const std::wstring* text = ActiveFilterText(module, filter);
    if (text != nullptr && RecordProperty(record, filter.comparedProperty) != *text) return false;
  }
  return PassesDateFilter(module.dateFilter, record);
}

bool KeyMatchesSearch(const std::wstring& key, const std::wstring& search) {
  if (key.size() < search.size()) return false;
  return NameCompare(std::wstring_view(key).substr(0, search.size()), search) == 0;
}

std::vector<ListRow> FillModuleRows(const ModuleScreenParams& module, bool bySearch) {
  const std::wstring search = bySearch && module.searchText ? *module.searchText : std::wstring();
  std::vector<Listed> listed;
  StorePass(module.storeName, [&](ObjectId, RecordValues& record) {
    if (!RecordPassesFilters(module, record)) return PassAction::Keep;
    if (!search.empty() && !KeyMatchesSearch(RecordProperty(record, module.keyProperty), search))
      return PassAction::Keep;
    Listed entry;
    entry.sortText = RecordProperty(record, module.sortProperty);
    for (const ListColumn& column : module.columns)
      entry.row.cells.push_back(RecordProperty(record, column.property));
    entry.row.number = RecordProperty(record, 1);
    listed.push_back(std::move(entry));
    return PassAction::Keep;
  });
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return NameCompare(a.sortText, b.sortText) < 0;
  });
  std::vector<ListRow> rows;
  rows.reserve(listed.size());
  if (module.rowKeyArray) module.rowKeyArray->clear();
  if (module.rowNumberArray) module.rowNumberArray->clear();
  for (Listed& entry : listed) {
    if (module.rowKeyArray) module.rowKeyArray->push_back(std::move(entry.sortText));
    if (module.rowNumberArray) module.rowNumberArray->push_back(entry.row.number);
    rows.push_back(std::move(entry.row));
  }
  ListRowCount = static_cast<int>(rows.size());
  return rows;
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
