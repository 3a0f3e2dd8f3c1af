// The Tasks module's two screen procedures: the list and the form families with the Tasks
// params.
#include "modules/service/tasks/tasks.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL TaskListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(TaskScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL TaskFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(TaskScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
