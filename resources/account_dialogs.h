// The Accounts module's dialog templates: the account form (142) and the account list (143).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW AccountFormDialog;
extern const ce::DLGTEMPLATEW AccountListDialog;

}  // namespace qv
