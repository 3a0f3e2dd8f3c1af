// The quote list and the quote form as dialog templates, the form in template order.
#include "resources/quote_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Lays out the quote list and quote form as constant item arrays, which ScreenTemplate turns into
// the two dialog templates at the end. The form's tabs share one area, so their coordinates
// overlap: 1001 and 1233 both sit at 52, 3. The module form code then shows one tab at a time,
// finding controls by id, so a control whose id is not in the module's fields is neither shown nor
// hidden with its tab. Labels sit 2 units below the top of a one-line box, and a date picker at
// 64, 89 wide, ends at 153, like the boxes (52 + 101).
constexpr auto QuoteFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1216),
    ButtonItem(1217, L"Save", 52, 88, 12),
    ButtonItem(1218, L"Cancel", 121, 88, 12),
    // tab 0 "Quote"
    EditItem(1001, 52, 3, 101, 12),
    EditItem(1225, 52, 31, 101, 12),
    EditItem(1226, 52, 45, 101, 12),
    EditItem(1227, 52, 59, 101, 12),
    LabelItem(1228, L"Quote Subject ", 1, 5, 48, 8),
    LabelItem(1229, L"Purc. Order # ", 3, 33, 46, 8),
    LabelItem(1230, L"Sub total ", 17, 47, 31, 8),
    LabelItem(1231, L"Shipping ", 18, 61, 30, 8),
    // tab 1 "Other"
    SortedEditableComboItem(1233, 52, 3, 101, 78),
    EditableComboItem(1234, 52, 20, 101, 78),
    CheckBoxItem(1235, 52, 38, 11, 10),
    HiddenDatePickerItem(1236, 64, 37, 89, 12),
    EditItem(1232, 52, 54, 101, 12),
    EditItem(1237, 52, 71, 101, 12),
    LabelItem(1238, L"Opp. Name ", 10, 5, 39, 8),
    LabelItem(1239, L"Quote Stage ", 6, 22, 43, 8),
    LabelItem(1240, L"Valid Until ", 15, 39, 34, 8),
    LabelItem(1241, L"Tax ", 34, 56, 15, 8),
    LabelItem(1242, L"Total ", 30, 73, 19, 8),
    // tab 2 "Addr." (billing)
    SortedEditableComboItem(1244, 52, 1, 101, 78),
    MultiLineEditItem(1245, 52, 14, 101, 20),
    EditItem(1246, 52, 35, 101, 12),
    EditItem(1247, 52, 48, 101, 12),
    EditItem(1248, 52, 61, 101, 12),
    EditItem(1249, 52, 74, 101, 12),
    SortedListItem(1250, 52, 73, 101, 78),  // the account, on tab 0
    // tab 3 "Addr." (shipping)
    SortedEditableComboItem(1251, 52, 1, 101, 78),
    MultiLineEditItem(1252, 52, 14, 101, 20),
    EditItem(1253, 52, 35, 101, 12),
    EditItem(1254, 52, 48, 101, 12),
    EditItem(1255, 52, 61, 101, 12),
    EditItem(1256, 52, 74, 101, 12),
    LabelItem(1258, L"Contact ", 21, 3, 28, 8),
    LabelItem(1259, L"Billing ", 29, 17, 21, 8),
    LabelItem(1260, L"Address ", 21, 24, 28, 8),
    LabelItem(1261, L"City ", 35, 37, 14, 8),
    LabelItem(1262, L"State ", 29, 50, 20, 8),
    LabelItem(1263, L"Postal Code ", 8, 63, 41, 8),
    LabelItem(1264, L"Country ", 21, 76, 27, 8),
    LabelItem(1265, L"Account ", 20, 75, 30, 8),
    LabelItem(1266, L"Contact ", 21, 3, 28, 8),
    LabelItem(1267, L"Shipping ", 20, 17, 30, 8),
    LabelItem(1268, L"Address ", 21, 24, 28, 8),
    LabelItem(1269, L"City ", 35, 37, 14, 8),
    LabelItem(1270, L"State ", 29, 50, 20, 8),
    LabelItem(1271, L"Postal Code ", 8, 63, 41, 8),
    LabelItem(1272, L"Country ", 21, 76, 27, 8),
    // tab 4 "Desc."
    MultiLineEditItem(1273, 52, 38, 101, 45),
    SortedListItem(1295, 52, 3, 101, 65),
    SortedListItem(1296, 52, 20, 101, 65),
    LabelItem(1297, L"Team ", 28, 5, 21, 8),
    LabelItem(1298, L"Assigned to ", 9, 22, 40, 8),
    LabelItem(1299, L"Description ", 11, 55, 38, 8),
    // the product, on tab 0
    SortedListItem(1257, 52, 17, 101, 78),
    LabelItem(1440, L"Product Name ", 1, 19, 48, 8),
});

// The account filter on the left, the product filter on the right, each under its label.
constexpr TwoFilterList QuoteListLayout() {
  // The values bind by position, so a change to the order of TwoFilterList's members must be
  // repeated here. Id 1225 also names an edit of the quote form; that is no clash, because an id
  // needs to be unique only within its own dialog.
  TwoFilterList l{{1219, 1221, 1222, 1223, 1533, 1224, 33, 48, 74, 31, 114}, 1220, 1225, L"Acc.", L"Prod.",
                  16, 2, 137, 7};
  return l;
}

// Worked out at compile time, so the items exist before any code runs.
constexpr auto QuoteListItems = TwoFilterListItems(QuoteListLayout());

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header are what let other files link to both templates.
const DLGTEMPLATEW QuoteListDialog = ScreenTemplate(QuoteListItems);
const DLGTEMPLATEW QuoteFormDialog = ScreenTemplate(QuoteFormItems);

}  // namespace qv
