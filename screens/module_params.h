// ModuleScreenParams: the per-module values that drive the list, form and export families.
// A module folder fills one of these tables; the families in screens/ read nothing else about
// the module. Pointers into the table name the module's own run-long state variables, so the
// state keeps the names the module gives it while the family code exists once.
#pragma once
#include <string>
#include <vector>

#include <optional>

#include "platform/types.h"
#include "store/links.h"
#include "store/store.h"

namespace qv {

// ---- export side ---------------------------------------------------------------------------

enum class ExportFormat { Html, Text, Csv };

// One labelled field of an exported record.
struct ExportField {
  const wchar_t* label = nullptr;       // the label in every format, unless csvLabel is given
  int property = 0;                     // the property whose stored text is the value
  const wchar_t* csvLabel = nullptr;    // the CSV spelling where it differs from label
  int labelProperty = 0;                // not 0: the label is the stored text of this property
  const wchar_t* valueSuffix = nullptr; // appended to a value that is not empty (" minutes")
};

// ---- list side -----------------------------------------------------------------------------

// Where the names of a name filter or a lookup box come from: one pass over a store taking one
// property of every record that meets the condition (conditionProperty 0: every record).
struct NameSource {
  const wchar_t* store = nullptr;
  int property = 0;
  int conditionProperty = 0;
  const wchar_t* conditionValue = nullptr;
  const wchar_t* whenParent = nullptr;  // dependent filter: the parent choice that picks it;
                                        // nullptr: every parent choice but "All"
};

enum class FilterKind {
  Names,           // "All", "Unfiled", then the names of one source (the box sorts them)
  Fixed,           // "All", then fixed texts in their order
  DependentNames,  // like Names, its source chosen by the parent filter; hidden under "All"
};

struct ListFilter {
  int controlId = 0;
  FilterKind kind = FilterKind::Names;
  std::vector<NameSource> sources;         // Names: one; DependentNames: one per parent choice
  std::vector<const wchar_t*> fixedItems;  // Fixed: the texts after "All"
  int comparedProperty = 0;               // DependentNames: compared only under a parent choice
  int* index = nullptr;                    // the remembered position of the choice
  std::wstring* text = nullptr;            // the remembered text of the choice
  int parentFilter = -1;                   // DependentNames: position of its parent filter in
                                           // the module's filters, which comes before it
};

// The date filter of the dated lists: a mode box ("All", "Month", "Date") with a date picker.
// The picker shows the remembered list date (today until New, Edit, View or Delete keeps one);
// choosing "Month" or "Date" puts it back on the day that the hidden picker holds, the day the
// screen was created.
struct DateFilter {
  int modeControlId = 0;  // 0: the list has no date filter
  int pickerId = 0;
  int hiddenPickerId = 0;
  int monthProperty = 0;  // compared in "Month" mode with the picker's "MMMM yyyy" text
  int dateProperty = 0;   // compared in "Date" mode with the picker's "MM/dd/yyyy" text
  int* mode = nullptr;    // 0 "All", 1 "Month", 2 "Date"
  std::wstring* monthText = nullptr;
  std::wstring* dateText = nullptr;
  ce::SYSTEMTIME* listDate = nullptr;  // the picker's date kept for the run
  bool* listDateSet = nullptr;         // false until a date has been kept
};

// A visible column of the list; the hidden number column follows the visible ones.
struct ListColumn {
  const wchar_t* title = nullptr;
  int width = 0;
  int property = 0;  // the property whose text the column shows
};

// ---- form side -----------------------------------------------------------------------------

enum class FieldKind {
  Label,           // a static text shown with its tab
  Text,            // one-line edit
  LongText,        // multi-line edit
  EditableChoice,  // drop-down combo with an edit field
  Choice,          // drop-down list
  OptionalDate,    // check box (controlId) and a date picker (pickerId)
  Date,            // a date picker (controlId) that always holds a date; with its derived keys
  DependentChoice, // drop-down list filled from the source that another box's choice picks
  Team,            // the Team box: the teams of Quorvel_Teams
  AssignedTo,      // the Assigned-to box: the members of the chosen team
  Control,         // any other control shown with its tab and not stored
};

struct FormField {
  int controlId = 0;
  int tab = 0;
  FieldKind kind = FieldKind::Label;
  int property = 0;  // 0: the control holds no property of its own
  int limit = 0;     // typing limit sent at set-up; 0: none
  int saveLimit = 0; // not 0: what Save keeps of the text, where it differs from the typing
                     // limit (a longer text can come in with a restore and is kept)
  const std::vector<const wchar_t*>* fixedList = nullptr;  // fixed choices, in their order
  bool selectFirst = false;                                // fixed list: first item selected
  NameSource lookup;                                       // a box filled from a store
  bool unfiledFirst = false;  // lookup: "Unfiled" put first and selected
  int pickerId = 0;           // OptionalDate: the picker beside the check box
  const wchar_t* pickerFormat = nullptr;  // Date, OptionalDate: the picker's display format;
                                          // nullptr: "ddd, MMM dd, yyyy"
  int sortKeyProperty = 0;  // Date: the property that takes the date as "yyyy/MM/dd"; 0: none
  int monthProperty = 0;    // Date: the property that takes the date as "MMMM yyyy"; 0: none
  int tickedBy = 0;           // not 0: shown with its tab only while this check box is ticked,
                              // and shown or hidden by the box's click
  // Choice: the value saved while the first item is chosen; an edit load that finds no item
  // equal to the stored text chooses the first item.
  const wchar_t* placeholderValue = nullptr;
  // DependentChoice: the box whose choice picks the source (one per parent choice, whenParent),
  // and which keeps this box empty and hidden while it shows its first item.
  int parentControl = 0;
  std::vector<NameSource> dependentSources;
};

// ---- the whole table ----------------------------------------------------------------------
// Property numbers count from 1, as in the record layouts; control ids are those of the
// module's dialog templates.

struct ModuleScreenParams {
  // list side
  const wchar_t* storeName = nullptr;
  int propertyCount = 0;
  int listDialogId = 0;  // its procedure and window variable are those of ScreenCatalogue
  int moduleCode = 0;
  int listCommandBase = 0;
  int rowIcon = 0;
  std::vector<ListColumn> columns;  // the visible columns; column 0 shows the key
  int keyProperty = 0;
  int sortProperty = 0;             // the key, except in the dated lists (their date sort key):
                                    // the fill orders by it and the listed exports find each
                                    // row's records by it and the number
  std::vector<ListFilter> filters;
  DateFilter dateFilter;
  int searchEditId = 0;
  int listViewId = 0;
  int newId = 0, clearId = 0, exportId = 0, cancelId = 0;
  const wchar_t* thingWord = nullptr;         // "account"
  const wchar_t* capitalThingWord = nullptr;  // "Account"
  std::wstring* searchText = nullptr;
  int* searchLength = nullptr;
  std::wstring* selectedKey = nullptr;
  std::wstring* selectedNumber = nullptr;
  int* formMode = nullptr;
  std::vector<std::wstring>* rowKeyArray = nullptr;
  std::vector<std::wstring>* rowNumberArray = nullptr;
  std::vector<std::wstring>* deletedKeys = nullptr;
  // The module's running RecordNumber counter: the edit load's number, the number a new Save
  // gave, 0 after an edit Save and after the list's Delete and Clear whatever the answer; none
  // for a module that keeps no counter. New numbers come from the store, not from it.
  int* numberCounter = nullptr;
  // The kind of name that other stores hold, whose link table gives the passes of the module's
  // rename and delete cascades; none for a module whose key no other store holds.
  std::optional<LinkedName> linkedName;

