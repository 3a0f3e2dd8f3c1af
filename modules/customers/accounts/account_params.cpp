// The Accounts module as data: the run-long state of its list and form, its ModuleScreenParams
// (list, form and export side) and its two cascades over the account links.
#include "modules/customers/accounts/accounts.h"

#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Builds one constant description of the account screens at start-up, which the list and form
// procedures hand to the shared list and form code. The description holds the addresses of the
// variables defined here, not their values, so both dialogs work on the same remembered state
// while the description itself never changes. Property numbers tie its parts together: one number
// names the same stored value in the list, the form and the export. The two cascades pass a rename
// or delete on to the link code.
int AccountFormMode = 0;
std::wstring AccountSelectedName;
std::wstring AccountSelectedNumber;
std::wstring AccountFormTeamName;
std::wstring AccountFormMemberName;
int AccountIndustryFilterIndex = 0;
std::wstring AccountIndustryFilterText;
std::wstring AccountSearchText;
int AccountSearchLength = 0;
std::vector<std::wstring> AccountRowKeyArray;
std::vector<std::wstring> AccountRowNumberArray;
std::vector<std::wstring> DeletedAccountNames;

// Keep this above AccountScreenParams: objects like these are constructed in the order of their
// definitions within a file, and building the params hands this list on.
const std::vector<const wchar_t*> AccountTypeNames = {
    L"Analyst", L"Competitor", L"Customer", L"Integrator", L"Investor",
    L"Partner", L"Press",      L"Prospect", L"Reseller",   L"Other",
};

// The LinkedName value is what tells the shared cascade whose links to rewrite. It has to agree
// with m.linkedName in the params, and the result goes back to the caller unchanged.
bool AccountRenameCascade(const std::wstring& oldName, const std::wstring& newName) {
  return RenameCascade(LinkedName::Account, oldName, newName);
}

bool AccountDeleteCascade(const std::wstring& name) {
  return DeleteCascade(LinkedName::Account, name);
}

