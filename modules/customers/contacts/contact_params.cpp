// The Contacts module as data: the run-long state of its list and form, its ModuleScreenParams
// (list, form and export side) and its two cascades over the contact links.
#include "modules/customers/contacts/contacts.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Describes the contact screens as one constant object, built at start-up and passed by both
// dialog procedures to the shared list and form code. It points at the variables defined here, so
// the selection, filter and search outlive a dialog and are seen by the list and the form alike.
// The contact's key is a full name composed from two form controls, and that composed name is what
// the list shows, what the export uses as its key and what the cascades look for in linked
// records.
int ContactFormMode = 0;
std::wstring ContactSelectedName;
std::wstring ContactSelectedNumber;
std::wstring ContactFormTeamName;
std::wstring ContactFormMemberName;
int ContactAccountFilterIndex = 0;
std::wstring ContactAccountFilterText;
std::wstring ContactSearchText;
int ContactSearchLength = 0;
std::vector<std::wstring> ContactRowKeyArray;
std::vector<std::wstring> ContactRowNumberArray;
std::vector<std::wstring> DeletedContactNames;

// Expects full names, since links hold the composed text: changing only the last name from "Lee"
// to "Fox" is still a rename from "Ann Lee" to "Ann Fox".
bool ContactRenameCascade(const std::wstring& oldName, const std::wstring& newName) {
  return RenameCascade(LinkedName::Contact, oldName, newName);
}

bool ContactDeleteCascade(const std::wstring& name) {
  return DeleteCascade(LinkedName::Contact, name);
}

namespace {

using namespace rows;
using K = FieldKind;

ModuleScreenParams MakeContactScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = ContactsStore;
  // Property 31, the description, is the last one. The form rows cover 2 and 4 to 31; property 3
  // has no row because it is composed from other controls.
  m.propertyCount = 31;
  m.listDialogId = 106;
  m.moduleCode = 1;
  m.listCommandBase = 6100;
  m.rowIcon = 1;
  m.columns = {{L"Contacts", 240, 3}};
  // Property 3 is the full name. With "Ann" in property 4 and "Lee" in property 5 it holds "Ann
  // Lee", so it must be renewed whenever either part changes. Sorting on it orders the contacts by
  // first name.
  m.keyProperty = 3;
  m.sortProperty = 3;
  // AccountNames carries a store and a property number, not the names themselves. Property 6 is
  // the contact's own link to an account, which form control 1009 edits from the same source.
  m.filters = {NameFilter(1062, AccountNames, 6, &ContactAccountFilterIndex, &ContactAccountFilterText)};
  m.searchEditId = 1001;
  // Several list ids, this one included, come back in the form's rows for other controls. They do
  // not clash, because the list is dialog 106 and the form is dialog 105; an id means something
  // only within its dialog.
  m.listViewId = 1032;
  m.newId = 1034;
  m.clearId = 1035;
  m.exportId = 1530;
  m.cancelId = 1036;
  m.thingWord = L"contact";
  m.capitalThingWord = L"Contact";
  m.searchText = &ContactSearchText;
  m.searchLength = &ContactSearchLength;
  m.selectedKey = &ContactSelectedName;
  m.selectedNumber = &ContactSelectedNumber;
  m.formMode = &ContactFormMode;
  m.rowKeyArray = &ContactRowKeyArray;
  m.rowNumberArray = &ContactRowNumberArray;
  m.deletedKeys = &DeletedContactNames;
  m.linkedName = LinkedName::Contact;  // ContactRenameCascade, ContactDeleteCascade

