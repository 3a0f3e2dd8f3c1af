// The Quotes module as data: the run-long state of its list and form, its ModuleScreenParams
// (list, form and export side) and its two cascades over the tasks related to a quote.
#include "modules/sales/quotes/quotes.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Describes the quote list and form as one constant table, which ModuleListProc and ModuleFormProc
// receive with each dialog message. The table holds the addresses of the variables below, so what
// one screen leaves in them, such as the selected quote or the filters, is there for the next. The
// two cascades stand beside it and pass the same LinkedName value that the table carries.
int QuoteFormMode = 0;
std::wstring QuoteSelectedSubject;
std::wstring QuoteSelectedNumber;
std::wstring QuoteFormTeamName;
std::wstring QuoteFormMemberName;
int QuoteNumberCounter = 0;
int QuoteAccountFilterIndex = 0;
std::wstring QuoteAccountFilterText;
int QuoteProductFilterIndex = 0;
std::wstring QuoteProductFilterText;
std::wstring QuoteSearchText;
int QuoteSearchLength = 0;
std::vector<std::wstring> QuoteRowKeyArray;
std::vector<std::wstring> QuoteRowNumberArray;
std::vector<std::wstring> DeletedQuoteSubjects;

// Must stay above QuoteScreenParams: variables in one source file are initialised in the order of
// their definitions, and building the table reads this vector.
const std::vector<const wchar_t*> QuoteStageNames = {
    L"Draft",     L"Negotiation",     L"Delivered",   L"On Hold",
    L"Confirmed", L"Closed Accepted", L"Closed Lost", L"Closed Dead",
};

// Tasks are matched by subject text, not by RecordNumber, so quotes that share a subject also
// share the tasks this moves.
bool QuoteRenameCascade(const std::wstring& oldSubject, const std::wstring& newSubject) {
  return RenameCascade(LinkedName::Quote, oldSubject, newSubject);
}

bool QuoteDeleteCascade(const std::wstring& subject) {
  return DeleteCascade(LinkedName::Quote, subject);
}

