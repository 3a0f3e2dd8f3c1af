// The modules that the list, form and export families drive, found by their ModuleCode. The
// program's wiring hands their table over at start-up (app/module_table.cpp).
#pragma once
#include <span>

#include "screens/module_params.h"

namespace qv {

// Makes `modules` the table that FindModuleParams looks in; it must outlive every screen.
void UseModuleTable(std::span<const ModuleScreenParams* const> modules);

// The params of the module with that code; nullptr for a code that names no such module.
const ModuleScreenParams* FindModuleParams(int moduleCode);

}  // namespace qv
