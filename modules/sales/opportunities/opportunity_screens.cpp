// The Opportunities module's two screen procedures: the list and the form families with the
// Opportunities params.
#include "modules/sales/opportunities/opportunities.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL OpportunityListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(OpportunityScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL OpportunityFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(OpportunityScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
