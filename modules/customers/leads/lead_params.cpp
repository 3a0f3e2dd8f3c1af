// The Leads module as data: the run-long state of its list and form, its status list, its
// ModuleScreenParams (list, form and export side) and its two cascades over the lead links.
#include "modules/customers/leads/leads.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Gives the shared list and form code what it needs to run the lead screens: one constant
// description, built at start-up, that refers to the variables here by address so that both
// dialogs share them for the whole run. A lead is known by a full name made from two form
// controls, and the list, the export key and the cascades all rely on that name. Property numbers,
// not control ids or row order, say which stored value a form or export row means.
int LeadFormMode = 0;
std::wstring LeadSelectedName;
std::wstring LeadSelectedNumber;
std::wstring LeadFormTeamName;
std::wstring LeadFormMemberName;
int LeadAccountFilterIndex = 0;
std::wstring LeadAccountFilterText;
std::wstring LeadSearchText;
int LeadSearchLength = 0;
std::vector<std::wstring> LeadRowKeyArray;
std::vector<std::wstring> LeadRowNumberArray;
std::vector<std::wstring> DeletedLeadNames;

// Has to be defined before LeadScreenParams, whose construction uses it; within one file,
// construction follows the order of definition. The box in the form is an EditableChoice, so a
// stored status need not be one of these.
const std::vector<const wchar_t*> LeadStatusNames = {
    L"- None -", L"New", L"Assigned", L"In Process", L"Converted", L"Recycled", L"Dead",
};

// The old name must be the full name as stored before the edit, because links are matched by exact
// text. LinkedName::Lead keeps a contact or account of the same name out of it.
bool LeadRenameCascade(const std::wstring& oldName, const std::wstring& newName) {
  return RenameCascade(LinkedName::Lead, oldName, newName);
}

bool LeadDeleteCascade(const std::wstring& name) {
  return DeleteCascade(LinkedName::Lead, name);
}

namespace {

using namespace rows;
using K = FieldKind;

ModuleScreenParams MakeLeadScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = LeadsStore;
  // Counts up to property 32, the description. The form has a row for each of 2 to 32 except 6,
  // the full name, which has no control of its own.
  m.propertyCount = 32;
  m.listDialogId = 144;
  m.moduleCode = 3;
  m.listCommandBase = 8100;
  m.rowIcon = 3;
  m.columns = {{L"Leads", 240, 6}};
  // The number differs from the contacts' 3 because the lead source fields (2 to 4) and the
  // salutation (5) come before the name. Column, key, sort and export key all use 6; changing one
  // alone would show or export something other than the name that links hold.
  m.keyProperty = 6;
  m.sortProperty = 6;
  // Property 9 is the lead's account link, also edited by form control 1149 on tab 1. Both take
  // their choices from AccountNames, so an account added to the store needs no change here.
  m.filters = {NameFilter(1122, AccountNames, 9, &LeadAccountFilterIndex, &LeadAccountFilterText)};
  m.searchEditId = 1121;
  m.listViewId = 1123;
  m.newId = 1124;
  m.clearId = 1125;
  m.exportId = 1531;
  m.cancelId = 1126;
  m.thingWord = L"lead";
  m.capitalThingWord = L"Lead";
  // These are addresses of variables with static lifetime, so they stay valid for as long as the
  // params do. Pointing one at a local variable would leave it dangling once this function
  // returns.
  m.searchText = &LeadSearchText;
  m.searchLength = &LeadSearchLength;
  m.selectedKey = &LeadSelectedName;
  m.selectedNumber = &LeadSelectedNumber;
  m.formMode = &LeadFormMode;
  m.rowKeyArray = &LeadRowKeyArray;
  m.rowNumberArray = &LeadRowNumberArray;
  m.deletedKeys = &DeletedLeadNames;
  m.linkedName = LinkedName::Lead;  // LeadRenameCascade, LeadDeleteCascade

