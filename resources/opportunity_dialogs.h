// The Opportunities module's dialog templates: the opportunity list (146) and form (147).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW OpportunityListDialog;
extern const ce::DLGTEMPLATEW OpportunityFormDialog;

}  // namespace qv
