// Builders of the rows of a module's params table: one FormField per control of the form, and
// the name filter of a list. A module's params file lists its controls with these, so its
// table reads like its dialog templates.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "screens/module_params.h"
#include "store/catalogue.h"

namespace qv::rows {

// The industry ("I") or category ("C") names: property 1 of the Quorvel_IndCat records of that kind.
inline NameSource IndCatNames(const wchar_t* kind) { return {IndCatStore, 1, 2, kind}; }

inline FormField Field(int id, int tab, FieldKind kind, int property = 0, int limit = 0) {
  FormField f;
  f.controlId = id;
  f.tab = tab;
  f.kind = kind;
  f.property = property;
  f.limit = limit;
  return f;
}

// A one-line edit; 50 characters unless the module says otherwise.
inline FormField Edit(int id, int tab, int property, int limit = 50) {
  return Field(id, tab, FieldKind::Text, property, limit);
}
inline FormField LongEdit(int id, int tab, int property, int limit) {
  return Field(id, tab, FieldKind::LongText, property, limit);
}
inline FormField Label(int id, int tab) { return Field(id, tab, FieldKind::Label); }

// A box filled from a fixed list in the list's order, its first item selected unless told
// otherwise; an editable one takes typed text up to `limit` characters.
inline FormField FixedChoice(int id, int tab, FieldKind kind, int property,
                             const std::vector<const wchar_t*>& list, int limit = 0,
                             bool selectFirst = true) {
  FormField f = Field(id, tab, kind, property, limit);
  f.fixedList = &list;
  f.selectFirst = selectFirst;
  return f;
}

// A drop-down list filled from a store, with "Unfiled" first and selected.
inline FormField UnfiledFirstChoice(int id, int tab, int property, const NameSource& source) {
  FormField f = Field(id, tab, FieldKind::Choice, property);
  f.lookup = source;
  f.unfiledFirst = true;
  return f;
}

// A box filled from a store, nothing selected; an editable one also takes typed text, up to
// `limit` characters (0: any length).
inline FormField NamesChoice(int id, int tab, FieldKind kind, int property, const NameSource& source,
                             int limit = 0) {
  FormField f = Field(id, tab, kind, property, limit);
  f.lookup = source;
  return f;
}

// A list filter of one kind, compared with one property; its choice is remembered in the
// module's index and text.
inline ListFilter FilterOn(int id, FilterKind kind, int comparedProperty, int* index, std::wstring* text) {
  ListFilter f;
  f.controlId = id;
  f.kind = kind;
  f.comparedProperty = comparedProperty;
  f.index = index;
  f.text = text;
  return f;
}

// A list filter of "All", "Unfiled" and the source's names.
inline ListFilter NameFilter(int id, const NameSource& source, int comparedProperty, int* index,
                             std::wstring* text) {
  ListFilter f = FilterOn(id, FilterKind::Names, comparedProperty, index, text);
  f.sources = {source};
  return f;
}

// A list filter of "All" and fixed texts in their order.
inline ListFilter FixedFilter(int id, std::vector<const wchar_t*> items, int comparedProperty, int* index,
                              std::wstring* text) {
  ListFilter f = FilterOn(id, FilterKind::Fixed, comparedProperty, index, text);
  f.fixedItems = std::move(items);
  return f;
}

// The source of a dependent filter's names under one choice of its parent.
inline NameSource SourceWhen(const wchar_t* parentChoice, NameSource source) {
  source.whenParent = parentChoice;
  return source;
}

// A list filter of "All", "Unfiled" and the names of the source that the choice of the filter
// at `parentFilter` picks; hidden while the parent shows "All", and compared with its property
// only under a parent choice.
inline ListFilter DependentNameFilter(int id, int parentFilter, std::vector<NameSource> sources,
                                      int comparedProperty, int* index, std::wstring* text) {
  ListFilter f = FilterOn(id, FilterKind::DependentNames, comparedProperty, index, text);
  f.sources = std::move(sources);
  f.parentFilter = parentFilter;
  return f;
}

// The date filter of a dated list: its mode box and two pickers, the month and date properties
// it compares, and the module's remembered mode, texts and list date.
struct DateFilterState {
  int* mode;
  std::wstring* monthText;
  std::wstring* dateText;
  ce::SYSTEMTIME* listDate;
  bool* listDateSet;
};
inline DateFilter DateModeFilter(int modeId, int pickerId, int hiddenPickerId, int monthProperty,
                                 int dateProperty, const DateFilterState& state) {
  DateFilter d;
  d.modeControlId = modeId;
  d.pickerId = pickerId;
  d.hiddenPickerId = hiddenPickerId;
  d.monthProperty = monthProperty;
  d.dateProperty = dateProperty;
  d.mode = state.mode;
  d.monthText = state.monthText;
  d.dateText = state.dateText;
  d.listDate = state.listDate;
  d.listDateSet = state.listDateSet;
  return d;
}

// An editable combo filled from a store, none chosen; typing stops at `limit` characters and
// Save keeps up to `saveLimit` (a loaded text may be longer than what can be typed).
inline FormField EditableLookup(int id, int tab, int property, const NameSource& source, int limit,
                                int saveLimit) {
  FormField f = Field(id, tab, FieldKind::EditableChoice, property, limit);
  f.lookup = source;
  f.saveLimit = saveLimit;
  return f;
}

// A fixed drop-down list whose first item stands for no choice: saved as `placeholderValue`,
// and chosen by an edit load whose stored text no item equals.
inline FormField PlaceholderChoice(int id, int tab, int property, const std::vector<const wchar_t*>& list,
                                   const wchar_t* placeholderValue) {
  FormField f = FixedChoice(id, tab, FieldKind::Choice, property, list);
  f.placeholderValue = placeholderValue;
  return f;
}

// A drop-down list of "Unfiled" and the names of the source that the choice of the box
// `parentId` picks (SourceWhen); empty and hidden while the parent shows its first item.
inline FormField DependentChoice(int id, int tab, int property, int parentId, std::vector<NameSource> sources) {
  FormField f = Field(id, tab, FieldKind::DependentChoice, property);
  f.parentControl = parentId;
  f.dependentSources = std::move(sources);
  f.unfiledFirst = true;
  return f;
}

inline FormField OptionalDate(int checkBoxId, int pickerId, int tab, int property) {
  FormField f = Field(checkBoxId, tab, FieldKind::OptionalDate, property);
  f.pickerId = pickerId;
  return f;
}

// A date picker that always holds a date: stored as "MM/dd/yyyy" in `property`, and also as a
// dated list's sort key and month key where those properties are given; shown in `format`.
inline FormField DatePicker(int id, int tab, int property, const wchar_t* format, int sortKeyProperty = 0,
                            int monthProperty = 0) {
  FormField f = Field(id, tab, FieldKind::Date, property);
  f.pickerFormat = format;
  f.sortKeyProperty = sortKeyProperty;
  f.monthProperty = monthProperty;
  return f;
}

}  // namespace qv::rows
