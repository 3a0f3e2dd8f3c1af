// The Orders module's two screen procedures: the list and the form families with the Orders
// params.
#include "modules/sales/orders/orders.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL OrderListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(OrderScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL OrderFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(OrderScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
