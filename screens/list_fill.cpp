// The list family's fill and its record matching: filters, search prefix, stable NameCompare
// order, and the records that a row or the listed rows stand for. Every fill reads its store
// in one pass and keeps every record that passes; there is no fixed number of rows.
#include "screens/list_fill.h"

#include <algorithm>
#include <cstdint>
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

// The texts of one fill's rows in store order, kept in two buffers while the store is read: the
// rows' sort keys (each folded once), and for each row its sort text, its cells and its number,
// one after the other. The rows themselves are made only once sorted, so that a fill makes (and
// the next one frees) each row's strings in list order rather than scattered over the heap.
class ListedTexts {
 public:
  explicit ListedTexts(const ModuleScreenParams& module)
      : module_(module), fieldsPerRow_(module.columns.size() + 2) {}

  void Add(const RecordValues& record) {
    const std::wstring& sortText = RecordProperty(record, module_.sortProperty);
    AppendNameKey(keys_, sortText);
    keyEnds_.push_back(keys_.size());
    Append(sortText);
    for (const ListColumn& column : module_.columns) Append(RecordProperty(record, column.property));
    Append(RecordProperty(record, 1));
  }

  std::size_t Count() const { return keyEnds_.size(); }
  std::wstring_view SortText(std::size_t row) const { return Field(row, 0); }
  std::wstring_view Cell(std::size_t row, std::size_t column) const { return Field(row, 1 + column); }
  std::wstring_view Number(std::size_t row) const { return Field(row, fieldsPerRow_ - 1); }

  // The rows in ascending order of their keys; equal keys keep store order. Each entry carries
  // the start of its key packed into numbers (Lead), so that most comparisons read no key.
  std::vector<std::size_t> SortedOrder() const {
    struct Entry {
      std::uint64_t lead[2];
      std::wstring_view key;
      std::size_t row;
    };
    std::vector<Entry> entries(Count());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::size_t begin = i == 0 ? 0 : keyEnds_[i - 1];
      entries[i].key = std::wstring_view(keys_).substr(begin, keyEnds_[i] - begin);
      entries[i].row = i;
      Lead(entries[i].key, entries[i].lead);
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.lead[0] != b.lead[0]) return a.lead[0] < b.lead[0];
      if (a.lead[1] != b.lead[1]) return a.lead[1] < b.lead[1];
      const int order = CompareNameKeys(a.key, b.key);
      return order != 0 ? order < 0 : a.row < b.row;
    });
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = entries[i].row;
    return order;
  }

 private:
  void Append(std::wstring_view text) {
    fields_.append(text);
    fieldEnds_.push_back(fields_.size());
  }
  std::wstring_view Field(std::size_t row, std::size_t field) const {
    const std::size_t at = row * fieldsPerRow_ + field;
    const std::size_t begin = at == 0 ? 0 : fieldEnds_[at - 1];
    return std::wstring_view(fields_).substr(begin, fieldEnds_[at] - begin);
  }
  // The first eight characters of a key as 16-bit codes, four to a number, so that two leads
  // order as their keys do wherever they differ: a missing character is 0, a character in
  // 0..0xFFFC is its code + 2, and any other is 1 (below 0) or 0xFFFF (above 0xFFFC). Such a
  // character stands for many, so the characters after it are left 0 and keys that agree up to
  // it tie, to be ordered by the whole keys.
  static void Lead(std::wstring_view key, std::uint64_t (&lead)[2]) {
    constexpr long kLastExact = 0xFFFC;
    lead[0] = lead[1] = 0;
    for (std::size_t i = 0; i < 8 && i < key.size(); ++i) {
      const long c = key[i];
      const std::uint64_t code = c < 0 ? 1 : c > kLastExact ? 0xFFFF : static_cast<std::uint64_t>(c + 2);
      lead[i / 4] |= code << (48 - 16 * (i % 4));
      if (c < 0 || c > kLastExact) break;
    }
  }

  const ModuleScreenParams& module_;
  const std::size_t fieldsPerRow_;
  std::wstring keys_;
  std::vector<std::size_t> keyEnds_;  // where each row's key ends in keys_
  std::wstring fields_;
  std::vector<std::size_t> fieldEnds_;  // where each field ends in fields_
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
  ListedTexts listed(module);
  StorePass(module.storeName, [&](ObjectId, RecordValues& record) {
    if (!RecordPassesFilters(module, record)) return PassAction::Keep;
    if (!search.empty() && !KeyMatchesSearch(RecordProperty(record, module.keyProperty), search))
      return PassAction::Keep;
    listed.Add(record);
    return PassAction::Keep;
  });
  const std::vector<std::size_t> order = listed.SortedOrder();
  std::vector<ListRow> rows(order.size());
  // The row tables keep their strings from fill to fill: a refill of as many rows reuses them.
  if (module.rowKeyArray) module.rowKeyArray->resize(order.size());
  if (module.rowNumberArray) module.rowNumberArray->resize(order.size());
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::size_t i = order[at];
    ListRow& row = rows[at];
    row.cells.reserve(module.columns.size());
    for (std::size_t column = 0; column < module.columns.size(); ++column)
      row.cells.emplace_back(listed.Cell(i, column));
    row.number = listed.Number(i);
    if (module.rowKeyArray) (*module.rowKeyArray)[at] = listed.SortText(i);
    if (module.rowNumberArray) (*module.rowNumberArray)[at] = row.number;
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
