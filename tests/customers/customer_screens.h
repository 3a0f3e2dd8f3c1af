// The contact and lead screens through the driver: the two modules side by side (their control
// ids, their record layouts), records seeded through the store layer, and the two-module
// fixture over them with the typing of a two-part name.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/customers/contacts/contacts.h"
#include "modules/customers/leads/leads.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/test_helpers.h"
#include "tests/module_screens/module_pair_fixture.h"
#include "view/record_view.h"

namespace qv::testing {

using namespace ce;

// What a test needs to know of one module: where its screens and records are.
struct CustomerModule {
  const char* name;
  int homeRow;  // its row on the home screen
  HWND* listWindow;
  HWND* formWindow;
  const ModuleScreenParams* params;
  const wchar_t* store;
  int propertyCount;
  int keyProperty, firstProperty, lastProperty, accountProperty;
  // list
  int search, filter, list, newButton, clear, exportButton, listCancel, commandBase;
  const wchar_t* viewCaption;
  // form
  int tabs, save, formCancel, firstName, lastName;
  const wchar_t* duplicateMessage;
  // the task property that holds its names, and what a delete writes there
  int taskHolding;
  const wchar_t* unlinkValue;
};

inline const CustomerModule kContacts{
    "Contacts", 1, &ContactListWindow, &ContactFormWindow, &ContactScreenParams, ContactsStore, 31,
    3, 4, 5, 6,
    1001, 1062, 1032, 1034, 1035, 1530, 1036, 6100, L"Contact Manager",
    1002, 1003, 1004, 1007, 1008,
    L"Contact name already exists. Please enter a different name.", 11, L""};

inline const CustomerModule kLeads{
    "Leads", 2, &LeadListWindow, &LeadFormWindow, &LeadScreenParams, LeadsStore, 32,
    6, 7, 8, 9,
    1121, 1122, 1123, 1124, 1125, 1531, 1126, 8100, L"Lead Manager",
    1120, 1118, 1119, 1128, 1001,
    L"Lead name already exists. Please enter a different name.", 10, L"Unfiled"};

// A record of the module named first + " " + last, of the account; every other property "".
inline RecordValues CustomerRecord(const CustomerModule& m, const std::wstring& number,
                                   const std::wstring& first, const std::wstring& last,
                                   const std::wstring& account = L"Unfiled") {
  RecordValues r(static_cast<std::size_t>(m.propertyCount));
  r[0] = number;
  r[static_cast<std::size_t>(m.keyProperty) - 1] = first + L" " + last;
  r[static_cast<std::size_t>(m.firstProperty) - 1] = first;
  r[static_cast<std::size_t>(m.lastProperty) - 1] = last;
  r[static_cast<std::size_t>(m.accountProperty) - 1] = account;
  return r;
}

inline RecordValues AccountNamed(const std::wstring& number, const std::wstring& name) {
  RecordValues r(26);
  r[0] = number;
  r[1] = name;
  r[3] = L"Unfiled";
  return r;
}

class CustomerScreens : public ModulePairScreens<CustomerModule> {
 protected:
  CustomerScreens() : ModulePairScreens({&kContacts, &kLeads}) {}

  void TypeName(const CustomerModule& m, const std::wstring& first, const std::wstring& last) {
    TypeInto(m, m.firstName, first);
    TypeInto(m, m.lastName, last);
  }
};

// The same fixture run once per module.
class EachCustomerModule : public CustomerScreens,
                           public ::testing::WithParamInterface<const CustomerModule*> {
 protected:
  const CustomerModule& M() const { return *GetParam(); }
};

inline std::string ModuleName(const ::testing::TestParamInfo<const CustomerModule*>& info) {
  return info.param->name;
}

}  // namespace qv::testing
