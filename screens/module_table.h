// The modules that the list, form and export families drive, found by their ModuleCode.
#pragma once
#include "screens/module_params.h"

namespace qv {

// The params of the module with that code; nullptr for a code that names no such module.
const ModuleScreenParams* FindModuleParams(int moduleCode);

}  // namespace qv
