// The lookup stores' rows, name checks and the add, rename and delete steps, each made of
// passes over the stores and driven by the store's layout.
#include "reference/lookup_records.h"

#include <algorithm>

#include "core/name_compare.h"
#include "core/record_number.h"
#include "store/catalogue.h"
#include "store/records.h"
#include "store/store.h"

namespace qv {

// clang-format off
//                                          store          N  number scope name numbering                         reserved  cascades of            scoped
const LookupRecordLayout TeamRecordLayout     {TeamsStore,   2, 1,     0,    2,   LookupNumbering::HighestPlusOne, false, LinkedName::Team,     false};
// Property positions count from 1. Member names belong to a team, so the cascades are limited to
// that team and a namesake in another team keeps its links.
const LookupRecordLayout MemberRecordLayout   {MembersStore, 3, 1,     2,    3,   LookupNumbering::RunningCounter, false, LinkedName::Member,   true};
// Number property 0 means the kind in property 2 takes over as the hidden text. Industries and
// categories share these positions and differ only in the cascade, so the caller's scope must
// match the layout.
const LookupRecordLayout IndustryRecordLayout {IndCatStore,  2, 0,     2,    1,   LookupNumbering::None,           true,  LinkedName::Industry, false};
const LookupRecordLayout CategoryRecordLayout {IndCatStore,  2, 0,     2,    1,   LookupNumbering::None,           true,  LinkedName::Category, false};
// clang-format on

namespace {

// A layout with scope property 0 accepts every record and ignores the scope passed in. Otherwise
// the match is exact, including letter case.
bool InScope(const LookupRecordLayout& layout, const RecordValues& values,
             const std::wstring& scope) {
  return layout.scopeProperty == 0 || RecordProperty(values, layout.scopeProperty) == scope;
}

// The tapped row's record: its name, and its number or (in a store without numbers) its kind,
// all compared exactly, within the shown scope.
bool IsSelectedRecord(const LookupRecordLayout& layout, const RecordValues& values,
                      const std::wstring& scope, const LookupRow& selected) {
  if (RecordProperty(values, layout.nameProperty) != selected.name) return false;
  // The kind must be part of the match because one store holds both lists: an industry "Retail"
  // and a category "Retail" differ only there.
  if (layout.numberProperty == 0)
    return RecordProperty(values, layout.scopeProperty) == selected.hidden;
  return RecordProperty(values, layout.numberProperty) == selected.hidden &&
         InScope(layout, values, scope);
}

// Positions count from 1 and the vector from 0, so property 2 lands in values[1]. Position 0 means
// the layout lacks that property and nothing is written. The caller must have sized the vector
// first.
void SetProperty(RecordValues& values, int n, const std::wstring& value) {
  if (n >= 1) values[n - 1] = value;
}

// Returns a reference, so the empty text is a static; a temporary would be gone before the cascade
// reads it.
const std::wstring& CascadeScope(const LookupRecordLayout& layout, const std::wstring& scope) {
  static const std::wstring kNone;
  return layout.scopedCascade ? scope : kNone;
}

}  // namespace

bool ReadLookupRows(const LookupRecordLayout& layout, const std::wstring& scope,
                    std::vector<LookupRow>& rows) {
  rows.clear();
  const bool whole = StoreReadPass(
      layout.store,
      [&](ObjectId, const RecordValues& values) {
        if (!InScope(layout, values, scope)) return PassAction::Keep;
        // Without a number the scope itself can serve as the hidden text, since InScope has just
        // shown that the record's kind equals it.
        std::wstring hidden =
            layout.numberProperty ? RecordProperty(values, layout.numberProperty) : scope;
        rows.push_back({RecordProperty(values, layout.nameProperty), std::move(hidden)});
        return PassAction::Keep;
      },
      AtDamagedRecord::PassOver);
  // Sorting also runs after an incomplete read, so callers that ignore the result still get an
  // ordered list.
  std::stable_sort(rows.begin(), rows.end(), [](const LookupRow& a, const LookupRow& b) {
    return NameCompare(a.name, b.name) < 0;
  });
  return whole;
}

std::vector<LookupRow> ReadLookupRows(const LookupRecordLayout& layout, const std::wstring& scope) {
  std::vector<LookupRow> rows;
  ReadLookupRows(layout, scope, rows);
  return rows;
}

// Only the space character counts as blank; a text holding a tab is not blank. The empty text
// finds nothing and so is blank too.
bool IsBlankName(const std::wstring& text) {
  return text.find_first_not_of(L' ') == std::wstring::npos;
}

LookupNameCheck CheckLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                                const std::wstring& text, bool renaming,
                                const std::wstring& selectedName) {
  if (IsBlankName(text)) return LookupNameCheck::Blank;
  if (layout.refusesReservedNames && IsReservedName(text)) return LookupNameCheck::Reserved;
  // This must come before the pass, which would otherwise meet the selected record itself and call
  // "retail" to "Retail" a duplicate.
  if (renaming && NameCompare(text, selectedName) == 0) return LookupNameCheck::Accepted;
  bool duplicate = false;
  bool read = StorePass(layout.store, [&](ObjectId, RecordValues& values) {
    // The flag is overwritten for each record, so the pass has to stop at the first match or the
    // next record would clear it.
    duplicate = InScope(layout, values, scope) &&
                NameCompare(RecordProperty(values, layout.nameProperty), text) == 0;
    return duplicate ? PassAction::Stop : PassAction::Keep;
  });
  // A duplicate that was found decides the answer whatever the pass returned; the read result
  // matters only when none was seen.
  if (duplicate) return LookupNameCheck::Duplicate;
  return read ? LookupNameCheck::Accepted : LookupNameCheck::Unreadable;
}

