// Dialog templates 103 (About) and 166 (Help): static texts and a "Home" button.
#include "resources/dialogs.h"

namespace qv::resources {

namespace {

// Fixed rows for two plain information screens, which ScreenTemplate wraps in the common frame.
// Positions decide the layout, not row order: the program's name is the last row here yet stands
// topmost at y 13. Each box is centred near x 79, half of the frame's 159 units, so a changed
// width needs a changed x.
const DLGITEMTEMPLATEW AboutItems[] = {
    {WC_STATICW, L"", -1, Child | SS_ICON, 69, 26, 20, 20, 101},
    {WC_STATICW, L"support@quorvel.example", -1, CentredLabel, 31, 54, 96, 8},
    {WC_STATICW, L"The Quorvel Project", -1, CentredLabel, 43, 66, 74, 8},
    {WC_STATICW, L"All rights reserved", -1, CentredLabel, 47, 78, 65, 8},
    {WC_BUTTONW, L"Home", 1194, PushButton, 63, 95, 32, 14},
    {WC_STATICW, L"Quorvel Manager 1.0 ", -1, CentredLabel, 41, 13, 77, 8},
};

// The boxes are stacked by fixed heights: 4 + 33 ends at 37, 41 + 49 at 90, 94 + 49 at 143, and
// the button begins at 146. A longer text needs a taller box and the ones beneath it moved.
const DLGITEMTEMPLATEW HelpItems[] = {
    {WC_BUTTONW, L"Home", 1195, PushButton, 64, 146, 32, 14},
    {WC_STATICW,
     L"Quorvel Manager is a Comprehensive Sales Management Software for Pocket PC. Selecting a "
     L"particular module tracks details regarding sales with respect to that module.",
     -1, Label, 3, 4, 151, 33},
    {WC_STATICW,
     L"All the sales details can be exported individually/totally to HTML/Word/CSV formats "
     L"using a simple browser. Exported files can be saved anywhere in the Pocket PC. All "
     L"details of Quorvel Manager can be backed up and restored to and from desktop.",
     -1, Label, 3, 94, 151, 49},
    {WC_STATICW,
     L"To change Master Password, click 'Change Master Password' icon. Type and confirm master "
     L"password, provide security question and answer and click 'Change' to change the "
     L"password. To clear the password, click 'Change' button without entering anything.",
     -1, Label, 3, 41, 151, 49},
};

}  // namespace

// The frame keeps a pointer to the rows, so they must live as long as the template.
const DLGTEMPLATEW AboutDialog = ScreenTemplate(AboutItems);
const DLGTEMPLATEW HelpDialog = ScreenTemplate(HelpItems);

}  // namespace qv::resources
