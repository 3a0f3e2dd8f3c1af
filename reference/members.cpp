// Team members (dialog 110): the members of the team tapped on Teams (TeamSelectedName). A
// member is numbered over the whole store by MemberNumberCounter; a rename or delete reaches the
// AssignedTo of the module records of that team only. Cancel goes back to Teams.
#include "reference/lookup.h"

namespace qv {

int MemberEditMode;
std::wstring MemberSelectedName, MemberSelectedNumber;
std::wstring MemberNumberCounter = L"0";

namespace {

const LookupPopupCommand MemberPopup[] = {
    {1007, L"Edit", LookupAction::Edit, 0},
    {1008, L"Delete", LookupAction::Delete, 0},
};

}  // namespace

const LookupScreenParams MemberScreenParams{
    .listViewId = 1064,
    .nameFieldId = 1065,
    .addButtonId = 1066,
    .cancelButtonId = 1067,
    .columnTitle = nullptr,
    .rowIcon = 9,
    .customDraw = CustomDrawSubDetailsList,
    .popup = MemberPopup,
    .layout = &MemberRecordLayout,
    .scope = &TeamSelectedName,
    .reservedMessage = nullptr,
    .duplicateMessage = L"Member name already exists in this team. Please enter a different name.",
    .deletePrefix = L"Are you sure that you want to permanently delete the member '",
    .cancelReturnsTo = IDD_TEAMS,
    .editMode = &MemberEditMode,
    .selectedName = &MemberSelectedName,
    .selectedHidden = &MemberSelectedNumber,
    .numberCounter = &MemberNumberCounter,
    .addResetsCounter = false,
};

BOOL MemberListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LookupScreenProc(MemberScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
