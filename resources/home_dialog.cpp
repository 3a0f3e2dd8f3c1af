// Dialog template 104: the home screen, one list view over the whole screen.
#include "platform/commctrl.h"
#include "resources/dialogs.h"

namespace qv::resources {

namespace {
const DLGITEMTEMPLATEW HomeItems[] = {
    {WC_LISTVIEW, L"", 1001,
     Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 159, 162},
};
}  // namespace

const DLGTEMPLATEW HomeDialog = ScreenTemplate(HomeItems);

}  // namespace qv::resources
