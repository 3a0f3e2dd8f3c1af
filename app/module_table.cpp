// One line per module whose screens the families drive. A new module adds its params here.
// WinMain hands the table to the families before the first screen opens.
#include "app/app.h"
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

namespace qv {

namespace {

const ModuleScreenParams* const Modules[] = {
    &AccountScreenParams,
    &ContactScreenParams,
    &LeadScreenParams,
    &OpportunityScreenParams,
    &ProductScreenParams,
    &OrderScreenParams,
    &AppointmentScreenParams,
    &QuoteScreenParams,
    &CaseScreenParams,
    &TaskScreenParams,
};

}  // namespace

const std::span<const ModuleScreenParams* const> ModuleTable(Modules);

}  // namespace qv
