// The Cases module's dialog templates: the case list (151) and the case form (152).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW CaseListDialog;
extern const ce::DLGTEMPLATEW CaseFormDialog;

}  // namespace qv
