// The Appointments module's dialog templates: the appointment list (155) and the appointment
// form (156).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW AppointmentListDialog;
extern const ce::DLGTEMPLATEW AppointmentFormDialog;

}  // namespace qv