  // form side
  int formDialogId = 0;  // its procedure and window variable are those of ScreenCatalogue
  int tabControlId = 0, saveId = 0, formCancelId = 0;
  std::vector<const wchar_t*> tabCaptions;
  int tabPadding = 0;
  std::vector<FormField> fields;
  int keyControl = 0;        // its text is the key; blank test and focus after a refusal
  int keySecondControl = 0;  // not 0: the key is the first text, one blank and this text
  bool refuseReservedNames = false;
  const wchar_t* notValidMessage = nullptr;
  const wchar_t* duplicateMessage = nullptr;  // nullptr: no duplicate check
  std::wstring* formTeamName = nullptr;
  std::wstring* formMemberName = nullptr;
  // True: a close of the Team box with no team chosen keeps the form team name, so Assigned to
  // refills with that team's members; a new form starts without one. False: it empties it.
  bool keepTeamWithoutChoice = false;
  // What a module's form does beyond the family: the derived properties that Save fills in
  // (sort and month keys, alarm texts) and its own commands (a related-record picker).
  void (*completeRecord)(ce::HWND form, RecordValues& record) = nullptr;
  ce::BOOL (*formCommand)(ce::HWND form, int id, int code) = nullptr;
  // The module's own controls: set up after the family's fields (picker formats), and loaded
  // from each record of the edit load after its fields (pickers, check boxes).
  void (*setUpForm)(ce::HWND form) = nullptr;
  void (*loadRecord)(ce::HWND form, const RecordValues& record) = nullptr;

  // export side
  int exportKeyProperty = 0;
  std::vector<ExportField> exportFields;
  int trailingProperty = 0;  // 0: no trailing text
};

}  // namespace qv
