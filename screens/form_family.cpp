// The form screen of every record module: tabs and their pages, the kinds of field, the Team
// and Assigned-to boxes, the edit load, Save with its checks and Cancel, all driven by
// ModuleScreenParams. What the user did not change, Save writes back as it was stored.
#include "screens/form_family.h"

#include <optional>

#include "core/date_text.h"
#include "core/name_compare.h"
#include "platform/commctrl.h"
#include "screens/family_controls.h"
#include "screens/list_family.h"
#include "screens/list_fill.h"
#include "screens/module_records.h"
#include "screens/module_table.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/records.h"

namespace qv {

namespace {

constexpr std::size_t DefaultLimit = 50;  // what Save keeps of a field without a typing limit

// The record of the last edit load, and what Save would have made of the form as that load left
// it, one text per property; a property that the form has since reset on its own (Assigned to
// after a Team refill) holds none. Save keeps the stored text of every property that it still
// makes as it did then: a field the user did not change is saved exactly as it was loaded,
// whatever its length or case and whether or not its box offers it, with the properties made
// from it (a date's sort and month keys) and those that no field shows. Empty in new mode.
// One pair serves every module's form, which is right only because one form is open at a time:
// opening a form closes the screen before it, so no other form's load is overwritten.
RecordValues FormLoadedRecord;
std::vector<std::optional<std::wstring>> FormLoadedMade;

const FormField* FieldOfKind(const ModuleScreenParams& m, FieldKind kind) {
  for (const FormField& field : m.fields)
    if (field.kind == kind) return &field;
  return nullptr;
}

const FormField* FieldOf(const ModuleScreenParams& m, int controlId) {
  for (const FormField& field : m.fields)
    if (field.controlId == controlId) return &field;
  return nullptr;
}

// The date picker of a date field: the control itself, or the one beside an optional date's box.
int PickerOf(const FormField& field) {
  return field.kind == FieldKind::OptionalDate ? field.pickerId : field.controlId;
}

SYSTEMTIME PickerDate(HWND dialog, const FormField& field) { return qv::PickerDate(dialog, PickerOf(field)); }

// Puts a stored date into the field's picker; a text that is no date leaves the picker's date.
void SetPickerDate(HWND dialog, const FormField& field, const std::wstring& stored) {
  SYSTEMTIME date;
  if (ReadDateLeniently(stored, date)) qv::SetPickerDate(dialog, PickerOf(field), date);
}

// What Save keeps of a text: where the field has a typing limit, that limit already stopped the
// typing and a longer text came from the program (loaded or picked), so all of it is kept
// unless the module gives a save limit; a field without a typing limit keeps 50 characters.
std::size_t SaveLimitOf(const FormField& field) {
  if (field.saveLimit > 0) return static_cast<std::size_t>(field.saveLimit);
  return field.limit > 0 ? std::wstring::npos : DefaultLimit;
}

bool Ticked(HWND dialog, int checkBoxId) { return IsDlgButtonChecked(dialog, checkBoxId) == BST_CHECKED; }

int ComboIndex(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

// A dependent box has names only while its parent shows a choice past its first item.
bool ParentChosen(HWND dialog, const FormField& field) {
  return ComboIndex(GetDlgItem(dialog, field.parentControl)) > 0;
}

// Refills a dependent box from the sources that its parent's choice picks, "Unfiled" first and
// chosen; empty while the parent shows its first item.
void FillDependent(HWND dialog, const FormField& field) {
  HWND box = GetDlgItem(dialog, field.controlId);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  if (!ParentChosen(dialog, field)) return;
  const std::wstring choice = ComboSelectedText(GetDlgItem(dialog, field.parentControl));
  for (const NameSource& source : field.dependentSources)
    if (source.whenParent == nullptr || choice == source.whenParent) AddSourceNames(box, source);
  SendMessageW(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(UnfiledName));
  SendMessageW(box, CB_SETCURSEL, 0, 0);
}

// Shows exactly the controls of one tab; a picker or a control that follows a check box only
// while its box is ticked, a dependent box only while its parent names a source.
void ShowTab(const ModuleScreenParams& m, HWND dialog, int tab) {
  for (const FormField& field : m.fields) {
    bool shown = field.tab == tab && (field.tickedBy == 0 || Ticked(dialog, field.tickedBy));
    if (field.kind == FieldKind::DependentChoice) shown = shown && ParentChosen(dialog, field);
    ShowWindow(GetDlgItem(dialog, field.controlId), shown ? SW_SHOW : SW_HIDE);
    if (field.kind == FieldKind::OptionalDate) {
      ShowWindow(GetDlgItem(dialog, field.pickerId), shown && Ticked(dialog, field.controlId) ? SW_SHOW : SW_HIDE);
    }
  }
}

void SetUpControl(HWND dialog, const FormField& field) {
  HWND control = GetDlgItem(dialog, field.controlId);
  switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::LongText:
      if (field.limit > 0) SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(field.limit), 0);
      break;
    case FieldKind::EditableChoice:
      if (field.limit > 0) SendMessageW(control, CB_LIMITTEXT, static_cast<WPARAM>(field.limit), 0);
      [[fallthrough]];
    case FieldKind::Choice:
      if (field.fixedList) {
        for (const wchar_t* item : *field.fixedList)
          SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        if (field.selectFirst) SendMessageW(control, CB_SETCURSEL, 0, 0);
      }
      AddSourceNames(control, field.lookup);
      if (field.unfiledFirst) {
        SendMessageW(control, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(UnfiledName));
        SendMessageW(control, CB_SETCURSEL, 0, 0);
      }
      break;
    case FieldKind::OptionalDate:
    case FieldKind::Date:
      SetPickerFormat(dialog, PickerOf(field), field.pickerFormat ? field.pickerFormat : PickerDateFormat);
      break;
    case FieldKind::Team: {
      NameSource teams;
      teams.store = TeamsStore;
      teams.property = 2;
      AddSourceNames(control, teams);
      break;
    }
    default:
      break;
  }
}

void SetUpTabs(const ModuleScreenParams& m, HWND dialog) {
  HWND tabs = GetDlgItem(dialog, m.tabControlId);
  TabCtrl_SetItemSize(tabs, 50, 20);
  TabCtrl_SetPadding(tabs, m.tabPadding, 3);
  int index = 0;
  for (const wchar_t* caption : m.tabCaptions) {
    TCITEMW item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(caption);
    TabCtrl_InsertItem(tabs, index++, &item);
  }
  TabCtrl_SetCurSel(tabs, 0);
  InvalidateRect(tabs, nullptr, TRUE);
}

// Empties the Assigned-to box and fills it with the members of the form team; none selected.
void RefillAssignedTo(const ModuleScreenParams& m, HWND dialog) {
  const FormField* assigned = FieldOfKind(m, FieldKind::AssignedTo);
  if (assigned == nullptr) return;
  HWND box = GetDlgItem(dialog, assigned->controlId);
  SendMessageW(box, CB_RESETCONTENT, 0, 0);
  if (m.formTeamName->empty()) return;
  AddSourceNames(box, {MembersStore, 3, 2, m.formTeamName->c_str()});
}

// The chosen team becomes the form team name (with no team chosen, the name stays in a module
// that keeps it) and Assigned to is refilled with its members, none chosen: the refill resets
// the member, so Save no longer keeps the stored one.
void TeamRefill(const ModuleScreenParams& m, HWND dialog) {
  HWND team = GetDlgItem(dialog, FieldOfKind(m, FieldKind::Team)->controlId);
  if (ComboIndex(team) >= 0 || !m.keepTeamWithoutChoice) *m.formTeamName = ComboSelectedText(team);
  RefillAssignedTo(m, dialog);
  const FormField* assigned = FieldOfKind(m, FieldKind::AssignedTo);
  if (assigned && assigned->property >= 1 && static_cast<std::size_t>(assigned->property) <= FormLoadedMade.size())
    FormLoadedMade[static_cast<std::size_t>(assigned->property) - 1].reset();
}

// Ticks the box when a date is stored and puts the date into the picker; the picker is shown
// exactly when the box is ticked and the field's tab is the one shown now.
void LoadOptionalDate(const ModuleScreenParams& m, HWND dialog, const FormField& field,
                      const std::wstring& stored) {
  bool ticked = !stored.empty();
  CheckDlgButton(dialog, field.controlId, ticked ? BST_CHECKED : BST_UNCHECKED);
  if (ticked) SetPickerDate(dialog, field, stored);
  bool tabShown = TabCtrl_GetCurSel(GetDlgItem(dialog, m.tabControlId)) == field.tab;
  ShowWindow(GetDlgItem(dialog, field.pickerId), ticked && tabShown ? SW_SHOW : SW_HIDE);
}

void LoadField(const ModuleScreenParams& m, HWND dialog, const FormField& field, const RecordValues& record) {
  const std::wstring& stored = RecordProperty(record, field.property);
  HWND control = GetDlgItem(dialog, field.controlId);
  switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::LongText:
    case FieldKind::EditableChoice:
      SetWindowTextW(control, stored.c_str());
      break;
    case FieldKind::Choice:
      SelectComboText(control, stored);
      if (field.placeholderValue && ComboIndex(control) < 0) SendMessageW(control, CB_SETCURSEL, 0, 0);
      break;
    case FieldKind::DependentChoice: {
      FillDependent(dialog, field);
      SelectComboText(control, stored);
      bool tabShown = TabCtrl_GetCurSel(GetDlgItem(dialog, m.tabControlId)) == field.tab;
      ShowWindow(control, tabShown && ParentChosen(dialog, field) ? SW_SHOW : SW_HIDE);
      break;
    }
    case FieldKind::OptionalDate:
      LoadOptionalDate(m, dialog, field, stored);
      break;
    case FieldKind::Date:
      SetPickerDate(dialog, field, stored);
      break;
    case FieldKind::Team:
      SelectComboText(control, stored);
      *m.formTeamName = stored;
      break;
    case FieldKind::AssignedTo:
      *m.formMemberName = stored;
      break;
    default:
      break;
  }
}

