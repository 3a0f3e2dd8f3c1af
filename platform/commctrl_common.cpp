// What the common controls share: their registration with the window core, the initialisation
// call, the messages every common control answers, and small text and point helpers.
#include <algorithm>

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

int CopyTextOut(std::wstring_view text, LPWSTR buffer, std::size_t size) {
  if (!buffer || size == 0) return 0;
  const std::size_t count = std::min(text.size(), size - 1);
  std::copy_n(text.data(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<int>(count);
}

bool HandleCommonControlMessage(int& version, UINT msg, WPARAM wParam, LRESULT& result) {
  if (msg == CCM_SETVERSION) {
    result = version;
    version = static_cast<int>(wParam);
    return true;
  }
  if (msg == CCM_GETVERSION) {
    result = version;
    return true;
  }
  return false;
}

POINT ClientToScreenPoint(HWND window, POINT client) {
  // ScreenToClient of the screen origin gives minus the client origin's screen position.
  POINT origin{0, 0};
  ScreenToClient(window, &origin);
  return POINT{client.x - origin.x, client.y - origin.y};
}

}  // namespace detail
}  // namespace ce
