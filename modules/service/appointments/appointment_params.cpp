// The Appointments module as data: the run-long state of its list and form, its fixed lists
// and its ModuleScreenParams (list, form and export side). The list is a dated list: sorted by
// the date's sort key, the date beside the subject, a type filter and the date filter.
#include "modules/service/appointments/appointments.h"

#include "modules/service/appointments/appointment_form.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"

namespace qv {

int AppointmentFormMode = 0;
std::wstring AppointmentSelectedSubject;
std::wstring AppointmentSelectedNumber;
int AppointmentNumberCounter = 0;
std::wstring AppointmentFormTeamName;
std::wstring AppointmentFormMemberName;
int AppointmentTypeFilterIndex = 0;
std::wstring AppointmentTypeFilterText;
int AppointmentDateMode = 1;
std::wstring AppointmentMonthFilterText;
std::wstring AppointmentDateFilterText;
ce::SYSTEMTIME AppointmentListDate;
bool AppointmentListDateSet = false;
std::wstring AppointmentSearchText;
int AppointmentSearchLength = 0;
std::vector<std::wstring> AppointmentRowKeyArray;
std::vector<std::wstring> AppointmentRowNumberArray;

const std::vector<const wchar_t*> AppointmentTypeNames = {L"Appointment", L"Meeting", L"Call"};

const std::vector<const wchar_t*> ReminderMinutes = {
    L"5", L"10", L"15", L"20", L"25", L"30", L"35", L"40", L"45", L"50", L"55", L"60",
};

namespace {

using namespace rows;
using K = FieldKind;

// The contact box: any typed text, or the full name of a contact.
FormField ContactChoice(int id, int tab, int property) {
  FormField f = Field(id, tab, K::EditableChoice, property, 50);
  f.lookup = {ContactsStore, 3};
  return f;
}

// A control of the first tab shown only while the reminder's box is ticked.
FormField WhileTicked(FormField f, int checkBoxId) {
  f.tickedBy = checkBoxId;
  return f;
}

ModuleScreenParams MakeAppointmentScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = AppointmentStore;
  m.propertyCount = 18;
  m.listDialogId = 155;
  m.moduleCode = 9;
  m.listCommandBase = 20100;
  m.rowIcon = 0;
  m.columns = {{L"Appointments", 140, 2}, {L"Date", 100, 4}};
  m.keyProperty = 2;
  m.sortProperty = 5;
  m.filters = {FixedFilter(1385, AppointmentTypeNames, 3, &AppointmentTypeFilterIndex, &AppointmentTypeFilterText)};
  m.dateFilter = DateModeFilter(1386, 1387, 1388, 6, 4,
                                {&AppointmentDateMode, &AppointmentMonthFilterText, &AppointmentDateFilterText,
                                 &AppointmentListDate, &AppointmentListDateSet});
  m.searchEditId = 1384;
  m.listViewId = 1360;
  m.newId = 1357;
  m.clearId = 1358;
  m.exportId = 1538;
  m.cancelId = 1359;
  m.thingWord = L"appointment";
  m.capitalThingWord = L"Appointment";
  m.searchText = &AppointmentSearchText;
  m.searchLength = &AppointmentSearchLength;
  m.selectedKey = &AppointmentSelectedSubject;
  m.selectedNumber = &AppointmentSelectedNumber;
  m.formMode = &AppointmentFormMode;
  m.rowKeyArray = &AppointmentRowKeyArray;
  m.rowNumberArray = &AppointmentRowNumberArray;
  m.numberCounter = &AppointmentNumberCounter;

  // form side
  m.formDialogId = 156;
  m.tabControlId = 1356;
  m.saveId = 1354;
  m.formCancelId = 1355;
  m.tabCaptions = {L"Appointment", L"Description"};
  m.tabPadding = 30;
  m.fields = {
      // tab 0 "Appointment"
      Edit(1362, 0, 2, 50),
      FixedChoice(1363, 0, K::Choice, 3, AppointmentTypeNames),
      Field(1366, 0, K::Control),  // the date: properties 4 to 6
      Field(1377, 0, K::Control),  // from: property 7
      Field(1381, 0, K::Control),  // to: property 8
      Field(1378, 0, K::Control),  // "R1 ": properties 9, 11 and 13
      Field(1382, 0, K::Control),  // "R2 ": properties 10, 12 and 14
      WhileTicked(FixedChoice(1383, 0, K::Choice, 0, ReminderMinutes), 1378),
      WhileTicked(FixedChoice(1385, 0, K::Choice, 0, ReminderMinutes), 1382),
      WhileTicked(Label(1380, 0), 1378), WhileTicked(Label(1384, 0), 1382),
      ContactChoice(1370, 0, 15),
      Label(1361, 0), Label(1364, 0), Label(1365, 0), Label(1367, 0), Label(1368, 0), Label(1369, 0),
      // tab 1 "Description"
      Field(1372, 1, K::Team, 16), Field(1373, 1, K::AssignedTo, 17),
      LongEdit(1374, 1, 18, 500),
      Label(1371, 1), Label(1375, 1), Label(1376, 1),
  };
  m.keyControl = 1362;
  m.formTeamName = &AppointmentFormTeamName;
  m.formMemberName = &AppointmentFormMemberName;
  m.setUpForm = SetUpAppointmentPickers;
  m.loadRecord = LoadAppointmentPickers;
  m.completeRecord = CompleteAppointmentRecord;

  // export side
  m.exportKeyProperty = 2;
  m.exportFields = {
      {L"Type", 3},
      {L"Date", 4},
      {L"From", 7},
      {L"Remind before", 13, nullptr, 0, L" minutes"},
      {L"To", 8},
      {L"Remind before", 14, nullptr, 0, L" minutes"},
      {L"Contact", 15},
      {L"Team", 16},
      {L"Assigned to", 17},
  };
  m.trailingProperty = 18;
  return m;
}

}  // namespace

const ModuleScreenParams AppointmentScreenParams = MakeAppointmentScreenParams();

}  // namespace qv