// The stored text of one field as the form shows it now. A chosen item is stored whole, also
// when it was picked in a box that takes typed text.
std::wstring FieldText(HWND dialog, const FormField& field) {
  HWND control = GetDlgItem(dialog, field.controlId);
  switch (field.kind) {
    case FieldKind::Choice:
      if (field.placeholderValue && ComboIndex(control) == 0) return field.placeholderValue;
      [[fallthrough]];
    case FieldKind::DependentChoice:
    case FieldKind::Team:
    case FieldKind::AssignedTo:
      return ComboSelectedText(control);
    case FieldKind::OptionalDate:
      if (IsDlgButtonChecked(dialog, field.controlId) != BST_CHECKED) return {};
      return DateText(PickerDate(dialog, field));
    case FieldKind::Date:
      return DateText(PickerDate(dialog, field));
    case FieldKind::EditableChoice: {
      std::wstring text = WindowText(control);
      if (FindExactItem(control, text) >= 0) return text;
      return Leading(text, SaveLimitOf(field));
    }
    default:
      return Leading(WindowText(control), SaveLimitOf(field));
  }
}

// The key as Save reads it: one field's text, or the first, one blank and the second.
std::wstring KeyText(const ModuleScreenParams& m, HWND dialog) {
  std::wstring key = FieldText(dialog, *FieldOf(m, m.keyControl));
  if (m.keySecondControl != 0) key += L" " + FieldText(dialog, *FieldOf(m, m.keySecondControl));
  return key;
}

