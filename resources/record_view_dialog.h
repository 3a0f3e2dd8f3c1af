// Dialog template 141: the record view.
#pragma once
#include "platform/windows.h"

namespace qv::resources {

extern const ce::DLGTEMPLATEW RecordViewDialog;

}  // namespace qv::resources
