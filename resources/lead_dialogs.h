// The Leads module's dialog templates: the lead list (144) and the lead form (145).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW LeadListDialog;
extern const ce::DLGTEMPLATEW LeadFormDialog;

}  // namespace qv
