// The form screen family: one screen procedure for the form of every record module, driven by
// the module's ModuleScreenParams. Each module's own procedure (AccountFormDlgProc, ...) only
// hands its params to ModuleFormProc.
#pragma once
#include "platform/windows.h"
#include "screens/module_params.h"

namespace qv {

ce::BOOL ModuleFormProc(const ModuleScreenParams& module, ce::HWND dialog, ce::UINT message,
                        ce::WPARAM wParam, ce::LPARAM lParam);

// Sets the module's form mode (0 new, 1 edit the selected pair) and creates its form as the one
// shown screen.
void OpenModuleForm(int moduleCode, int mode);

}  // namespace qv
