// The order form and the order list as dialog templates, in template order.
#include "resources/order_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Buttons here are 12 high at y 88 because the address tabs have six rows whose last field ends at
// 74 + 12 = 86; they still end at 100, above the tab strip. Edit 1480 and its label fill the top
// row of tab 0, whose other rows start at y 20. The shipping fields repeat the billing coordinates
// with ids 6 higher (1454 and 1460), their labels with ids 7 higher (1466 and 1473). Picker 1485
// has no check box beside it, yet it too is created hidden and stays so until something shows it.
constexpr auto OrderFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1441),
    ButtonItem(1442, L"Save", 52, 88, 12),
    ButtonItem(1443, L"Cancel", 121, 88, 12),
    EditItem(1480, 52, 3, 101, 12),
    LabelItem(1481, L"Order Subject ", 3, 5, 46, 8),
    // tabs 4 and 5 "Adr.": billing, then shipping
    SortedEditableComboItem(1454, 52, 1, 101, 78),
    MultiLineEditItem(1455, 52, 14, 101, 20),
    EditItem(1456, 52, 35, 101, 12),
    EditItem(1457, 52, 48, 101, 12),
    EditItem(1458, 52, 61, 101, 12),
    EditItem(1459, 52, 74, 101, 12),
    SortedEditableComboItem(1460, 52, 1, 101, 78),
    MultiLineEditItem(1461, 52, 14, 101, 20),
    EditItem(1462, 52, 35, 101, 12),
    EditItem(1463, 52, 48, 101, 12),
    EditItem(1464, 52, 61, 101, 12),
    EditItem(1465, 52, 74, 101, 12),
    LabelItem(1466, L"Contact ", 21, 3, 28, 8),
    LabelItem(1467, L"Billing ", 29, 17, 21, 8),
    LabelItem(1468, L"Address ", 21, 24, 28, 8),
    LabelItem(1469, L"City ", 35, 37, 14, 8),
    LabelItem(1470, L"State ", 29, 50, 20, 8),
    LabelItem(1471, L"Postal Code ", 8, 63, 41, 8),
    LabelItem(1472, L"Country ", 21, 76, 27, 8),
    LabelItem(1473, L"Contact ", 21, 3, 28, 8),
    LabelItem(1474, L"Shipping ", 20, 17, 30, 8),
    LabelItem(1475, L"Address ", 21, 24, 28, 8),
    LabelItem(1476, L"City ", 35, 37, 14, 8),
    LabelItem(1477, L"State ", 29, 50, 20, 8),
    LabelItem(1478, L"Postal Code ", 8, 63, 41, 8),
    LabelItem(1479, L"Country ", 21, 76, 27, 8),
    // tab 0 "Order"
    SortedListItem(1482, 52, 20, 101, 65),
    LabelItem(1483, L"Product ", 21, 22, 28, 8),
    EditItem(1001, 52, 37, 101, 12),
    LabelItem(1484, L"Quantity ", 19, 39, 29, 8),
    HiddenDatePickerItem(1485, 52, 54, 101, 12),
    LabelItem(1487, L"Purch. Date ", 8, 56, 41, 8),
    SortedListItem(1488, 52, 71, 101, 65),
    LabelItem(1489, L"Account ", 20, 73, 30, 8),
    // tab 1 "Date"
    EditableComboItem(1490, 52, 3, 101, 70),
    CheckBoxItem(1491, 52, 21, 11, 10),
    HiddenDatePickerItem(1492, 64, 20, 89, 12),
    CheckBoxItem(1493, 52, 38, 11, 10),
    HiddenDatePickerItem(1494, 64, 37, 89, 12),
    UnsortedListItem(1495, 52, 54, 101, 65),
    EditItem(1496, 52, 71, 101, 12),
    LabelItem(1497, L"Status ", 26, 5, 23, 8),
    LabelItem(1498, L"Support Starts ", 1, 22, 48, 8),
    LabelItem(1499, L"Support Ends ", 3, 39, 46, 8),
    LabelItem(1500, L"Tax Class ", 15, 56, 34, 8),
    LabelItem(1501, L"Weight ", 23, 73, 26, 8),
    // tab 2 "Cost"
    EditItem(1502, 52, 3, 101, 12),
    EditItem(1503, 52, 20, 101, 12),
    EditItem(1504, 52, 37, 101, 12),
    EditItem(1505, 52, 54, 101, 12),
    CheckBoxItem(1506, 52, 72, 11, 10),
    HiddenDatePickerItem(1507, 64, 71, 89, 12),
    LabelItem(1508, L"Cost ", 31, 5, 17, 8),
    LabelItem(1509, L"List Price ", 17, 22, 32, 8),
    LabelItem(1510, L"Unit Price ", 15, 39, 34, 8),
    LabelItem(1511, L"Book Value ", 10, 56, 40, 8),
    LabelItem(1512, L"Value Date ", 11, 73, 38, 8),
    // tab 3 "No."
    EditItem(1513, 52, 3, 101, 12),
    EditItem(1514, 52, 20, 101, 12),
    EditItem(1515, 52, 37, 101, 12),
    EditItem(1516, 52, 54, 101, 12),
    EditItem(1517, 52, 71, 101, 12),
    LabelItem(1518, L"Manufacturer ", 3, 5, 45, 8),
    LabelItem(1519, L"Mft. Part No.  ", 5, 22, 45, 8),
    LabelItem(1520, L"Serial No. ", 15, 39, 34, 8),
    LabelItem(1521, L"Vendor No. ", 10, 56, 39, 8),
    LabelItem(1522, L"Asset No. ", 15, 73, 34, 8),
    // tab 6 "Desc."
    MultiLineEditItem(1528, 52, 38, 101, 45),
    SortedListItem(1523, 52, 3, 101, 65),
    SortedListItem(1524, 52, 20, 101, 65),
    LabelItem(1525, L"Team ", 28, 5, 21, 8),
    LabelItem(1526, L"Assigned to ", 9, 22, 40, 8),
    LabelItem(1527, L"Description ", 11, 55, 38, 8),
});
// The array takes its size from the list, so a lost or doubled line would otherwise compile
// unnoticed. Whoever adds or removes a control must change this number too.
static_assert(OrderFormItems.size() == 78);

// The list view and its buttons, the search edit, the account and product filters, the date
// filter (mode box, visible picker, hidden picker), Export, the filters' labels, the search mark.
constexpr auto OrderListItems = DatedListItems(
    {{1448, 1444, 1445, 1446, 1534, 1447, 3, 16, 36, 38, 107}, 1451, 1452, 1453, 54, 2, 32, 87, 2, 68, 57, 121, 74},
    std::to_array({SortedListItem(1449, 2, 24, 74, 88), SortedListItem(1450, 81, 24, 74, 88)}),
    std::to_array({LabelItem(-1, L"Acc.", 29, 15, 16, 8), LabelItem(-1, L"Prod.", 104, 15, 18, 8)}));

}  // namespace

// The array's address is stored, not its contents, so it must keep static storage.
const DLGTEMPLATEW OrderFormDialog = ScreenTemplate(OrderFormItems);
// This template has 14 items: ten that each dated list has, two filters and two labels. The top
// line is filled from left to right: search edit 16 to 52, mode box 54 to 86, visible picker 87 to
// 155. The list view covers y 38 to 145, just above the buttons at 147. The hidden picker lies at
// y 121, inside that area, so it would cover part of the list if it were shown.
const DLGTEMPLATEW OrderListDialog = ScreenTemplate(OrderListItems);

}  // namespace qv
