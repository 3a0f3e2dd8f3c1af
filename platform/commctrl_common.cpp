// What the common controls share: their registration with the window core, the initialisation
// call, the messages every common control answers, and small text and point helpers.
#include "platform/commctrl.h"
#include "platform/commctrl_internal.h"

namespace ce {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // The classes are registered with the window core before the first control is made, so the
  // call has nothing left to do but to accept a well-formed request.
  return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}

namespace detail {

void RegisterCommonControlClasses() {
  RegisterControlClass(WC_LISTVIEW, &MakeListView);
  RegisterControlClass(WC_TABCONTROL, &MakeTabControl);
  RegisterControlClass(DATETIMEPICK_CLASSW, &MakeDatePicker);
}

bool HandleCommonControlMessage(int& version, UINT msg, WPARAM wParam, LRESULT& result) {
  switch (msg) {
    case CCM_SETVERSION:
      result = version;
      version = static_cast<int>(wParam);
      return true;
    case CCM_GETVERSION:
      result = version;
      return true;
    default:
      return false;
  }
}

}  // namespace detail
}  // namespace ce