// The record that Save makes of the form as it stands, the module's own texts included.
RecordValues MadeRecord(const ModuleScreenParams& m, HWND dialog) {
  RecordValues record(static_cast<std::size_t>(m.propertyCount));
  auto put = [&](int property, std::wstring text) {
    if (property >= 1 && property <= m.propertyCount) record[static_cast<std::size_t>(property) - 1] = std::move(text);
  };
  for (const FormField& field : m.fields) {
    if (field.property != 0) put(field.property, FieldText(dialog, field));
    if (field.kind != FieldKind::Date) continue;
    const SYSTEMTIME date = PickerDate(dialog, field);
    put(field.sortKeyProperty, SortKeyText(date));
    put(field.monthProperty, MonthKeyText(date));
  }
  put(m.keyProperty, KeyText(m, dialog));
  if (m.completeRecord) m.completeRecord(dialog, record);
  return record;
}

// Every property that the form still makes as it did after the edit load keeps its stored text.
void KeepUnchanged(RecordValues& record) {
  for (std::size_t i = 0; i < record.size() && i < FormLoadedMade.size(); ++i)
    if (FormLoadedMade[i] && *FormLoadedMade[i] == record[i]) record[i] = FormLoadedRecord[i];
}

// Edit mode: every record of the selected pair is put into the controls; the last one stays,
// and is remembered with what Save would make of the form now.
void LoadRecord(const ModuleScreenParams& m, HWND dialog) {
  const std::vector<RecordValues> found = FindModuleRecord(m, *m.selectedKey, *m.selectedNumber);
  for (const RecordValues& record : found) {
    for (const FormField& field : m.fields)
      if (field.property != 0) LoadField(m, dialog, field, record);
    RefillAssignedTo(m, dialog);
    if (const FormField* assigned = FieldOfKind(m, FieldKind::AssignedTo))
      SelectComboText(GetDlgItem(dialog, assigned->controlId), *m.formMemberName);
    SetNumberCounter(m, RecordProperty(record, 1));
    if (m.loadRecord) m.loadRecord(dialog, record);
  }
  ShowTab(m, dialog, TabCtrl_GetCurSel(GetDlgItem(dialog, m.tabControlId)));
  if (found.empty()) return;
  FormLoadedRecord = found.back();
  FormLoadedRecord.resize(static_cast<std::size_t>(m.propertyCount));
  const RecordValues made = MadeRecord(m, dialog);
  FormLoadedMade.assign(made.begin(), made.end());
}

