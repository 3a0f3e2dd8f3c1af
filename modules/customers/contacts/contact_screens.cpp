// The Contacts module's two screen procedures: the list and the form families with the
// Contacts params.
#include "modules/customers/contacts/contacts.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL ContactListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(ContactScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL ContactFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(ContactScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
