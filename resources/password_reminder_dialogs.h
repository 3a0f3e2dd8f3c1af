// Dialog templates of the change-password screen (188), the login (189) and the reminder
// list (190).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW ChangePasswordDialog;  // 188
extern const ce::DLGTEMPLATEW LoginDialog;           // 189
extern const ce::DLGTEMPLATEW ReminderListDialog;    // 190

}  // namespace qv