  // form side
  m.formDialogId = 145;
  m.tabControlId = 1120;
  m.saveId = 1118;
  m.formCancelId = 1119;
  // Tab numbers count from 0, so "Contact" is tab 2, and the two "Addr." tabs are 3 (primary) and
  // 4 (other).
  m.tabCaptions = {L"Lead", L"Other", L"Contact", L"Addr.", L"Addr.", L"Desc."};
  m.tabPadding = 5;
  // Rows stand in screen order, not property order: tab 0 begins with the name parts 5, 7 and 8
  // and then goes back to 2, 3 and 4. Control 1001 holds the last name although the ids around it
  // run from 1127, and keySecondControl refers to it, so a new id must be changed in both places.
  m.fields = {
      // tab 0 "Lead"
      FixedChoice(1127, 0, K::Choice, 5, SalutationNames),
      Edit(1128, 0, 7, 20), Edit(1001, 0, 8, 20),
      FixedChoice(1129, 0, K::EditableChoice, 2, LeadSourceNames, 50),
      LongEdit(1130, 0, 3, 150), Edit(1131, 0, 4),
      Label(1132, 0), Label(1133, 0), Label(1134, 0), Label(1135, 0), Label(1136, 0), Label(1137, 0),
      // tab 1 "Other"
      UnfiledFirstChoice(1149, 1, 9, AccountNames),
      Edit(1139, 1, 10), Edit(1140, 1, 11),
      FixedChoice(1141, 1, K::EditableChoice, 12, LeadStatusNames, 50),
      LongEdit(1142, 1, 13, 150),
      Label(1143, 1), Label(1144, 1), Label(1145, 1), Label(1146, 1), Label(1147, 1), Label(1148, 1),
      // tab 2 "Contact"
      Edit(1150, 2, 14), Edit(1151, 2, 15), Edit(1152, 2, 16), Edit(1153, 2, 17), Edit(1154, 2, 18),
      Edit(1155, 2, 19),
      Label(1156, 2), Label(1157, 2), Label(1158, 2), Label(1159, 2), Label(1160, 2), Label(1161, 2),
      // tab 3 "Addr." (primary)
      LongEdit(1162, 3, 20, 150), Edit(1163, 3, 21), Edit(1164, 3, 22), Edit(1165, 3, 23),
      Edit(1166, 3, 24),
      Label(1172, 3), Label(1173, 3), Label(1174, 3), Label(1175, 3), Label(1176, 3), Label(1177, 3),
      // tab 4 "Addr." (other)
      LongEdit(1167, 4, 25, 150), Edit(1168, 4, 26), Edit(1169, 4, 27), Edit(1170, 4, 28),
      Edit(1171, 4, 29),
      Label(1178, 4), Label(1179, 4), Label(1180, 4), Label(1181, 4), Label(1182, 4), Label(1183, 4),
      // tab 5 "Desc."
      Field(1284, 5, K::Team, 30), Field(1285, 5, K::AssignedTo, 31),
      LongEdit(1184, 5, 32, 500),
      Label(1288, 5), Label(1287, 5), Label(1286, 5),
  };
  m.keyControl = 1128;        // the first name: blank test, focus after a refusal
  m.keySecondControl = 1001;  // the FullName is the first name, one blank and the last name
  m.duplicateMessage = L"Lead name already exists. Please enter a different name.";
  m.formTeamName = &LeadFormTeamName;
  m.formMemberName = &LeadFormMemberName;

  // export side
  m.exportKeyProperty = 6;
  // Goes from property 4 to 9 because the salutation and name parts (5, 7 and 8) are left out and
  // the full name (6) is the export key. Headings repeat for the two addresses: "City" is 21 for
  // the primary one and 26 for the other.
  m.exportFields = {
      {L"Lead Source", 2},      {L"Lead Source Description", 3}, {L"Referred by", 4},
      {L"Account", 9},          {L"Title", 10},                  {L"Department", 11},
      {L"Status", 12},          {L"Status Description", 13},     {L"Mobile", 14},
      {L"Home Phone", 15},      {L"Office Phone", 16},           {L"Fax", 17},
      {L"E-Mail", 18},          {L"Other E-Mail", 19},           {L"Primary Address", 20},
      {L"City", 21},            {L"State", 22},                  {L"Postal Code", 23},
      {L"Country", 24},         {L"Other Address", 25},          {L"City", 26},
      {L"State", 27},           {L"Postal Code", 28},            {L"Country", 29},
      {L"Team", 30},            {L"Assigned to", 31},
  };
  m.trailingProperty = 32;
  return m;
}

}  // namespace

// Needs to stay below the lists and variables of this file that its construction refers to.
const ModuleScreenParams LeadScreenParams = MakeLeadScreenParams();

}  // namespace qv
