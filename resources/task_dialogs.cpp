// The task list and the task form as dialog templates, in template order.
#include "resources/task_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Lays out the task form and the task list as constant item arrays and turns each into a dialog
// template. The form's two tabs lie over each other in rows 13 units apart (3, 16, 29, 42, 55,
// 68), and the module form code shows the fields of one tab at a time. A check box at 52, 11 wide,
// leaves room for its picker at 64.
constexpr auto TaskFormItems = std::to_array<DLGITEMTEMPLATEW>({
    FormTabsItem(1331),
    ButtonItem(1329, L"Save", 52, 86),
    ButtonItem(1330, L"Cancel", 121, 86),
    // tab 0 "Task"
    LabelItem(1333, L"Subject ", 20, 5, 27, 8),
    EditItem(1332, 52, 3, 101, 12),
    LabelItem(1344, L"Due Date ", 14, 18, 34, 8),
    CheckBoxItem(1341, 52, 18, 11, 10),
    HiddenDatePickerItem(1340, 64, 16, 89, 12),
    LabelItem(1345, L"Start Date ", 11, 31, 35, 8),
    CheckBoxItem(1342, 52, 30, 11, 10),
    HiddenDatePickerItem(1343, 64, 29, 89, 12),
    LabelItem(1335, L"Priority ", 22, 44, 24, 8),
    EditableComboItem(1334, 52, 42, 101, 66),
    LabelItem(1336, L"Team ", 26, 57, 21, 8),
    SortedListItem(1338, 52, 55, 101, 65),
    LabelItem(1337, L"Assigned to ", 7, 70, 40, 8),
    SortedListItem(1339, 52, 68, 101, 65),
    // tab 1 "Description": the type box stands in the label column
    LabelItem(1346, L"Status ", 24, 5, 23, 8),
    EditableComboItem(1347, 52, 3, 101, 64),
    UnsortedListItem(1349, 1, 16, 51, 66),
    SortedListItem(1348, 52, 16, 101, 66),
    LabelItem(1351, L"Contact ", 19, 32, 28, 8),
    SortedEditableComboItem(1350, 52, 30, 101, 64),
    LabelItem(1352, L"Description ", 8, 58, 40, 8),
    MultiLineEditItem(1353, 52, 44, 101, 36),
});

// The values bind by position. Id 1329 is also the form's Save button, which works because the two
// are separate dialogs.
constexpr auto TaskListItems = DependentFilterListItems(
    {{1323, 1325, 1326, 1327, 1537, 1328, 20, 36, 99, 31, 114}, 1324, 1329, 16, 2, 52, 55, 99});

}  // namespace

const DLGTEMPLATEW TaskListDialog = ScreenTemplate(TaskListItems);
const DLGTEMPLATEW TaskFormDialog = ScreenTemplate(TaskFormItems);

}  // namespace qv
