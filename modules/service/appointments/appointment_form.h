// What the appointment form does beyond the form family: its pickers' formats, the edit load of
// its date, times and reminders, and the texts that Save derives from them.
#pragma once
#include "platform/types.h"
#include "store/store.h"

namespace qv {

void SetUpAppointmentPickers(ce::HWND form);
void LoadAppointmentPickers(ce::HWND form, const RecordValues& record);
void CompleteAppointmentRecord(ce::HWND form, RecordValues& record);

}  // namespace qv