BOOL SetUp(const ModuleScreenParams& m, HWND dialog) {
  FullScreenSetUp(dialog);
  RaiseInputPanel(dialog);
  for (const FormField& field : m.fields) SetUpControl(dialog, field);
  if (m.setUpForm) m.setUpForm(dialog);
  ShowTab(m, dialog, 0);
  SetUpTabs(m, dialog);
  FormLoadedRecord.clear();
  FormLoadedMade.clear();
  if (m.keepTeamWithoutChoice) m.formTeamName->clear();
  if (*m.formMode == 1) LoadRecord(m, dialog);
  return TRUE;
}

void Refuse(HWND dialog, int keyControl, const wchar_t* message) {
  ShowExclamation(dialog, message);
  HWND key = GetDlgItem(dialog, keyControl);
  SetFocus(key);
  SendMessageW(key, EM_SETSEL, 0, static_cast<LPARAM>(-1));
}

void Leave(const ModuleScreenParams& m, HWND dialog) {
  *m.formMode = 0;
  LowerInputPanel(dialog);
  DestroyWindow(dialog);
}

const wchar_t NotSavedMessage[] = L"The record could not be saved. Nothing was written.";

void Save(const ModuleScreenParams& m, HWND dialog) {
  if (IsBlankKey(FieldText(dialog, *FieldOf(m, m.keyControl)))) return;
  RecordValues record = MadeRecord(m, dialog);
  KeepUnchanged(record);
  const std::wstring key = RecordProperty(record, m.keyProperty);
  switch (CheckModuleKey(m, key, *m.formMode)) {
    case KeyCheck::NotValid: Refuse(dialog, m.keyControl, m.notValidMessage); return;
    case KeyCheck::Duplicate: Refuse(dialog, m.keyControl, m.duplicateMessage); return;
    case KeyCheck::Unreadable: ShowExclamation(dialog, NotSavedMessage); return;
    case KeyCheck::Accepted: break;
  }
  if (!SaveModuleRecord(m, record, *m.formMode)) {
    ShowExclamation(dialog, NotSavedMessage);
    return;
  }
  Leave(m, dialog);
  OpenModuleList(m.moduleCode, false);
}

