// The Leads module's two screen procedures: the list and the form families with the Leads
// params.
#include "modules/customers/leads/leads.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL LeadListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(LeadScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL LeadFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(LeadScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
