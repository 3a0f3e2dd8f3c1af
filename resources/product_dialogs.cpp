// The product form and the product list as dialog templates, in template order.
#include "resources/product_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Neither list order nor id order tells which controls belong together; pair a field with its
// label by position, the label's y being 2 more for a one-line field. Price, for example, is edit
// 1071 at y 37, far below its label 1403 at y 39. Four groups share the same area: 1396, 1402,
// 1407 and 1416 all sit at (52, 3). Moving a line also moves that control in the keyboard order.
constexpr auto ProductFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1395),
    ButtonItem(1393, L"Save", 52, 86),
    ButtonItem(1394, L"Cancel", 121, 86),
    EditItem(1396, 52, 3, 101, 12),
    SortedListItem(1398, 52, 20, 101, 81),
    EditItem(1400, 52, 54, 101, 12),
    EditItem(1402, 52, 3, 101, 12),
    LabelItem(1397, L"Product ", 20, 5, 28, 8),
    LabelItem(1399, L"Category ", 16, 22, 31, 8),
    LabelItem(1403, L"Price ", 29, 39, 19, 8),
    LabelItem(1404, L"Manufacturer ", 3, 56, 45, 8),
    LabelItem(1405, L"Contact ", 20, 73, 28, 8),
    LabelItem(1406, L"Phone ", 24, 5, 24, 8),
    MultiLineEditItem(1407, 52, 3, 101, 20),
    EditItem(1434, 52, 26, 101, 12),
    EditItem(1435, 52, 41, 101, 12),
    EditItem(1432, 52, 56, 101, 12),
    EditItem(1436, 52, 71, 101, 12),
    LabelItem(1408, L"Address ", 20, 10, 28, 8),
    LabelItem(1437, L"City ", 33, 28, 14, 8),
    LabelItem(1438, L"State ", 28, 43, 20, 8),
    LabelItem(1433, L"Postal Code ", 8, 58, 41, 8),
    LabelItem(1439, L"Country ", 21, 73, 27, 8),
    MultiLineEditItem(1417, 52, 38, 101, 45),
    SortedListItem(1416, 52, 3, 101, 65),
    SortedListItem(1415, 52, 20, 101, 65),
    LabelItem(1414, L"Team ", 27, 5, 21, 8),
    LabelItem(1413, L"Assigned to ", 8, 22, 40, 8),
    LabelItem(1412, L"Description ", 10, 55, 38, 8),
    EditItem(1071, 52, 37, 101, 12),
    SortedEditableComboItem(1401, 52, 71, 101, 81),
    EditItem(1409, 52, 54, 101, 12),
    EditItem(1410, 52, 71, 101, 12),
    LabelItem(1284, L"E-Mail ", 26, 56, 22, 8),
    LabelItem(1411, L"Product URL ", 6, 73, 44, 8),
    EditItem(1072, 52, 20, 101, 12),
    EditItem(1073, 52, 37, 101, 12),
    LabelItem(1424, L"Fax ", 33, 22, 14, 8),
    LabelItem(1425, L"Mobile ", 24, 39, 24, 8),
});

// Setting two members by name leaves searchWidth at 44 and labelX at 65, their defaults.
constexpr OneFilterList ProductListLayout() {
  OneFilterList l{1426, 1427, 1428, 1429, 1430, 1535, 1431, L"Cat."};
  // A drop-down combo's height includes its opened list, so this shortens the list and not the
  // closed box.
  l.filterHeight = 78;
  // The label ends at 65 + 14 = 79, clear of the filter at x 81.
  l.labelWidth = 14;
  return l;
}

// The layout function is constexpr, so this array is built at compile time.
constexpr auto ProductListItems = OneFilterListItems(ProductListLayout());

}  // namespace

// The pointer stored here refers to the array above, which must outlive it.
const DLGTEMPLATEW ProductFormDialog = ScreenTemplate(ProductFormItems);
const DLGTEMPLATEW ProductListDialog = ScreenTemplate(ProductListItems);

}  // namespace qv
