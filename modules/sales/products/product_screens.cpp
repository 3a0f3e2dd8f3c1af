// The Products module's two screen procedures: the list and the form families with the
// Products params.
#include "modules/sales/products/products.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL ProductListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(ProductScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL ProductFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(ProductScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
