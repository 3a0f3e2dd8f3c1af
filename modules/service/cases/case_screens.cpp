// The Cases module's two screen procedures: the list and the form families with the Cases
// params.
#include "modules/service/cases/cases.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL CaseListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(CaseScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL CaseFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(CaseScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
