// The account form and the account list as dialog templates, in template order.
#include "resources/account_dialogs.h"

#include "resources/family_templates.h"

namespace qv {

using namespace resources;

namespace {

// Builds the account form and the account list from rows made by the shared item helpers. The form
// holds the controls of every tab at once, and the tabs reuse the same places: 1001, 1077 and 1089
// all start at (52, 3), so a tab reads properly only while the others' controls are hidden. The
// first two tabs have six rows 14 units apart; the last starts at 73 and ends at 85, just above
// the buttons at 86. A label sits 2 units below the top of its one-line field.
constexpr std::array<DLGITEMTEMPLATEW, 56> AccountFormItems{{
    FormTabsItem(1063),
    ButtonItem(1064, L"Save", 52, 86),
    ButtonItem(1065, L"Cancel", 121, 86),
    // tab 0 "Acct."
    EditItem(1001, 52, 3, 101, 12),
    EditableComboItem(1066, 52, 17, 101, 81),
    SortedListItem(1067, 52, 31, 101, 80),
    EditItem(1068, 52, 45, 101, 12),
    EditItem(1069, 52, 59, 101, 12),
    EditItem(1070, 52, 73, 101, 12),
    LabelItem(1071, L"Acct. Name ", 8, 5, 40, 8),
    LabelItem(1072, L"Acct. Type ", 10, 19, 38, 8),
    LabelItem(1073, L"Industry ", 18, 33, 28, 8),
    LabelItem(1074, L"Revenue ", 16, 47, 32, 8),
    LabelItem(1075, L"Ownership ", 12, 61, 36, 8),
    LabelItem(1076, L"Employees ", 11, 75, 37, 8),
    // tab 1 "Contact"
    EditItem(1077, 52, 3, 101, 12),
    EditItem(1078, 52, 17, 101, 12),
    EditItem(1079, 52, 31, 101, 12),
    EditItem(1080, 52, 45, 101, 12),
    EditItem(1081, 52, 59, 101, 12),
    EditItem(1082, 52, 73, 101, 12),
    LabelItem(1083, L"Phone ", 25, 5, 24, 8),
    LabelItem(1084, L"Fax ", 34, 19, 14, 8),
    LabelItem(1085, L"Other Phone ", 5, 33, 43, 8),
    LabelItem(1086, L"E-Mail ", 26, 47, 22, 8),
    LabelItem(1087, L"Other E-Mail ", 6, 61, 42, 8),
    LabelItem(1088, L"Website ", 19, 75, 29, 8),
    // tabs 2 and 3 "Addr.": billing, then shipping
    MultiLineEditItem(1089, 52, 3, 101, 20),
    EditItem(1090, 52, 26, 101, 12),
    EditItem(1091, 52, 41, 101, 12),
    EditItem(1092, 52, 56, 101, 12),
    EditItem(1093, 52, 71, 101, 12),
    MultiLineEditItem(1094, 52, 3, 101, 20),
    EditItem(1095, 52, 26, 101, 12),
    EditItem(1096, 52, 41, 101, 12),
    EditItem(1097, 52, 56, 101, 12),
    EditItem(1098, 52, 71, 101, 12),
    LabelItem(1099, L"Billing ", 28, 6, 21, 8),
    LabelItem(1100, L"Address ", 20, 14, 28, 8),
    LabelItem(1101, L"City ", 34, 28, 14, 8),
    LabelItem(1102, L"State ", 28, 43, 20, 8),
    LabelItem(1103, L"Postal Code ", 8, 58, 41, 8),
    LabelItem(1104, L"Country ", 21, 73, 27, 8),
    LabelItem(1105, L"Shipping ", 19, 6, 30, 8),
    LabelItem(1106, L"Address ", 20, 14, 28, 8),
    LabelItem(1107, L"City ", 34, 28, 14, 8),
    LabelItem(1108, L"State ", 28, 43, 20, 8),
    LabelItem(1109, L"Postal Code ", 8, 58, 41, 8),
    LabelItem(1110, L"Country ", 21, 73, 27, 8),
    // tab 4 "Desc."
    MultiLineEditItem(1111, 52, 38, 101, 45),
    SortedListItem(1279, 52, 3, 101, 65),
    SortedListItem(1280, 52, 20, 101, 65),
    LabelItem(1283, L"Team ", 27, 5, 21, 8),
    LabelItem(1282, L"Assigned to ", 8, 22, 40, 8),
    LabelItem(1281, L"Description ", 10, 55, 38, 8),
}};

// The ids and the label text go in by position, so two swapped ids would still compile. The sizes
// are set by name, and members not mentioned keep the values OneFilterList gives them. It is
// constexpr because its result feeds a constexpr array.
constexpr OneFilterList AccountListLayout() {
  OneFilterList l{1112, 1423, 1113, 1114, 1115, 1529, 1116, L"Ind. "};
  l.searchWidth = 45;
  l.filterHeight = 78;
  l.labelX = 66;
  l.labelWidth = 15;
  return l;
}

// The size is written out, so a helper returning another number of items fails to compile here.
constexpr std::array<DLGITEMTEMPLATEW, 9> AccountListItems = OneFilterListItems(AccountListLayout());

}  // namespace

// A const at namespace scope is private to its source file unless an extern declaration comes
// first; including account_dialogs.h is what lets other files link to these two.
const DLGTEMPLATEW AccountFormDialog = ScreenTemplate(AccountFormItems);
const DLGTEMPLATEW AccountListDialog = ScreenTemplate(AccountListItems);

}  // namespace qv
