// The Accounts module's two screen procedures: the list and the form families with the
// Accounts params.
#include "modules/customers/accounts/accounts.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL AccountListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(AccountScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL AccountFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(AccountScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
