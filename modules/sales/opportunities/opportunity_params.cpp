// The Opportunities module as data: the run-long state of its list and form, its fixed lists,
// its ModuleScreenParams (list, form and export side) and its two cascades over the
// opportunity links.
#include "modules/sales/opportunities/opportunities.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Describes the Opportunities module to the shared list and form procedures as one constant record
// of control ids, property numbers and pointers to the variables below. Those procedures reach the
// module's state through the pointers, so the variables must outlive both dialogs, as
// namespace-scope objects do. A property number ties the parts together: 3, the account, is the
// same value in the list filter, on the form and in the export. The cascades use one link kind,
// which the record also carries.
int OpportunityFormMode = 0;
std::wstring OpportunitySelectedName;
std::wstring OpportunitySelectedNumber;
std::wstring OpportunityFormTeamName;
std::wstring OpportunityFormMemberName;
int OpportunityNumberCounter = 0;
int OpportunityAccountFilterIndex = 0;
std::wstring OpportunityAccountFilterText;
std::wstring OpportunitySearchText;
int OpportunitySearchLength = 0;
std::vector<std::wstring> OpportunityRowKeyArray;
std::vector<std::wstring> OpportunityRowNumberArray;
std::vector<std::wstring> DeletedOpportunityNames;

const std::vector<const wchar_t*> OpportunityTypeNames = {L"- None -", L"Existing Business", L"New Business"};

// There is no "- None -" entry here, unlike OpportunityTypeNames, and the box using this list
// passes a final false to FixedChoice that the type box leaves out.
const std::vector<const wchar_t*> SalesStageNames = {
    L"Prospecting",     L"Qualification",       L"Need Analysis",        L"Value Proposition",
    L"Decision Makers", L"Perception Analysis", L"Proposal/Price Quote", L"Negotiation/Review",
    L"Closed Won",      L"Closed Loss",
};

// The match is on the whole name: renaming "Pump" to "Pump 2" changes links holding "Pump" and
// leaves "Pump East" alone.
bool OpportunityRenameCascade(const std::wstring& oldName, const std::wstring& newName) {
  return RenameCascade(LinkedName::Opportunity, oldName, newName);
}

// The two kinds of link end differently: a quote's opportunity becomes empty, while a task's
// related name becomes "Unfiled".
bool OpportunityDeleteCascade(const std::wstring& name) {
  return DeleteCascade(LinkedName::Opportunity, name);
}

namespace {

using namespace rows;
using K = FieldKind;

ModuleScreenParams MakeOpportunityScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = OpportunityStore;
  m.propertyCount = 13;
  m.listDialogId = 146;
  m.moduleCode = 4;
  m.listCommandBase = 9100;
  m.rowIcon = 4;
  m.columns = {{L"Opportunities", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  // Property 3 is also what the account box 1195 on the form edits. With "All" at 0 and "Unfiled"
  // at 1, index 4 means the third account.
  m.filters = {NameFilter(1189, AccountNames, 3, &OpportunityAccountFilterIndex, &OpportunityAccountFilterText)};
  m.searchEditId = 1188;
  m.listViewId = 1190;
  m.newId = 1191;
  m.clearId = 1192;
  m.exportId = 1532;
  m.cancelId = 1193;
  m.thingWord = L"opportunity";
  m.capitalThingWord = L"Opportunity";
  m.searchText = &OpportunitySearchText;
  m.searchLength = &OpportunitySearchLength;
  m.selectedKey = &OpportunitySelectedName;
  m.selectedNumber = &OpportunitySelectedNumber;
  m.formMode = &OpportunityFormMode;
  m.rowKeyArray = &OpportunityRowKeyArray;
  m.rowNumberArray = &OpportunityRowNumberArray;
  m.deletedKeys = &DeletedOpportunityNames;
  m.numberCounter = &OpportunityNumberCounter;
  m.linkedName = LinkedName::Opportunity;  // OpportunityRenameCascade, OpportunityDeleteCascade

  // form side
  m.formDialogId = 147;
  m.tabControlId = 1185;
  m.saveId = 1186;
  m.formCancelId = 1187;
  m.tabCaptions = {L"Opportunity", L"Other", L"Description"};
  m.tabPadding = 16;
  // Each entry gives its control id, then its tab, counted from 0 in tabCaptions; an optional date
  // has two ids before the tab. Properties 2 to 13 are each bound once, so a new property needs a
  // control here, a higher propertyCount and a place in the export.
  m.fields = {
      // tab 0 "Opportunity"
      Edit(1001, 0, 2),
      UnfiledFirstChoice(1195, 0, 3, AccountNames),
      FixedChoice(1196, 0, K::EditableChoice, 4, OpportunityTypeNames, 50),
      FixedChoice(1197, 0, K::EditableChoice, 5, LeadSourceNames, 50),
      Label(1199, 0), Label(1200, 0), Label(1201, 0), Label(1202, 0),
      // tab 1 "Other"
      Edit(1204, 1, 6), OptionalDate(1205, 1206, 1, 7), Edit(1207, 1, 8), Edit(1208, 1, 9),
      FixedChoice(1209, 1, K::EditableChoice, 10, SalesStageNames, 50, false),
      Label(1210, 1), Label(1211, 1), Label(1212, 1), Label(1213, 1), Label(1214, 1), Label(1215, 1),
      // tab 2 "Description"
      Field(1289, 2, K::Team, 11), Field(1290, 2, K::AssignedTo, 12),
      LongEdit(1198, 2, 13, 500),
      Label(1291, 2), Label(1292, 2), Label(1293, 2),
  };
  m.keyControl = 1001;  // names repeat; tasks name an opportunity, so "All" and "Unfiled" are refused
  // A deleted opportunity's tasks are set to "Unfiled", so a record of that name would seem to own
  // them.
  m.refuseReservedNames = true;
  m.notValidMessage = L"Opportunity name is not valid. Please enter a different name.";
  m.formTeamName = &OpportunityFormTeamName;
  m.formMemberName = &OpportunityFormMemberName;

  // export side
  m.exportKeyProperty = 2;
  m.exportFields = {
      {L"Account", 3},   {L"Type", 4},        {L"Lead Source", 5}, {L"Amount", 6},
      {L"Expected Close Date", 7}, {L"Next Step", 8}, {L"Probability", 9}, {L"Sales Stage", 10},
      {L"Team", 11},     {L"Assigned to", 12},
  };
  // The description stands apart from exportFields, which stops at 12; adding it there too would
  // name it twice.
  m.trailingProperty = 13;
  return m;
}

}  // namespace

// Objects in one source file are initialized in order of definition, so this must stay below the
// type and stage lists that its builder reads.
const ModuleScreenParams OpportunityScreenParams = MakeOpportunityScreenParams();

}  // namespace qv
