// The opportunity list and the opportunity form as dialog templates, in template order.
#include "resources/opportunity_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Tab 2's controls lie in two runs, 1198 to begin with and 1289 to 1293 at the end, so keyboard
// order reaches its description before its two boxes. The optional close date is a check box at x
// 52, 11 wide, with a picker at 64 that is created hidden; 64 + 89 = 153 matches the right edge of
// the edits. Labels 1211 and 1212 form its two-line caption.
constexpr auto OpportunityFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1185),
    ButtonItem(1186, L"Save", 52, 86),
    ButtonItem(1187, L"Cancel", 121, 86),
    // tab 0 "Opportunity"
    EditItem(1001, 52, 3, 101, 12),
    SortedListItem(1195, 52, 26, 101, 67),
    EditableComboItem(1196, 52, 49, 101, 74),
    EditableComboItem(1197, 52, 71, 101, 74),
    // tab 2 "Description"
    MultiLineEditItem(1198, 52, 38, 101, 45),
    LabelItem(1199, L"Opp. Name ", 9, 5, 39, 8),
    LabelItem(1200, L"Acc. Name ", 10, 28, 38, 8),
    LabelItem(1201, L"Type ", 29, 51, 19, 8),
    LabelItem(1202, L"Lead Source ", 4, 73, 44, 8),
    // tab 1 "Other"
    EditItem(1204, 52, 3, 101, 12),
    CheckBoxItem(1205, 52, 21, 11, 10),
    HiddenDatePickerItem(1206, 64, 20, 89, 12),
    EditItem(1207, 52, 37, 101, 12),
    EditItem(1208, 52, 54, 101, 12),
    EditableComboItem(1209, 52, 71, 101, 67),
    LabelItem(1210, L"Amount ", 21, 5, 27, 8),
    LabelItem(1211, L"Expected ", 15, 18, 33, 8),
    LabelItem(1212, L"Close Date ", 10, 26, 38, 8),
    LabelItem(1213, L"Next Step ", 14, 39, 34, 8),
    LabelItem(1214, L"Probability ", 13, 56, 35, 8),
    LabelItem(1215, L"Sales Stage ", 8, 73, 41, 8),
    // tab 2 "Description"
    SortedListItem(1289, 52, 3, 101, 65),
    SortedListItem(1290, 52, 20, 101, 65),
    LabelItem(1291, L"Team ", 27, 5, 21, 8),
    LabelItem(1292, L"Assigned to ", 8, 22, 40, 8),
    LabelItem(1293, L"Description ", 10, 55, 38, 8),
});

// Export is 1532 and Cancel 1193, in the order of the struct's members and not of their numbers.
constexpr auto OpportunityListItems =
    OneFilterListItems(OneFilterList{1188, 1189, 1190, 1191, 1192, 1532, 1193, L"Acc. "});

}  // namespace

// Only the address of the item array is stored here, so the array must not become a temporary.
const DLGTEMPLATEW OpportunityListDialog = ScreenTemplate(OpportunityListItems);
// The item count comes from the array's type, so a control added to the form needs no second edit.
const DLGTEMPLATEW OpportunityFormDialog = ScreenTemplate(OpportunityFormItems);

}  // namespace qv