void Cancel(const ModuleScreenParams& m, HWND dialog) {
  Leave(m, dialog);
  if (StoreHasRecords(m.storeName)) {
    OpenModuleList(m.moduleCode, false);
    return;
  }
  ResetRememberedListState(m);
  ReturnHome();
}

// A click of a check box that other controls follow shows them when it is now ticked and
// hides them when not; false when no control follows the box.
bool FollowsTick(const ModuleScreenParams& m, HWND dialog, int checkBoxId) {
  bool followed = false;
  for (const FormField& field : m.fields) {
    if (field.tickedBy == 0 || field.tickedBy != checkBoxId) continue;
    ShowWindow(GetDlgItem(dialog, field.controlId), Ticked(dialog, checkBoxId) ? SW_SHOW : SW_HIDE);
    followed = true;
  }
  return followed;
}

// A parent box's choice refills its dependents and shows them only while it names a source.
bool FollowParent(const ModuleScreenParams& m, HWND dialog, int parentId) {
  bool found = false;
  for (const FormField& field : m.fields) {
    if (field.kind != FieldKind::DependentChoice || field.parentControl != parentId) continue;
    FillDependent(dialog, field);
    ShowWindow(GetDlgItem(dialog, field.controlId), ParentChosen(dialog, field) ? SW_SHOW : SW_HIDE);
    found = true;
  }
  return found;
}

BOOL Command(const ModuleScreenParams& m, HWND dialog, int id, int code) {
  if ((code == CBN_SELCHANGE || code == CBN_CLOSEUP) && FollowParent(m, dialog, id)) return TRUE;
  const FormField* field = FieldOf(m, id);
  if (field && field->kind == FieldKind::Team) {
    if (code == CBN_SELCHANGE || code == CBN_CLOSEUP) TeamRefill(m, dialog);
    return FALSE;
  }
  if (FollowsTick(m, dialog, id)) return TRUE;
  if (field && field->kind == FieldKind::OptionalDate) {
    ShowWindow(GetDlgItem(dialog, field->pickerId), Ticked(dialog, id) ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (id == m.saveId) {
    Save(m, dialog);
  } else if (id == m.formCancelId) {
    Cancel(m, dialog);
  } else {
    return m.formCommand ? m.formCommand(dialog, id, code) : FALSE;
  }
  return TRUE;
}

BOOL Notify(const ModuleScreenParams& m, HWND dialog, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->code != TCN_SELCHANGE || header->hwndFrom != GetDlgItem(dialog, m.tabControlId)) return FALSE;
  ShowTab(m, dialog, TabCtrl_GetCurSel(header->hwndFrom));
  return TRUE;
}

}  // namespace

BOOL ModuleFormProc(const ModuleScreenParams& m, HWND dialog, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return SetUp(m, dialog);
    case WM_NOTIFY: return Notify(m, dialog, lParam);
    case WM_COMMAND: return Command(m, dialog, LOWORD(wParam), HIWORD(wParam));
  }
  return FALSE;
}

void OpenModuleForm(int moduleCode, int mode) {
  const ModuleScreenParams* m = FindModuleParams(moduleCode);
  if (m == nullptr) return ReturnHome();  // no module of that code
  *m->formMode = mode;
  OpenCatalogueScreen(m->formDialogId, MainWindow);
}

}  // namespace qv
