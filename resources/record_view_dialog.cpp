// Dialog template 141: the record view, a caption over a two-column list without header and a
// "Close" button.
#include "resources/record_view_dialog.h"

#include "platform/commctrl.h"
#include "resources/dialogs.h"
#include "view/record_view.h"

namespace qv::resources {

namespace {
const DLGITEMTEMPLATEW RecordViewItems[] = {
    {WC_LISTVIEW, L"List1", IDC_VIEW_LIST,
     Child | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, 0, 14, 159, 133},
    {WC_STATICW, L"", IDC_VIEW_CAPTION, CentredLabel | WS_BORDER, 4, 2, 151, 10},
    {WC_BUTTONW, L"Close", IDC_VIEW_CLOSE, PushButton, 62, 148, 34, 14},
};
}  // namespace

const DLGTEMPLATEW RecordViewDialog = ScreenTemplate(RecordViewItems);

}  // namespace qv::resources
