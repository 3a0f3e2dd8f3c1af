// The record view: one record of any of the ten record modules shown read-only as labelled
// rows. Each module's rows (label and how the value is made) are data in RecordViewLayouts;
// RecordViewRows builds the rows from the store, RecordViewDlgProc shows them.
#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace qv {

// How a row's value is made from the property it names.
enum class ViewValue {
  AsStored,  // the stored text
  Minutes,   // "" stays "", any other text gets " minutes" after it
};

// One row of a module's view: its label in the first column, its value in the second.
struct ViewRow {
  const wchar_t* label;                  // nullptr: the label is the text of labelProperty
  int property;                          // the property the value is made from
  ViewValue value = ViewValue::AsStored;
  int labelProperty = 0;                 // the property whose stored text is the label
};

// What the view shows of one module: its caption, the store it reads and its rows in order.
// The record is found by the store's key property (the store catalogue's) and property 1.
struct RecordViewLayout {
  int moduleCode;
  const wchar_t* caption;
  const wchar_t* store;
  std::span<const ViewRow> rows;
};

extern const std::array<RecordViewLayout, 10> RecordViewLayouts;

// The layout of a ModuleCode; nullptr for a code that is no record module.
const RecordViewLayout* FindRecordViewLayout(int moduleCode);

// One row as shown.
struct ViewRowText {
  std::wstring label;
  std::wstring value;
};

// The rows of the module's view of the record whose key property equals `key` and whose
// property 1 equals `number`, both exactly. Of several such records the last in store order is
// shown; with none the labels stand with empty values (a label taken from the record too).
// A record whose stored value cannot be decoded is passed over, as the list passes over it, so
// a row listed past it shows its values. Empty for a code that is no record module.
std::vector<ViewRowText> RecordViewRows(int moduleCode, const std::wstring& key,
                                        const std::wstring& number);

// The record view's template (dialog 141) and its controls.
inline constexpr int IDD_RECORD_VIEW = 141;
inline constexpr int IDC_VIEW_CLOSE = 1378;    // "Close"
inline constexpr int IDC_VIEW_LIST = 1379;     // the two-column list of labels and values
inline constexpr int IDC_VIEW_CAPTION = 1380;  // the module's caption

// The screen procedure of the record view.
ce::BOOL RecordViewDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam);

}  // namespace qv
