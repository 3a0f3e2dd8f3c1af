// The Quotes module's two screen procedures: the list and the form families with the Quotes
// params.
#include "modules/sales/quotes/quotes.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL QuoteListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(QuoteScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL QuoteFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(QuoteScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
