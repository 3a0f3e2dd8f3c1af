// The records behind the four lookup screens (teams, members, industries, categories), without
// any window: which records are a screen's rows, how a typed name is checked, and the add,
// rename and delete steps with their cascades. A rename or a delete with all its cascades is one
// group of writes that lands whole or not at all.
#pragma once
#include <string>
#include <vector>

#include "store/links.h"

namespace qv {

// How a new record of a lookup store is numbered.
enum class LookupNumbering {
  None,            // the records have no RecordNumber
  HighestPlusOne,  // 1 + the highest stored number (teams)
  RunningCounter,  // 1 + the larger of the highest stored number and the counter (members)
};

// Where a lookup store keeps what its screen shows and writes.
struct LookupRecordLayout {
  const wchar_t* store;
  int propertyCount;
  int numberProperty;  // the RecordNumber; 0 when the records have none
  int scopeProperty;   // 0: every record is a row; else the rows are the records whose
                       // property equals the screen's scope (a team, a kind)
  int nameProperty;    // the listed name
  LookupNumbering numbering;
  bool refusesReservedNames;  // "All" and "Unfiled" may not be names of this store
  LinkedName named;           // whose rename and delete cascades a change runs
  bool scopedCascade;         // the cascades compare with the scope (a member's team)
};

extern const LookupRecordLayout TeamRecordLayout;
extern const LookupRecordLayout MemberRecordLayout;
extern const LookupRecordLayout IndustryRecordLayout;
extern const LookupRecordLayout CategoryRecordLayout;

// One row of a lookup list: the name and the hidden text (the RecordNumber, or the kind for a
// store without numbers).
struct LookupRow {
  std::wstring name;
  std::wstring hidden;
};

// The rows of the screen's scope in one pass, every one of them, ascending by NameCompare;
// names that compare equal keep the store order. A record whose stored value cannot be decoded
// hides none of the others: the pass goes on past it. False when the store could not be read
// whole; `rows` then holds every row that could be read.
bool ReadLookupRows(const LookupRecordLayout& layout, const std::wstring& scope,
                    std::vector<LookupRow>& rows);
// As above, for callers that take what could be read.
std::vector<LookupRow> ReadLookupRows(const LookupRecordLayout& layout, const std::wstring& scope);

// True for "" and a text of spaces only.
bool IsBlankName(const std::wstring& text);

enum class LookupNameCheck { Blank, Reserved, Duplicate, Accepted, Unreadable };
// Checks a typed name against the scope's stored names (NameCompare). When renaming, a text equal
// to the selected name is no duplicate: a name may stay or change only in letter case.
// Unreadable when the store could not be read whole to look for a duplicate.
LookupNameCheck CheckLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                                const std::wstring& text, bool renaming,
                                const std::wstring& selectedName);

// The number the next new member gets: 1 + the larger of the highest number stored in the whole
// store and `counter`, which an empty store first sets to 0. The counter keeps the number given.
// Numbers are decimal digit texts, so none overflows.
std::wstring NextCounterNumber(const wchar_t* store, std::wstring& counter);

// Writes a new record for `name` in the scope, numbered by the layout's rule (`counter` is the
// running counter of RunningCounter). False when the write failed.
bool AddLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                   const std::wstring& name, std::wstring& counter);

// Rewrites the selected record (name and hidden text of the tapped row, in the scope) with
// `newName` and the number `numberText`, then carries the rename into every holder. All or
// nothing: false when a write failed, and then nothing changed.
bool RenameLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                      const LookupRow& selected, const std::wstring& newName,
                      const std::wstring& numberText);

// Deletes the selected record and carries the delete into every holder. All or nothing.
bool DeleteLookupName(const LookupRecordLayout& layout, const std::wstring& scope,
                      const LookupRow& selected);

}  // namespace qv
