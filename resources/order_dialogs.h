// The Orders module's dialog templates: the order list (162) and the order form (163).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW OrderListDialog;
extern const ce::DLGTEMPLATEW OrderFormDialog;

}  // namespace qv
