// Industries (dialog 160) and Categories (dialog 159): the industry names of accounts and the
// category names of products, both kept in Quorvel_IndCat and told apart by their kind. Neither
// may be "All" or "Unfiled"; a delete leaves "Unfiled" in the records that held the name.
#include "reference/lookup.h"
#include "store/catalogue.h"

namespace qv {

// Both ints have static storage and so start at 0, which is add mode. The parameter sets below
// hold their addresses.
int IndustryEditMode, CategoryEditMode;
// The kind is the row's hidden text here because these records have no number. ReadLookupRows
// fills it with the scope.
std::wstring IndustrySelectedName, IndustrySelectedKind;
std::wstring CategorySelectedName, CategorySelectedKind;

namespace {

// The scope field is a pointer to a std::wstring, so each kind needs a string object that lives as
// long as the parameter set pointing at it.
const std::wstring IndustryScope = IndustryKind;
const std::wstring CategoryScope = CategoryKind;

// The popup span refers to this array without copying it, so the array must have static lifetime.
// The trailing 0 is unused, as opensDialog matters only to OpenScreen.
const LookupPopupCommand IndustryPopup[] = {
    {2005, L"Edit", LookupAction::Edit, 0},
    {2006, L"Delete", LookupAction::Delete, 0},
};
const LookupPopupCommand CategoryPopup[] = {
    {2007, L"Edit", LookupAction::Edit, 0},
    {2008, L"Delete", LookupAction::Delete, 0},
};

}  // namespace

// The delete question puts the name between the prefix and "' ?", so the prefix must end in an
// opening quote: "Retail" gives "...the industry 'Retail' ?". With no numbers in the layout there
// is no counter to point to or reset.
const LookupScreenParams IndustryScreenParams{
    .listViewId = 1418,
    .nameFieldId = 1419,
    .addButtonId = 1421,
    .cancelButtonId = 1422,
    .columnTitle = L"Industry List",
    .rowIcon = -1,
    .customDraw = CustomDrawToolsPage,
    .popup = IndustryPopup,
    .layout = &IndustryRecordLayout,
    .scope = &IndustryScope,
    .reservedMessage = L"Industry name is not valid. Please enter a different name.",
    .duplicateMessage = L"Industry name already exists. Please enter a different name.",
    .deletePrefix = L"Are you sure that you want to permanently delete the industry '",
    .cancelReturnsTo = IDD_HOME,
    .editMode = &IndustryEditMode,
    .selectedName = &IndustrySelectedName,
    .selectedHidden = &IndustrySelectedKind,
    .numberCounter = nullptr,
    .addResetsCounter = false,
};

// Layout and scope must change together. Both screens use one store, so the scope decides which
// records are listed and the layout decides which cascade a rename or delete runs.
const LookupScreenParams CategoryScreenParams{
    .listViewId = 1043,
    .nameFieldId = 1420,
    .addButtonId = 1045,
    .cancelButtonId = 1046,
    .columnTitle = L"Category List",
    .rowIcon = -1,
    .customDraw = CustomDrawToolsPage,
    .popup = CategoryPopup,
    .layout = &CategoryRecordLayout,
    .scope = &CategoryScope,
    .reservedMessage = L"Category name is not valid. Please enter a different name.",
    .duplicateMessage = L"Category name already exists. Please enter a different name.",
    .deletePrefix = L"Are you sure that you want to permanently delete the category '",
    .cancelReturnsTo = IDD_HOME,
    .editMode = &CategoryEditMode,
    .selectedName = &CategorySelectedName,
    .selectedHidden = &CategorySelectedKind,
    .numberCounter = nullptr,
    .addResetsCounter = false,
};

BOOL IndustryListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LookupScreenProc(IndustryScreenParams, dialog, message, wParam, lParam);
}

BOOL CategoryListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LookupScreenProc(CategoryScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
