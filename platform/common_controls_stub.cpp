// Stands in for the common controls (list view, tab control, date picker) until they are part
// of the layer: it registers no class. The common controls replace this file.
#include "platform/internal.h"

namespace ce::detail {

void RegisterCommonControlClasses() {}

}  // namespace ce::detail