  // form side
  m.formDialogId = 105;
  m.tabControlId = 1002;
  m.saveId = 1003;
  m.formCancelId = 1004;
  // The order is fixed by the tab numbers in m.fields: putting a caption in between shifts the
  // meaning of each later number, so those rows must be renumbered with it.
  m.tabCaptions = {L"Basic", L"Other1", L"Other2", L"Addr.", L"Addr.", L"Desc."};
  m.tabPadding = 5;
  // Control ids do not follow property order: on tab 2, control 1033 holds property 14 while 1029
  // to 1032 hold 15 to 18. Go by the property number when moving a row. The birthdate row names
  // two controls, 1019 and 1020, for the single property 10.
  m.fields = {
      // tab 0 "Basic"
      FixedChoice(1006, 0, K::Choice, 2, SalutationNames),
      Edit(1007, 0, 4, 20), Edit(1008, 0, 5, 20),
      UnfiledFirstChoice(1009, 0, 6, AccountNames),
      FixedChoice(1010, 0, K::EditableChoice, 7, LeadSourceNames, 50),
      Edit(1011, 0, 8),
      Label(1012, 0), Label(1013, 0), Label(1014, 0), Label(1015, 0), Label(1017, 0),
      // tab 1 "Other1"
      Edit(1018, 1, 9), OptionalDate(1019, 1020, 1, 10), Edit(1021, 1, 11), Edit(1022, 1, 12),
      Edit(1023, 1, 13),
      Label(1024, 1), Label(1025, 1), Label(1026, 1), Label(1027, 1), Label(1028, 1),
      // tab 2 "Other2"
      Edit(1033, 2, 14), Edit(1029, 2, 15), Edit(1030, 2, 16), Edit(1031, 2, 17), Edit(1032, 2, 18),
      Label(1034, 2), Label(1035, 2), Label(1036, 2), Label(1037, 2), Label(1038, 2),
      // tab 3 "Addr." (primary)
      LongEdit(1039, 3, 19, 150), Edit(1040, 3, 20), Edit(1041, 3, 21), Edit(1042, 3, 22),
      Edit(1043, 3, 23),
      Label(1049, 3), Label(1050, 3), Label(1051, 3), Label(1052, 3), Label(1053, 3), Label(1054, 3),
      // tab 4 "Addr." (other)
      LongEdit(1044, 4, 24, 150), Edit(1045, 4, 25), Edit(1046, 4, 26), Edit(1047, 4, 27),
      Edit(1048, 4, 28),
      Label(1055, 4), Label(1056, 4), Label(1057, 4), Label(1058, 4), Label(1059, 4), Label(1060, 4),
      // tab 5 "Desc."
      Field(1274, 5, K::Team, 29), Field(1275, 5, K::AssignedTo, 30),
      LongEdit(1061, 5, 31, 500),
      Label(1276, 5), Label(1277, 5), Label(1278, 5),
  };
  m.keyControl = 1007;        // the first name: blank test, focus after a refusal
  m.keySecondControl = 1008;  // the FullName is the first name, one blank and the last name
  m.duplicateMessage = L"Contact name already exists. Please enter a different name.";
  m.formTeamName = &ContactFormTeamName;
  m.formMemberName = &ContactFormMemberName;

  // export side
  m.exportKeyProperty = 3;
  // Starts at property 6: the first and last name (4 and 5) reach the export only within the full
  // name, exportKeyProperty, and the salutation (2) is not listed at all. The description follows
  // through trailingProperty.
  m.exportFields = {
      {L"Account", 6},        {L"Lead Source", 7},      {L"Title", 8},
      {L"Department", 9},     {L"Birthdate", 10},       {L"Mobile Phone", 11},
      {L"Home Phone", 12},    {L"Other Phone", 13},     {L"Fax", 14},
      {L"E-Mail", 15},        {L"Other E-Mail", 16},    {L"Assistant", 17},
      {L"Assistant Phone", 18}, {L"Primary Address", 19}, {L"City", 20},
      {L"State", 21},         {L"Postal Code", 22},     {L"Country", 23},
      {L"Other Address", 24}, {L"City", 25},            {L"State", 26},
      {L"Postal Code", 27},   {L"Country", 28},         {L"Team", 29},
      {L"Assigned to", 30},
  };
  m.trailingProperty = 31;
  return m;
}

}  // namespace

const ModuleScreenParams ContactScreenParams = MakeContactScreenParams();

}  // namespace qv
