// The program's resource table: strings, accelerators, the menu bar with its drop-down menus,
// the bitmaps and the icon (XPM files drawn for the program), and the screens' dialog
// templates. A screen adds its template here by one line in ProgramDialogs.
#include "platform/resources.h"
#include "resources/account_dialogs.h"
#include "resources/appointment_dialogs.h"
#include "resources/case_dialogs.h"
#include "resources/contact_dialogs.h"
#include "resources/dialogs.h"
#include "resources/record_view_dialog.h"
#include "resources/task_dialogs.h"
#include "resources/lead_dialogs.h"
#include "resources/opportunity_dialogs.h"
#include "resources/product_dialogs.h"
#include "resources/order_dialogs.h"
#include "resources/quote_dialogs.h"

#include "resources/bitmaps/home_icons.xpm"
#include "resources/bitmaps/menu_bar.xpm"
#include "resources/bitmaps/quorvel.xpm"
#include "resources/bitmaps/row_icons.xpm"
#include "resources/bitmaps/search_mark.xpm"

namespace qv::resources {

namespace {

// Ids need to be unique only within one kind of resource: 104 is the home screen here and a bitmap
// further down. A row holds just the address of a template defined in another source file and
// reads nothing from it, so the order in which the files are initialised does not matter to this
// table.
const DialogResource ProgramDialogs[] = {
    {103, &AboutDialog},
    {104, &HomeDialog},
    {105, &ContactFormDialog},
    {106, &ContactListDialog},
    {109, &TeamsDialog},
    {110, &MembersDialog},
    {141, &RecordViewDialog},
    {142, &AccountFormDialog},
    {143, &AccountListDialog},
    {144, &LeadListDialog},
    {145, &LeadFormDialog},
    {146, &OpportunityListDialog},
    {147, &OpportunityFormDialog},
    {148, &QuoteListDialog},
    {149, &QuoteFormDialog},
    {151, &CaseListDialog},
    {152, &CaseFormDialog},
    {153, &TaskListDialog},
    {154, &TaskFormDialog},
    {155, &AppointmentListDialog},
    {156, &AppointmentFormDialog},
    {158, &ProductFormDialog},
    {159, &CategoriesDialog},
    {160, &IndustriesDialog},
    {161, &ProductListDialog},
    {162, &OrderListDialog},
    {163, &OrderFormDialog},
    {166, &HelpDialog},
    {168, &ColorSchemeDialog},
    {188, &ChangePasswordDialog},
    {189, &LoginDialog},
    {190, &ReminderListDialog},
};

const StringResource ProgramStrings[] = {
    {1, L"Quorvel"},  // the window title
    {2, L"Quorvel"},  // what the main window paints where no screen covers it
    {3, L"Quorvel"},  // the window class name
};

// With FVIRTKEY the key is a virtual-key code, which for letters equals the upper-case character.
// A lower-case 'a' would name another key, numeric pad 1.
const ACCEL MainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'A', 40003},
    {FVIRTKEY | FCONTROL, 'Q', 1},
};
const AcceleratorResource ProgramAccelerators[] = {{3, MainAccelerators}};

// Id 107 is also written as a plain number in the list templates, for the mark beside the search
// edit, so both places must change together.
const ImageResource ProgramBitmaps[] = {
    {104, home_icons},
    {105, row_icons},
    {106, menu_bar},
    {107, search_mark},
};
const ImageResource ProgramIcons[] = {{101, quorvel}};

const MenuItemResource ToolsItems[] = {{40013, L"Category"}, {40014, L"Industry"}};
const MenuItemResource SyncItems[] = {{40024, L"Backup"}, {40025, L"Restore"}};
// The position in this array matters: the menu bar's buttons name their menu by index, 0 for
// ToolsItems and 1 for SyncItems. A popup inserted in front would shift both.
const PopupMenuResource MenuBarPopups[] = {{ToolsItems}, {SyncItems}};
const MenuResource ProgramMenus[] = {{102, MenuBarPopups}};

// A drop-down button reports a click as a request to open its menu, where a plain button sends its
// command.
constexpr BYTE DropDown = TBSTYLE_DROPDOWN | TBSTYLE_AUTOSIZE;
constexpr BYTE Button = TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE;
// The last value is the popup's index, or NOMENU for a button that has none; it has to agree with
// the style, DropDown or Button.
const MenuBarButtonResource MenuBarButtons[] = {
    {0, 40012, TBSTATE_ENABLED, DropDown, L"", 0},
    {1, 40021, TBSTATE_ENABLED, DropDown, L"", 1},
    {2, 40029, TBSTATE_ENABLED, Button, L"", NOMENU},
    {3, 40018, TBSTATE_ENABLED, Button, L"", NOMENU},
    {4, 40026, TBSTATE_ENABLED, Button, L"", NOMENU},
    {5, 9, TBSTATE_ENABLED, Button, L"", NOMENU},
    {6, 40015, TBSTATE_ENABLED, Button, L"", NOMENU},
    {7, 40004, TBSTATE_ENABLED, Button, L"", NOMENU},
};
const MenuBarResource ProgramMenuBars[] = {{102, 102, MenuBarButtons}};

// Bitmaps come before icons; both arrays hold ImageResource, so their element type does not reveal
// a swap.
const ResourceTable Table{ProgramDialogs, ProgramStrings, ProgramAccelerators, ProgramBitmaps,
                          ProgramIcons,   ProgramMenus,   ProgramMenuBars};

}  // namespace

}  // namespace qv::resources

// The table itself is local to this source file, and callers get a reference to that one object,
// valid for the whole run, not a copy.
const ce::ResourceTable& ProgramResources() { return qv::resources::Table; }
