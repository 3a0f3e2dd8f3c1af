// The Products module's dialog templates: the product form (158) and list (161).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW ProductFormDialog;
extern const ce::DLGTEMPLATEW ProductListDialog;

}  // namespace qv
