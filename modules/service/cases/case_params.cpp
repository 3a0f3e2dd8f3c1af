// The Cases module as data: the run-long state of its list and form, its priority and status
// lists and its ModuleScreenParams (list, form and export side).
#include "modules/service/cases/cases.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"

namespace qv {

int CaseFormMode = 0;
std::wstring CaseSelectedSubject;
std::wstring CaseSelectedNumber;
std::wstring CaseFormTeamName;
std::wstring CaseFormMemberName;
int CaseNumberCounter = 0;
int CaseAccountFilterIndex = 0;
std::wstring CaseAccountFilterText;
std::wstring CaseSearchText;
int CaseSearchLength = 0;
std::vector<std::wstring> CaseRowKeyArray;
std::vector<std::wstring> CaseRowNumberArray;

const std::vector<const wchar_t*> CasePriorityNames = {L"High", L"Medium", L"Low"};

const std::vector<const wchar_t*> CaseStatusNames = {
    L"- None -", L"New", L"Assigned", L"Closed", L"Pending Input", L"Rejected", L"Duplicate",
};

namespace {

using namespace rows;
using K = FieldKind;

ModuleScreenParams MakeCaseScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = CasesStore;
  m.propertyCount = 9;
  m.listDialogId = 151;
  m.moduleCode = 7;
  m.listCommandBase = 11100;
  m.rowIcon = 6;
  m.columns = {{L"Cases", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  m.filters = {NameFilter(1301, AccountNames, 7, &CaseAccountFilterIndex, &CaseAccountFilterText)};
  m.searchEditId = 1300;
  m.listViewId = 1302;
  m.newId = 1303;
  m.clearId = 1304;
  m.exportId = 1536;
  m.cancelId = 1305;
  m.thingWord = L"case";
  m.capitalThingWord = L"Case";
  m.searchText = &CaseSearchText;
  m.searchLength = &CaseSearchLength;
  m.selectedKey = &CaseSelectedSubject;
  m.selectedNumber = &CaseSelectedNumber;
  m.formMode = &CaseFormMode;
  m.rowKeyArray = &CaseRowKeyArray;
  m.rowNumberArray = &CaseRowNumberArray;
  m.numberCounter = &CaseNumberCounter;

  // form side
  m.formDialogId = 152;
  m.tabControlId = 1306;
  m.saveId = 1307;
  m.formCancelId = 1308;
  m.tabCaptions = {L"Case", L"Description"};
  m.tabPadding = 38;
  m.fields = {
      // tab 0 "Case"
      Edit(1016, 0, 2),
      FixedChoice(1309, 0, K::EditableChoice, 3, CasePriorityNames, 50, false),
      FixedChoice(1310, 0, K::EditableChoice, 4, CaseStatusNames, 50),
      Field(1311, 0, K::Team, 5), Field(1312, 0, K::AssignedTo, 6),
      UnfiledFirstChoice(1313, 0, 7, AccountNames),
      Label(1314, 0), Label(1315, 0), Label(1316, 0), Label(1320, 0), Label(1321, 0), Label(1322, 0),
      // tab 1 "Description"
      LongEdit(1319, 1, 8, 500), LongEdit(1062, 1, 9, 500),
      Label(1317, 1), Label(1318, 1),
  };
  m.keyControl = 1016;  // the subject: blank test only, subjects need not be unique
  m.formTeamName = &CaseFormTeamName;
  m.formMemberName = &CaseFormMemberName;

  // export side: the description and the resolution are labelled fields, no trailing text
  m.exportKeyProperty = 2;
  m.exportFields = {
      {L"Priority", 3}, {L"Status", 4},      {L"Team", 5},        {L"Assigned to", 6},
      {L"Account", 7},  {L"Description", 8}, {L"Resolution", 9},
  };
  return m;
}

}  // namespace

const ModuleScreenParams CaseScreenParams = MakeCaseScreenParams();

}  // namespace qv
