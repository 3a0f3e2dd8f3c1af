// The catalogue of the program's 32 screens: each one's dialog procedure, window variable, list
// view and colour page. WinMain hands it to the screen framework before the first screen opens.
#include "app/app.h"
#include "app/color_scheme.h"
#include "app/password.h"
#include "app/reminders.h"
#include "modules/customers/accounts/accounts.h"
#include "modules/customers/contacts/contacts.h"
#include "modules/customers/leads/leads.h"
#include "modules/sales/opportunities/opportunities.h"
#include "modules/sales/products/products.h"
#include "modules/sales/orders/orders.h"
#include "modules/service/appointments/appointments.h"
#include "modules/sales/quotes/quotes.h"
#include "modules/service/cases/cases.h"
#include "modules/service/tasks/tasks.h"
#include "reference/lookup.h"
#include "screens/screens.h"
#include "view/record_view.h"

namespace qv {

namespace {

// Ties each screen's number to the code and data that serve it, so that code given the table can
// work from a row instead of naming screens one by one. A row holds the address of the screen's
// window variable, not its value, so a reader of the table sees the handle of the moment. The
// number before the colour page is 0 where a screen names no list view. Those ids need to differ
// only within one screen: 1043 serves both Teams (109) and Categories (159). The colour page is a
// separate choice, as Home and the reminder list have a list view yet use MainPage.
const ScreenRow Screens[] = {
    {103, L"About", AboutDlgProc, &AboutWindow, 0, MainPage},
    {104, L"Home", HomeDlgProc, &HomeWindow, 1001, MainPage},
    {105, L"Contact form", ContactFormDlgProc, &ContactFormWindow, 0, MainPage},
    {106, L"Contact list", ContactListDlgProc, &ContactListWindow, 1032, SubDetailsList},
    {109, L"Teams", TeamListDlgProc, &TeamListWindow, 1043, SubDetailsList},
    {110, L"Team members", MemberListDlgProc, &MemberListWindow, 1064, SubDetailsList},
    {141, L"Record view", RecordViewDlgProc, &RecordViewWindow, 1379, ViewPage},
    {142, L"Account form", AccountFormDlgProc, &AccountFormWindow, 0, MainPage},
    {143, L"Account list", AccountListDlgProc, &AccountListWindow, 1113, SubDetailsList},
    {144, L"Lead list", LeadListDlgProc, &LeadListWindow, 1123, SubDetailsList},
    {145, L"Lead form", LeadFormDlgProc, &LeadFormWindow, 0, MainPage},
    {146, L"Opportunity list", OpportunityListDlgProc, &OpportunityListWindow, 1190, SubDetailsList},
    {147, L"Opportunity form", OpportunityFormDlgProc, &OpportunityFormWindow, 0, MainPage},
    {148, L"Quote list", QuoteListDlgProc, &QuoteListWindow, 1221, SubDetailsList},
    {149, L"Quote form", QuoteFormDlgProc, &QuoteFormWindow, 0, MainPage},
    {151, L"Case list", CaseListDlgProc, &CaseListWindow, 1302, SubDetailsList},
    {152, L"Case form", CaseFormDlgProc, &CaseFormWindow, 0, MainPage},
    {153, L"Task list", TaskListDlgProc, &TaskListWindow, 1325, SubDetailsList},
    {154, L"Task form", TaskFormDlgProc, &TaskFormWindow, 0, MainPage},
    {155, L"Appointment list", AppointmentListDlgProc, &AppointmentListWindow, 1360, SubDetailsList},
    {156, L"Appointment form", AppointmentFormDlgProc, &AppointmentFormWindow, 0, MainPage},
    {158, L"Product form", ProductFormDlgProc, &ProductFormWindow, 0, MainPage},
    {159, L"Categories", CategoryListDlgProc, &CategoryListWindow, 1043, ToolsPage},
    {160, L"Industries", IndustryListDlgProc, &IndustryListWindow, 1418, ToolsPage},
    {161, L"Product list", ProductListDlgProc, &ProductListWindow, 1428, SubDetailsList},
    {162, L"Order list", OrderListDlgProc, &OrderListWindow, 1444, SubDetailsList},
    {163, L"Order form", OrderFormDlgProc, &OrderFormWindow, 0, MainPage},
    {166, L"Help", HelpDlgProc, &HelpWindow, 0, MainPage},
    {168, L"Colour scheme", ColorSchemeDlgProc, &ColorSchemeWindow, 0, MainPage},
    {188, L"Change master password", ChangePasswordDlgProc, &ChangePasswordWindow, 0, MainPage},
    {189, L"Login", LoginDlgProc, &LoginWindow, 0, MainPage},
    {190, L"Reminder list", ReminderListDlgProc, &ReminderListWindow, 1389, MainPage},
};

}  // namespace

// A view of the table above, not a copy: it holds the address and length of Screens, which stays
// valid because the array lives as long as the program. The length is taken from the array's type,
// so a row added or removed needs no count changed here. A const at namespace scope is private to
// its source file unless declared extern first; the declaration in app.h does that, so the include
// must stay for other files to link to this name.
const std::span<const ScreenRow> ScreenCatalogue(Screens);

}  // namespace qv
