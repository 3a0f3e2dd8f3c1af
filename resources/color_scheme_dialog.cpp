// Dialog template 168: the colour scheme screen's labels and buttons (the swatches are painted).
#include "resources/dialogs.h"

namespace qv::resources {

namespace {

// The four colour labels of a page, on one line.
#define QV_COLOR_LABELS(y)                                        \
  {WC_STATICW, L"Back I ", -1, Label, 17, y, 24, 8},              \
      {WC_STATICW, L"Fore I ", -1, Label, 52, y, 21, 8},          \
      {WC_STATICW, L"Back II ", -1, Label, 84, y, 26, 8},         \
      {WC_STATICW, L"Fore II ", -1, Label, 121, y, 26, 8}

const DLGITEMTEMPLATEW ColorSchemeItems[] = {
    {WC_STATICW, L"Main Page  ", -1, Label, 62, 4, 39, 8},
    QV_COLOR_LABELS(13),
    {WC_STATICW, L"Sub-Details List ", -1, Label, 54, 42, 52, 8},
    QV_COLOR_LABELS(51),
    {WC_STATICW, L"View Page ", -1, Label, 61, 79, 37, 8},
    {WC_STATICW, L"Tools Page ", -1, Label, 60, 117, 39, 8},
    QV_COLOR_LABELS(88),
    QV_COLOR_LABELS(126),
    {WC_BUTTONW, L"Home", 1038, PushButton, 37, 150, 34, 12},
    {WC_BUTTONW, L"Default", 1039, PushButton, 87, 150, 34, 12},
};

#undef QV_COLOR_LABELS

}  // namespace

const DLGTEMPLATEW ColorSchemeDialog = ScreenTemplate(ColorSchemeItems);

}  // namespace qv::resources
