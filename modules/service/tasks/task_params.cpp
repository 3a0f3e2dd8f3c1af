// The Tasks module as data: the run-long state of its list and form, its fixed lists and its
// ModuleScreenParams (list, form and export side). The related record is a pair: the type box
// picks the store whose names the record box offers, and the list's name filter follows its
// type filter the same way.
#include "modules/service/tasks/tasks.h"

#include "screens/param_rows.h"
#include "store/catalogue.h"

namespace qv {

int TaskFormMode = 0;
std::wstring TaskSelectedSubject;
std::wstring TaskSelectedNumber;
std::wstring TaskFormTeamName;
std::wstring TaskFormMemberName;
int TaskNumberCounter = 0;
int TaskTypeFilterIndex = 0;
std::wstring TaskTypeFilterText;
int TaskNameFilterIndex = 0;
std::wstring TaskNameFilterText;
std::wstring TaskSearchText;
int TaskSearchLength = 0;
std::vector<std::wstring> TaskRowKeyArray;
std::vector<std::wstring> TaskRowNumberArray;

const std::vector<const wchar_t*> TaskPriorityNames = {L"High", L"Medium", L"Low"};

const std::vector<const wchar_t*> TaskStatusNames = {
    L"Not Started", L"In Progress", L"Completed", L"Pending Input", L"Deferred",
};

const std::vector<const wchar_t*> RelatedTypeNames = {
    L"- Select -", L"Account", L"Lead", L"Opportunity", L"Quote", L"Order",
};

namespace {

using namespace rows;
using K = FieldKind;

// The names that each related type offers: the key of every record of its store.
std::vector<NameSource> RelatedRecords() {
  return {SourceWhen(L"Account", {AccountsStore, 2}), SourceWhen(L"Lead", {LeadsStore, 6}),
          SourceWhen(L"Opportunity", {OpportunityStore, 2}), SourceWhen(L"Quote", {QuotesStore, 2}),
          SourceWhen(L"Order", {OrdersStore, 2})};
}

ModuleScreenParams MakeTaskScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = TasksStore;
  m.propertyCount = 12;
  m.listDialogId = 153;
  m.moduleCode = 8;
  m.listCommandBase = 12100;
  m.rowIcon = 7;
  m.columns = {{L"Tasks", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  m.filters = {
      FixedFilter(1324, {L"Account", L"Lead", L"Opportunity", L"Quote", L"Order"}, 9, &TaskTypeFilterIndex,
                  &TaskTypeFilterText),
      DependentNameFilter(1329, 0, RelatedRecords(), 10, &TaskNameFilterIndex, &TaskNameFilterText),
  };
  m.searchEditId = 1323;
  m.listViewId = 1325;
  m.newId = 1326;
  m.clearId = 1327;
  m.exportId = 1537;
  m.cancelId = 1328;
  m.thingWord = L"task";
  m.capitalThingWord = L"Task";
  m.searchText = &TaskSearchText;
  m.searchLength = &TaskSearchLength;
  m.selectedKey = &TaskSelectedSubject;
  m.selectedNumber = &TaskSelectedNumber;
  m.formMode = &TaskFormMode;
  m.rowKeyArray = &TaskRowKeyArray;
  m.rowNumberArray = &TaskRowNumberArray;
  m.numberCounter = &TaskNumberCounter;

  // form side
  m.formDialogId = 154;
  m.tabControlId = 1331;
  m.saveId = 1329;
  m.formCancelId = 1330;
  m.tabCaptions = {L"Task", L"Description"};
  m.tabPadding = 38;
  m.fields = {
      // tab 0 "Task"
      Edit(1332, 0, 2),
      OptionalDate(1341, 1340, 0, 3), OptionalDate(1342, 1343, 0, 4),
      FixedChoice(1334, 0, K::EditableChoice, 5, TaskPriorityNames, 50, false),
      Field(1338, 0, K::Team, 6), Field(1339, 0, K::AssignedTo, 7),
      Label(1333, 0), Label(1344, 0), Label(1345, 0), Label(1335, 0), Label(1336, 0), Label(1337, 0),
      // tab 1 "Description": the type box comes before the record box that follows it
      FixedChoice(1347, 1, K::EditableChoice, 8, TaskStatusNames, 50, false),
      PlaceholderChoice(1349, 1, 9, RelatedTypeNames, L"Type"),
      DependentChoice(1348, 1, 10, 1349, RelatedRecords()),
      EditableLookup(1350, 1, 11, {ContactsStore, 3}, 50, 101),
      LongEdit(1353, 1, 12, 500),
      Label(1346, 1), Label(1351, 1), Label(1352, 1),
  };
  m.keyControl = 1332;  // the subject: blank test only, subjects need not be unique
  m.formTeamName = &TaskFormTeamName;
  m.formMemberName = &TaskFormMemberName;

  // export side: the related record's label is the task's own related type
  m.exportKeyProperty = 2;
  m.exportFields = {
      {L"Due Date", 3},    {L"Start Date", 4}, {L"Priority", 5}, {L"Team", 6},
      {L"Assigned to", 7}, {L"Status", 8},
      {nullptr, 10, nullptr, 9},
      {L"Contact", 11},
  };
  m.trailingProperty = 12;
  return m;
}

}  // namespace

const ModuleScreenParams TaskScreenParams = MakeTaskScreenParams();

}  // namespace qv
