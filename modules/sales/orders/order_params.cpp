// The Orders module as data: the run-long state of its list and form, its ModuleScreenParams
// (list, form and export side) and its two cascades over the order links.
#include "modules/sales/orders/orders.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Describes the Orders module to the shared list and form procedures as one constant record, built
// at start-up, whose pointers lead to the variables below. The purchase date shapes much of it:
// one picker on the form fills three properties, which the list then uses for showing, sorting and
// filtering. Products, accounts and contacts are offered from their own stores by name. The
// cascades and the record share one link kind, so tasks follow an order by its subject text.
int OrderFormMode = 0;
std::wstring OrderSelectedSubject;
std::wstring OrderSelectedNumber;
std::wstring OrderFormTeamName;
std::wstring OrderFormMemberName;
int OrderNumberCounter = 0;
int OrderAccountFilterIndex = 0;
std::wstring OrderAccountFilterText;
int OrderProductFilterIndex = 0;
std::wstring OrderProductFilterText;
// The list starts in "Month" mode, unlike the name filters, which start at "All".
int OrderDateMode = 1;
std::wstring OrderMonthFilterText;
std::wstring OrderDateFilterText;
// Zeroed, this is no real date, since a SYSTEMTIME month runs from 1 to 12; check OrderListDateSet
// before using it.
ce::SYSTEMTIME OrderListDate{};
bool OrderListDateSet = false;
std::wstring OrderSearchText;
int OrderSearchLength = 0;
// These are purchase-date sort keys, not subjects, because sortProperty and keyProperty differ in
// this module. Orders bought on one day share a key, so a row is told apart by its RecordNumber at
// the same position in OrderRowNumberArray.
std::vector<std::wstring> OrderRowKeyArray;
std::vector<std::wstring> OrderRowNumberArray;
std::vector<std::wstring> DeletedOrderSubjects;

const std::vector<const wchar_t*> OrderStatusNames = {L"Shipped", L"Ordered", L"Quoted"};
const std::vector<const wchar_t*> TaxClassNames = {L"Taxable", L"Non-Taxable"};

// Links hold the subject's text and not a RecordNumber, so a changed subject must be carried into
// them or the tasks would go on naming the old one.
bool OrderRenameCascade(const std::wstring& oldSubject, const std::wstring& newSubject) {
  return RenameCascade(LinkedName::Order, oldSubject, newSubject);
}

bool OrderDeleteCascade(const std::wstring& subject) {
  return DeleteCascade(LinkedName::Order, subject);
}

namespace {

using namespace rows;
using K = FieldKind;

// The ProductName (property 2) of every product, in store order.
constexpr NameSource ProductNames{ProductsStore, 2};
// The FullName (property 3) of every contact, in store order.
constexpr NameSource ContactNames{ContactsStore, 3};

// A box filled from a store whose text may also be typed; nothing chosen at first.
FormField TypedChoice(int id, int tab, int property, const NameSource& source) {
  // The kind lets text be typed and the lookup supplies the names to pick from; both are needed,
  // as Field is given no source.
  FormField f = Field(id, tab, K::EditableChoice, property);
  f.lookup = source;
  return f;
}

ModuleScreenParams MakeOrderScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = OrdersStore;
  m.propertyCount = 38;
  m.listDialogId = 162;
  m.moduleCode = 11;
  m.listCommandBase = 18100;
  m.rowIcon = 11;
  // The widths add up to 240, the width of the single column in the Opportunities and Products
  // lists.
  m.columns = {{L"Orders", 140, 2}, {L"Purchased Date", 100, 5}};
  m.keyProperty = 2;
  // Year-first text sorts by date: "2008/12/31" comes before "2009/01/01", while month-first
  // "12/31/2008" would come after "01/01/2009".
  m.sortProperty = 6;  // the purchase date's "yyyy/MM/dd" sort key
  m.filters = {
      NameFilter(1449, AccountNames, 8, &OrderAccountFilterIndex, &OrderAccountFilterText),
      NameFilter(1450, ProductNames, 3, &OrderProductFilterIndex, &OrderProductFilterText),
  };
  // Filters on properties 7 and 5, both filled by the form's purchase date picker. The five
  // pointers let the mode, the two texts and the picked date outlast the dialog.
  m.dateFilter = DateModeFilter(1451, 1452, 1453, 7, 5,
                                {&OrderDateMode, &OrderMonthFilterText, &OrderDateFilterText, &OrderListDate,
                                 &OrderListDateSet});
  m.searchEditId = 1448;
  m.listViewId = 1444;
  m.newId = 1445;
  m.clearId = 1446;
  m.exportId = 1534;
  m.cancelId = 1447;
  m.thingWord = L"order";
  m.capitalThingWord = L"Order";
  m.searchText = &OrderSearchText;
  m.searchLength = &OrderSearchLength;
  m.selectedKey = &OrderSelectedSubject;
  m.selectedNumber = &OrderSelectedNumber;
  m.formMode = &OrderFormMode;
  m.rowKeyArray = &OrderRowKeyArray;
  m.rowNumberArray = &OrderRowNumberArray;
  m.deletedKeys = &DeletedOrderSubjects;
  m.numberCounter = &OrderNumberCounter;
  m.linkedName = LinkedName::Order;  // OrderRenameCascade, OrderDeleteCascade

