// The Contacts module's dialog templates: the contact form (105) and the contact list (106).
#pragma once
#include "platform/windows.h"

namespace qv {

extern const ce::DLGTEMPLATEW ContactFormDialog;
extern const ce::DLGTEMPLATEW ContactListDialog;

}  // namespace qv
