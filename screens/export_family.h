// The export commands of the list screens: the save dialog, the file in the chosen format, and
// what follows it (the browser, the word processor, or the path in a box).
#pragma once
#include "platform/windows.h"
#include "screens/module_params.h"

namespace qv {

// Exports the records of the selected pair (the row that was tapped).
void SelectedRecordExport(const ModuleScreenParams& module, ce::HWND list, ExportFormat format);
// Exports the records of the listed rows, in list order.
void ListedRecordsExport(const ModuleScreenParams& module, ce::HWND list, ExportFormat format);

}  // namespace qv