// The counter moves on only when the whole store was read: "" otherwise, and the counter kept.
std::wstring NextCounterNumber(const wchar_t* store, std::wstring& counter) {
  bool empty = true;
  // Starting from the counter makes the result the larger of the two, so the number of a deleted
  // last member is not given out again while other members remain.
  std::wstring highest = counter;
  bool read = StorePass(store, [&](ObjectId, RecordValues& values) {
    empty = false;
    const std::wstring& number = RecordProperty(values, 1);
    if (CompareRecordNumbers(number, highest) > 0) highest = RecordNumberDigits(number);
    return PassAction::Keep;
  });
  if (!read) return L"";
  // With 7 the highest stored and the counter at "9", the result is "10". In an empty store the
  // counter is disregarded and the result is "1".
  counter = NextRecordNumberText(empty ? L"0" : highest);
  return counter;
}

// Does not check the name itself, so callers run CheckLookupName first. The number is settled
// before the store is opened for writing, and only the numbered layouts take one.
bool AddLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                   const std::wstring& name, std::wstring& counter) {
  RecordValues values(layout.propertyCount);
  if (layout.numbering != LookupNumbering::None) {
    const std::wstring number = layout.numbering == LookupNumbering::HighestPlusOne
                                    ? NextRecordNumber(layout.store)
                                    : NextCounterNumber(layout.store, counter);
    if (number.empty()) return false;  // the store could not be read whole
    SetProperty(values, layout.numberProperty, number);
  }
  SetProperty(values, layout.scopeProperty, scope);
  SetProperty(values, layout.nameProperty, name);
  StoreHandle store = OpenStore(layout.store);
  // The write is skipped when the store did not open. A running counter has already advanced by
  // now, and a failed write does not set it back.
  bool ok = store && WriteNewRecord(store, values);
  CloseStore(store);
  return ok;
}

bool RenameLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                      const LookupRow& selected, const std::wstring& newName,
                      const std::wstring& numberText) {
  // The record pass and the cascade share this group. Any path that returns without reaching
  // Commit leaves the stores as they were.
  StoreTransaction group;
  bool ok = StorePass(layout.store, [&](ObjectId, RecordValues& values) {
    if (!IsSelectedRecord(layout, values, scope, selected)) return PassAction::Keep;
    // Sizing to the layout ensures the positions written below exist even if the stored record was
    // shorter. The scope property is left as read, so a rename never moves a record to another
    // team or kind.
    values.resize(layout.propertyCount);
    // Has no effect for industries and categories, whose number position is 0, so numberText is
    // ignored there.
    SetProperty(values, layout.numberProperty, numberText);
    SetProperty(values, layout.nameProperty, newName);
    return PassAction::Rewrite;
  });
  // The holders are found by the old name, so it comes from the tapped row and not from the
  // rewritten record. A failed pass skips the cascade and the commit.
  ok = ok && RenameCascade(layout.named, selected.name, newName, CascadeScope(layout, scope));
  return ok && group.Commit();
}

bool DeleteLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                      const LookupRow& selected) {
  StoreTransaction group;
  // The result tells whether the pass succeeded, not whether a record matched. Every record that
  // matches is deleted, since the pass does not stop at the first.
  bool ok = StorePass(layout.store, [&](ObjectId, RecordValues& values) {
    return IsSelectedRecord(layout, values, scope, selected) ? PassAction::Delete
                                                             : PassAction::Keep;
  });
  // Runs in the same group as the delete, so the record cannot disappear while its holders still
  // carry the name.
  ok = ok && DeleteCascade(layout.named, selected.name, CascadeScope(layout, scope));
  return ok && group.Commit();
}

}  // namespace qv
