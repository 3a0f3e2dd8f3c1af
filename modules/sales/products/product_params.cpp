// The Products module as data: the run-long state of its list and form, its ModuleScreenParams
// (list, form and export side) and its two cascades over the product links.
#include "modules/sales/products/products.h"

#include "modules/customers/customer_lists.h"
#include "screens/param_rows.h"
#include "store/catalogue.h"
#include "store/links.h"

namespace qv {

// Describes the Products module to the shared list and form procedures as one constant record of
// ids, property numbers and pointers to the variables below. Quotes and orders refer to a product
// by its name, which is why the record refuses reserved names and carries a message for
// duplicates. The cascades keep those references in step when a product is renamed or deleted,
// using the link kind that the record also holds.
int ProductFormMode = 0;
std::wstring ProductSelectedName;
std::wstring ProductSelectedNumber;
std::wstring ProductFormTeamName;
std::wstring ProductFormMemberName;
int ProductNumberCounter = 0;
int ProductCategoryFilterIndex = 0;
std::wstring ProductCategoryFilterText;
std::wstring ProductSearchText;
int ProductSearchLength = 0;
std::vector<std::wstring> ProductRowKeyArray;
std::vector<std::wstring> ProductRowNumberArray;
std::vector<std::wstring> DeletedProductNames;

// Covers quotes and orders together, so a failed write in one leaves the other unchanged too.
bool ProductRenameCascade(const std::wstring& oldName, const std::wstring& newName) {
  return RenameCascade(LinkedName::Product, oldName, newName);
}

// Both quotes and orders receive "Unfiled" here, whereas deleting an opportunity empties the name
// in its quotes.
bool ProductDeleteCascade(const std::wstring& name) {
  return DeleteCascade(LinkedName::Product, name);
}

namespace {

using namespace rows;
using K = FieldKind;

// The e-mail: 50 characters typed, but a longer one restored from a backup keeps up to 150.
FormField EmailEdit(int id, int tab, int property) {
  FormField f = Edit(id, tab, property);
  // Only the limit for saving is raised: a restored address of 120 characters stays whole, while
  // one of 160 keeps its first 150.
  f.saveLimit = 150;
  return f;
}

ModuleScreenParams MakeProductScreenParams() {
  ModuleScreenParams m;
  // list side
  m.storeName = ProductsStore;
  m.propertyCount = 19;
  m.listDialogId = 161;
  m.moduleCode = 10;
  m.listCommandBase = 17100;
  m.rowIcon = 10;
  m.columns = {{L"Products", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  // The filter and the form's box 1398 use the same category source and the same property 3, so
  // the list can be narrowed by what the form offers. Change them together.
  m.filters = {NameFilter(1427, IndCatNames(CategoryKind), 3, &ProductCategoryFilterIndex, &ProductCategoryFilterText)};
  m.searchEditId = 1426;
  m.listViewId = 1428;
  m.newId = 1429;
  m.clearId = 1430;
  m.exportId = 1535;
  m.cancelId = 1431;
  m.thingWord = L"product";
  m.capitalThingWord = L"Product";
  m.searchText = &ProductSearchText;
  m.searchLength = &ProductSearchLength;
  m.selectedKey = &ProductSelectedName;
  m.selectedNumber = &ProductSelectedNumber;
  m.formMode = &ProductFormMode;
  m.rowKeyArray = &ProductRowKeyArray;
  m.rowNumberArray = &ProductRowNumberArray;
  m.deletedKeys = &DeletedProductNames;
  m.numberCounter = &ProductNumberCounter;
  m.linkedName = LinkedName::Product;  // ProductRenameCascade, ProductDeleteCascade

  // form side
  m.formDialogId = 158;
  m.tabControlId = 1395;
  m.saveId = 1393;
  m.formCancelId = 1394;
  m.tabCaptions = {L"Product", L"Address", L"Contact", L"Description"};
  m.tabPadding = 7;
  // Properties 2 to 19 are each bound to one control, in rising order across the tabs. The ids
  // follow no such order, so copy them singly and do not count on from a neighbour.
  m.fields = {
      // tab 0 "Product"
      Edit(1396, 0, 2), UnfiledFirstChoice(1398, 0, 3, IndCatNames(CategoryKind)), Edit(1071, 0, 4), Edit(1400, 0, 5),
      NamesChoice(1401, 0, K::EditableChoice, 6, ContactFullNames, 50),
      Label(1397, 0), Label(1399, 0), Label(1403, 0), Label(1404, 0), Label(1405, 0),
      // tab 1 "Address"
      LongEdit(1407, 1, 7, 150), Edit(1434, 1, 8), Edit(1435, 1, 9), Edit(1432, 1, 10), Edit(1436, 1, 11),
      Label(1408, 1), Label(1437, 1), Label(1438, 1), Label(1433, 1), Label(1439, 1),
      // tab 2 "Contact"
      Edit(1402, 2, 12), Edit(1072, 2, 13), Edit(1073, 2, 14), EmailEdit(1409, 2, 15), Edit(1410, 2, 16),
      Label(1406, 2), Label(1424, 2), Label(1425, 2), Label(1284, 2), Label(1411, 2),
      // tab 3 "Description"
      Field(1416, 3, K::Team, 17), Field(1415, 3, K::AssignedTo, 18),
      LongEdit(1417, 3, 19, 500),
      Label(1414, 3), Label(1413, 3), Label(1412, 3),
  };
  m.keyControl = 1396;
  // The order list's product filter has its own "All" and "Unfiled" ahead of the product names,
  // and a product so named would look the same as those entries.
  m.refuseReservedNames = true;
  m.notValidMessage = L"Product name is not valid. Please enter a different name.";
  // Opportunities and Orders set no such message, because their names and subjects may repeat.
  m.duplicateMessage = L"Product name already exists. Please enter a different name.";
  m.formTeamName = &ProductFormTeamName;
  m.formMemberName = &ProductFormMemberName;
  m.keepTeamWithoutChoice = true;

  // export side
  m.exportKeyProperty = 2;
  // Runs from 3 to 18; the name (2) and the description (19) are given separately as the key and
  // the trailing property.
  m.exportFields = {
      {L"Category", 3},    {L"Price", 4},      {L"Manufacturer", 5}, {L"Contact", 6},
      {L"Address", 7},     {L"City", 8},       {L"State", 9},        {L"Postal Code", 10},
      {L"Country", 11},    {L"Phone", 12},     {L"Fax", 13},         {L"Mobile", 14},
      {L"E-Mail", 15},     {L"Product URL", 16}, {L"Team", 17},      {L"Assigned to", 18},
  };
  m.trailingProperty = 19;
  return m;
}

}  // namespace

// The header's extern declaration gives this const external linkage; without it the constant would
// be private to this file and the screen procedures could not link to it.
const ModuleScreenParams ProductScreenParams = MakeProductScreenParams();

}  // namespace qv