namespace {

using namespace rows;
using K = FieldKind;

// The 2 is the property of the store's records that supplies the offered names.
constexpr NameSource Products{ProductsStore, 2};
constexpr NameSource Opportunities{OpportunityStore, 2};

ModuleScreenParams MakeQuoteScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = QuotesStore;
  // Has to cover the highest property used below, 27, the description; properties 2 to 27 each
  // have a form control and 1 has none.
  m.propertyCount = 27;
  m.listDialogId = 148;
  m.moduleCode = 5;
  m.listCommandBase = 10100;
  m.rowIcon = 5;
  m.columns = {{L"Quotes", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  // Filters compare properties 7 (account) and 3 (product). Control 1225 is the product filter
  // here but the purchase order box on the form; ids need to be unique only within one dialog.
  m.filters = {
      NameFilter(1220, AccountNames, 7, &QuoteAccountFilterIndex, &QuoteAccountFilterText),
      NameFilter(1225, Products, 3, &QuoteProductFilterIndex, &QuoteProductFilterText),
  };
  m.searchEditId = 1219;
  m.listViewId = 1221;
  m.newId = 1222;
  m.clearId = 1223;
  m.exportId = 1533;
  m.cancelId = 1224;
  m.thingWord = L"quote";
  m.capitalThingWord = L"Quote";
  m.searchText = &QuoteSearchText;
  m.searchLength = &QuoteSearchLength;
  m.selectedKey = &QuoteSelectedSubject;
  m.selectedNumber = &QuoteSelectedNumber;
  m.formMode = &QuoteFormMode;
  m.rowKeyArray = &QuoteRowKeyArray;
  m.rowNumberArray = &QuoteRowNumberArray;
  // Set along with linkedName; the case and appointment tables leave both out, as no other record
  // names theirs.
  m.deletedKeys = &DeletedQuoteSubjects;
  m.numberCounter = &QuoteNumberCounter;
  m.linkedName = LinkedName::Quote;  // QuoteRenameCascade, QuoteDeleteCascade

  // form side
  m.formDialogId = 149;
  m.tabControlId = 1216;
  m.saveId = 1217;
  m.formCancelId = 1218;
  // A caption's position is the tab number used in the field rows, so the first "Addr." is tab 2
  // and the second tab 3.
  m.tabCaptions = {L"Quote", L"Other", L"Addr.", L"Addr.", L"Desc."};
  m.tabPadding = 9;
  m.fields = {
      // tab 0 "Quote"
      Edit(1001, 0, 2), UnfiledFirstChoice(1257, 0, 3, Products),
      Edit(1225, 0, 4), Edit(1226, 0, 5), Edit(1227, 0, 6),
      UnfiledFirstChoice(1250, 0, 7, AccountNames),
      Label(1228, 0), Label(1229, 0), Label(1230, 0), Label(1231, 0), Label(1265, 0), Label(1440, 0),
      // tab 1 "Other": the typed boxes take any length and Save keeps 50 characters
      NamesChoice(1233, 1, K::EditableChoice, 8, Opportunities),
      FixedChoice(1234, 1, K::EditableChoice, 9, QuoteStageNames, 0, false),
      OptionalDate(1235, 1236, 1, 10), Edit(1232, 1, 11), Edit(1237, 1, 12),
      Label(1238, 1), Label(1239, 1), Label(1240, 1), Label(1241, 1), Label(1242, 1),
      // tab 2 "Addr." (billing)
      NamesChoice(1244, 2, K::EditableChoice, 13, ContactFullNames),
      LongEdit(1245, 2, 14, 150), Edit(1246, 2, 15), Edit(1247, 2, 16), Edit(1248, 2, 17),
      Edit(1249, 2, 18),
      Label(1258, 2), Label(1259, 2), Label(1260, 2), Label(1261, 2), Label(1262, 2), Label(1263, 2),
      Label(1264, 2),
      // tab 3 "Addr." (shipping)
      NamesChoice(1251, 3, K::EditableChoice, 19, ContactFullNames),
      LongEdit(1252, 3, 20, 150), Edit(1253, 3, 21), Edit(1254, 3, 22), Edit(1255, 3, 23),
      Edit(1256, 3, 24),
      Label(1266, 3), Label(1267, 3), Label(1268, 3), Label(1269, 3), Label(1270, 3), Label(1271, 3),
      Label(1272, 3),
      // tab 4 "Desc."
      Field(1295, 4, K::Team, 25), Field(1296, 4, K::AssignedTo, 26),
      LongEdit(1273, 4, 27, 500),
      Label(1297, 4), Label(1298, 4), Label(1299, 4),
  };
  m.keyControl = 1001;  // subjects repeat; tasks name a quote, so "All" and "Unfiled" are refused
  // QuoteDeleteCascade leaves "Unfiled" in tasks, so a quote of that name would match tasks whose
  // quote is gone.
  m.refuseReservedNames = true;
  m.notValidMessage = L"Quote name is not valid. Please enter a different name.";
  m.formTeamName = &QuoteFormTeamName;
  m.formMemberName = &QuoteFormMemberName;

  // export side
  m.exportKeyProperty = 2;
  // Contact to Country appear twice with equal labels; order alone tells billing (13 to 18) from
  // shipping (19 to 24).
  m.exportFields = {
      {L"Product", 3},      {L"Purchase Order #", 4}, {L"Sub total", 5},       {L"Shipping", 6},
      {L"Account", 7},      {L"Opportunity", 8},      {L"Quote Stage", 9},     {L"Valid Until", 10},
      {L"Tax", 11},         {L"Total", 12},           {L"Contact", 13},        {L"Billing Address", 14},
      {L"City", 15},        {L"State", 16},           {L"Postal Code", 17},    {L"Country", 18},
      {L"Contact", 19},     {L"Shipping Address", 20}, {L"City", 21},          {L"State", 22},
      {L"Postal Code", 23}, {L"Country", 24},         {L"Team", 25},           {L"Assigned to", 26},
  };
  m.trailingProperty = 27;
  return m;
}

}  // namespace

const ModuleScreenParams QuoteScreenParams = MakeQuoteScreenParams();

}  // namespace qv
