// The Quotes module's dialog templates: the quote list (148) and the quote form (149).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW QuoteListDialog;
extern const ce::DLGTEMPLATEW QuoteFormDialog;

}  // namespace qv