namespace {

using namespace rows;
using K = FieldKind;

ModuleScreenParams MakeAccountScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = AccountsStore;
  // The highest property number used below. A new property needs this count raised, and a row in
  // m.fields and m.exportFields if it is to be edited and exported.
  m.propertyCount = 26;
  m.listDialogId = 143;
  m.moduleCode = 2;
  m.listCommandBase = 7100;
  m.rowIcon = 2;
  m.columns = {{L"Accounts", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  // Filters on property 4, the one that form control 1067 edits, and both draw on
  // IndCatNames(IndustryKind). Change the source or the property in both places, or the filter
  // offers names that the form does not store.
  m.filters = {NameFilter(1423, IndCatNames(IndustryKind), 4, &AccountIndustryFilterIndex, &AccountIndustryFilterText)};
  m.searchEditId = 1112;
  m.listViewId = 1113;
  m.newId = 1114;
  m.clearId = 1115;
  m.exportId = 1529;
  m.cancelId = 1116;
  m.thingWord = L"account";
  m.capitalThingWord = L"Account";
  m.searchText = &AccountSearchText;
  m.searchLength = &AccountSearchLength;
  m.selectedKey = &AccountSelectedName;
  m.selectedNumber = &AccountSelectedNumber;
  m.formMode = &AccountFormMode;
  m.rowKeyArray = &AccountRowKeyArray;
  m.rowNumberArray = &AccountRowNumberArray;
  m.deletedKeys = &DeletedAccountNames;
  m.linkedName = LinkedName::Account;  // AccountRenameCascade, AccountDeleteCascade

  // form side
  m.formDialogId = 142;
  m.tabControlId = 1063;
  m.saveId = 1064;
  m.formCancelId = 1065;
  // A caption's position is the tab number given in the rows of m.fields. Two tabs read "Addr.",
  // so only the position tells billing (2) from shipping (3).
  m.tabCaptions = {L"Acct.", L"Contact", L"Addr.", L"Addr.", L"Desc."};
  m.tabPadding = 9;
  // In the rows that hold a value, the control id comes first, then the tab, and the property
  // number follows. Properties 2 to 26 each appear once here; a number used twice would make two
  // controls share one stored value. The Label rows carry no property, just the tab they belong
  // to.
  m.fields = {
      // tab 0 "Acct."
      Edit(1001, 0, 2),
      FixedChoice(1066, 0, K::EditableChoice, 3, AccountTypeNames, 50, false),
      UnfiledFirstChoice(1067, 0, 4, IndCatNames(IndustryKind)),
      Edit(1068, 0, 5), Edit(1069, 0, 6), Edit(1070, 0, 7),
      Label(1071, 0), Label(1072, 0), Label(1073, 0), Label(1074, 0), Label(1075, 0), Label(1076, 0),
      // tab 1 "Contact"
      Edit(1077, 1, 8), Edit(1078, 1, 9), Edit(1079, 1, 10), Edit(1080, 1, 11), Edit(1081, 1, 12),
      Edit(1082, 1, 13),
      Label(1083, 1), Label(1084, 1), Label(1085, 1), Label(1086, 1), Label(1087, 1), Label(1088, 1),
      // tab 2 "Addr." (billing)
      LongEdit(1089, 2, 14, 150), Edit(1090, 2, 15), Edit(1091, 2, 16), Edit(1092, 2, 17),
      Edit(1093, 2, 18),
      Label(1099, 2), Label(1100, 2), Label(1101, 2), Label(1102, 2), Label(1103, 2), Label(1104, 2),
      // tab 3 "Addr." (shipping)
      LongEdit(1094, 3, 19, 150), Edit(1095, 3, 20), Edit(1096, 3, 21), Edit(1097, 3, 22),
      Edit(1098, 3, 23),
      Label(1105, 3), Label(1106, 3), Label(1107, 3), Label(1108, 3), Label(1109, 3), Label(1110, 3),
      // tab 4 "Desc."
      Field(1279, 4, K::Team, 24), Field(1280, 4, K::AssignedTo, 25),
      LongEdit(1111, 4, 26, 500),
      Label(1283, 4), Label(1282, 4), Label(1281, 4),
  };
  m.keyControl = 1001;
  // Other records link to an account by its name, and a deleted account leaves "Unfiled" in those
  // links. An account with that very name could not be told from no account.
  m.refuseReservedNames = true;
  m.notValidMessage = L"Account name is not valid. Please enter a different name.";
  m.duplicateMessage = L"Account name already exists. Please enter a different name.";
  m.formTeamName = &AccountFormTeamName;
  m.formMemberName = &AccountFormMemberName;

  // export side
  m.exportKeyProperty = 2;
  // The name (2) and the description (26) are missing here because exportKeyProperty and
  // trailingProperty carry them. "City", "State", "Postal Code" and "Country" occur twice, so the
  // property number is what separates billing (15 to 18) from shipping (20 to 23).
  m.exportFields = {
      {L"Type", 3},         {L"Industry", 4},         {L"Revenue", 5},       {L"Ownership", 6},
      {L"Employees", 7},    {L"Phone", 8},            {L"Fax", 9},           {L"Other Phone", 10},
      {L"E-Mail", 11},      {L"Other E-Mail", 12},    {L"Website", 13},      {L"Billing Address", 14},
      {L"City", 15},        {L"State", 16},           {L"Postal Code", 17},  {L"Country", 18},
      {L"Shipping Address", 19}, {L"City", 20},       {L"State", 21},        {L"Postal Code", 22},
      {L"Country", 23},     {L"Team", 24},            {L"Assigned to", 25},
  };
  m.trailingProperty = 26;
  return m;
}

}  // namespace

const ModuleScreenParams AccountScreenParams = MakeAccountScreenParams();

}  // namespace qv
