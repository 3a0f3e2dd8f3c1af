// The lookup screens: Teams, Team members, Industries and Categories. One screen procedure serves
// all four, driven by each screen's LookupScreenParams; the state of each screen lives for the
// whole run in the variables below.
#pragma once
#include <span>
#include <string>

#include "reference/lookup_records.h"
#include "screens/screens.h"

namespace qv {

// Edit mode of each screen: 0 add mode (the button reads "Add"), 1 rename mode ("Modify").
extern int TeamEditMode, MemberEditMode, IndustryEditMode, CategoryEditMode;
// The last tapped row of each screen: its name and its hidden text.
extern std::wstring TeamSelectedName, TeamSelectedNumber;
extern std::wstring MemberSelectedName, MemberSelectedNumber;
extern std::wstring IndustrySelectedName, IndustrySelectedKind;
extern std::wstring CategorySelectedName, CategorySelectedKind;
// The number counters of Teams and Team members, as decimal digit texts (see
// NextCounterNumber). TeamNumberCounter is "0" in add mode; MemberNumberCounter runs all run.
extern std::wstring TeamNumberCounter, MemberNumberCounter;

// What a command of a row's popup does.
enum class LookupAction { Edit, Delete, OpenScreen };

struct LookupPopupCommand {
  UINT command;
  const wchar_t* text;
  LookupAction action;
  int opensDialog;  // OpenScreen: the screen that replaces this one
};

// The dialog template of Team members; the others are named by the screen framework.
constexpr int IDD_MEMBERS = 110;

// Each screen's values. Its dialog template (resources/) carries the label and the positions.
struct LookupScreenParams {
  int listViewId;
  int nameFieldId;
  int addButtonId;
  int cancelButtonId;
  const wchar_t* columnTitle;  // nullptr: the scope (the shown team's name)
  int rowIcon;                 // image of the row strip; -1: the rows show no icon
  CustomDrawRoutine customDraw;
  std::span<const LookupPopupCommand> popup;  // in menu order
  const LookupRecordLayout* layout;
  const std::wstring* scope;  // the team shown, or the kind listed; "" for every team
  const wchar_t* reservedMessage;
  const wchar_t* duplicateMessage;
  const wchar_t* deletePrefix;  // the delete question: prefix, name, "' ?"
  int cancelReturnsTo;          // IDD_HOME or the dialog of Teams
  int* editMode;
  std::wstring* selectedName;
  std::wstring* selectedHidden;
  std::wstring* numberCounter;  // nullptr: the screen has none
  bool addResetsCounter;        // Add, Modify and Cancel set the counter to 0
};

extern const LookupScreenParams TeamScreenParams;
extern const LookupScreenParams MemberScreenParams;
extern const LookupScreenParams IndustryScreenParams;
extern const LookupScreenParams CategoryScreenParams;

// The one procedure of the lookup family.
BOOL LookupScreenProc(const LookupScreenParams& screen, HWND dialog, UINT message, WPARAM wParam,
                      LPARAM lParam);

BOOL TeamListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MemberListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IndustryListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CategoryListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qv
