// The Appointments module's two screen procedures: the list and the form families with the
// Appointments params.
#include "modules/service/appointments/appointments.h"
#include "screens/form_family.h"
#include "screens/list_family.h"

namespace qv {

ce::BOOL AppointmentListDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleListProc(AppointmentScreenParams, dialog, message, wParam, lParam);
}

ce::BOOL AppointmentFormDlgProc(ce::HWND dialog, ce::UINT message, ce::WPARAM wParam, ce::LPARAM lParam) {
  return ModuleFormProc(AppointmentScreenParams, dialog, message, wParam, lParam);
}

}  // namespace qv
