// The Tasks module's dialog templates: the task list (153) and the task form (154).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW TaskListDialog;
extern const ce::DLGTEMPLATEW TaskFormDialog;

}  // namespace qv
