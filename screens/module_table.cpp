// One line per module whose screens the families drive. A new module adds its params here.
#include "screens/module_table.h"

#include "modules/customers/accounts/accounts.h"
#include "modules/customers/contacts/contacts.h"
#include "modules/customers/leads/leads.h"
#include "modules/service/cases/cases.h"
#include "modules/service/tasks/tasks.h"

namespace qv {

const ModuleScreenParams* FindModuleParams(int moduleCode) {
  static const ModuleScreenParams* const modules[] = {
      &AccountScreenParams,
      &ContactScreenParams,
      &LeadScreenParams,
      &CaseScreenParams,
      &TaskScreenParams,
  };
  for (const ModuleScreenParams* module : modules)
    if (module->moduleCode == moduleCode) return module;
  return nullptr;
}

}  // namespace qv