  // form side
  m.formDialogId = 163;
  m.tabControlId = 1441;
  m.saveId = 1442;
  m.formCancelId = 1443;
  // Two captions are both "Adr.", so a tab is known by its index alone: 4 is billing and 5 is
  // shipping. Inserting a caption shifts the tab number of every field after it.
  m.tabCaptions = {L"Order", L"Date", L"Cost", L"No.", L"Adr.", L"Adr.", L"Desc."};
  m.tabPadding = 4;
  // Properties 2 to 38 are all covered, though 6 and 7 have no control of their own: picker 1485
  // shows 5 and also carries 6 and 7. Dropping those two arguments would leave the list's sort and
  // date filter without their values. Tax class is a plain Choice, while the status box also takes
  // typed text.
  m.fields = {
      // tab 0 "Order"
      Edit(1480, 0, 2),
      UnfiledFirstChoice(1482, 0, 3, ProductNames),
      Edit(1001, 0, 4),
      DatePicker(1485, 0, 5, PurchaseDatePickerFormat, 6, 7),
      UnfiledFirstChoice(1488, 0, 8, AccountNames),
      Label(1481, 0), Label(1483, 0), Label(1484, 0), Label(1487, 0), Label(1489, 0),
      // tab 1 "Date"
      FixedChoice(1490, 1, K::EditableChoice, 9, OrderStatusNames, 50, false),
      OptionalDate(1491, 1492, 1, 10), OptionalDate(1493, 1494, 1, 11),
      FixedChoice(1495, 1, K::Choice, 12, TaxClassNames),
      Edit(1496, 1, 13),
      Label(1497, 1), Label(1498, 1), Label(1499, 1), Label(1500, 1), Label(1501, 1),
      // tab 2 "Cost"
      Edit(1502, 2, 14), Edit(1503, 2, 15), Edit(1504, 2, 16), Edit(1505, 2, 17),
      OptionalDate(1506, 1507, 2, 18),
      Label(1508, 2), Label(1509, 2), Label(1510, 2), Label(1511, 2), Label(1512, 2),
      // tab 3 "No."
      Edit(1513, 3, 19), Edit(1514, 3, 20), Edit(1515, 3, 21), Edit(1516, 3, 22), Edit(1517, 3, 23),
      Label(1518, 3), Label(1519, 3), Label(1520, 3), Label(1521, 3), Label(1522, 3),
      // tab 4 "Adr." (billing): the contact box takes any text; Save keeps its first 50 characters
      TypedChoice(1454, 4, 24, ContactNames),
      LongEdit(1455, 4, 25, 150), Edit(1456, 4, 26), Edit(1457, 4, 27), Edit(1458, 4, 28), Edit(1459, 4, 29),
      Label(1466, 4), Label(1467, 4), Label(1468, 4), Label(1469, 4), Label(1470, 4), Label(1471, 4),
      Label(1472, 4),
      // tab 5 "Adr." (shipping)
      TypedChoice(1460, 5, 30, ContactNames),
      LongEdit(1461, 5, 31, 150), Edit(1462, 5, 32), Edit(1463, 5, 33), Edit(1464, 5, 34), Edit(1465, 5, 35),
      Label(1473, 5), Label(1474, 5), Label(1475, 5), Label(1476, 5), Label(1477, 5), Label(1478, 5),
      Label(1479, 5),
      // tab 6 "Desc."
      Field(1523, 6, K::Team, 36), Field(1524, 6, K::AssignedTo, 37),
      LongEdit(1528, 6, 38, 500),
      Label(1525, 6), Label(1526, 6), Label(1527, 6),
  };
  m.keyControl = 1480;  // subjects repeat; tasks name an order, so "All" and "Unfiled" are refused
  // "Unfiled" is what OrderDeleteCascade leaves in tasks, so an order with that subject could not
  // be told from no order.
  m.refuseReservedNames = true;
  m.notValidMessage = L"Order name is not valid. Please enter a different name.";
  m.formTeamName = &OrderFormTeamName;
  m.formMemberName = &OrderFormMemberName;

  // export side
  m.exportKeyProperty = 2;
  // Properties 6 and 7 are left out, being further forms of the purchase date exported as 5.
  // "Contact", "City", "State", "Postal Code" and "Country" each appear twice, so only their place
  // tells them apart: City 26 is billing, City 32 is shipping.
  m.exportFields = {
      {L"Product", 3},          {L"Quantity", 4},       {L"Purchase Date", 5},   {L"Account", 8},
      {L"Status", 9},           {L"Support Starts", 10}, {L"Support Ends", 11},  {L"Tax Class", 12},
      {L"Weight", 13},          {L"Cost", 14},          {L"List Price", 15},     {L"Unit Price", 16},
      {L"Book Value", 17},      {L"Book Value Date", 18}, {L"Manufacturer", 19},
      {L"Manufacturer Part #", 20, L"Manufacturer #"},
      {L"Serial #", 21},        {L"Vendor #", 22},      {L"Asset #", 23},        {L"Contact", 24},
      {L"Billing Address", 25}, {L"City", 26},          {L"State", 27},          {L"Postal Code", 28},
      {L"Country", 29},         {L"Contact", 30},       {L"Shipping Address", 31}, {L"City", 32},
      {L"State", 33},           {L"Postal Code", 34},   {L"Country", 35},        {L"Team", 36},
      {L"Assigned to", 37},
  };
  // The description, the last property, is named here and not in exportFields.
  m.trailingProperty = 38;
  return m;
}

}  // namespace

const ModuleScreenParams OrderScreenParams = MakeOrderScreenParams();

}  // namespace qv
