// Teams (dialog 109): every team name, numbered 1 + the highest stored number. A rename or
// delete reaches the team's members and the TeamName and AssignedTo of the ten module stores;
// the popup's "Members" opens the tapped team's members.
#include "reference/lookup.h"

namespace qv {

int TeamEditMode;
std::wstring TeamSelectedName, TeamSelectedNumber;
std::wstring TeamNumberCounter = L"0";

namespace {

const std::wstring EveryTeam;

const LookupPopupCommand TeamPopup[] = {
    {1005, L"Edit", LookupAction::Edit, 0},
    {1006, L"Delete", LookupAction::Delete, 0},
    {1009, L"Members", LookupAction::OpenScreen, IDD_MEMBERS},
};

}  // namespace

const LookupScreenParams TeamScreenParams{
    .listViewId = 1043,
    .nameFieldId = 1044,
    .addButtonId = 1045,
    .cancelButtonId = 1046,
    .columnTitle = L"Team List",
    .rowIcon = 8,
    .customDraw = CustomDrawSubDetailsList,
    .popup = TeamPopup,
    .layout = &TeamRecordLayout,
    .scope = &EveryTeam,
    .reservedMessage = nullptr,
    .duplicateMessage = L"Team name already exists. Please enter a different name.",
    .deletePrefix = L"Are you sure that you want to permanently delete the team '",
    .cancelReturnsTo = IDD_HOME,
    .editMode = &TeamEditMode,
    .selectedName = &TeamSelectedName,
    .selectedHidden = &TeamSelectedNumber,
    .numberCounter = &TeamNumberCounter,
    .addResetsCounter = true,
};

BOOL TeamListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return LookupScreenProc(TeamScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
