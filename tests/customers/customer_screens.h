// The contact and lead screens through the driver: the two modules side by side (their control
// ids, their record layouts), records seeded through the store layer, and a fixture that starts
// the program with the modules' run-long state as in a new run.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "modules/customers/contacts/contacts.h"
#include "modules/customers/leads/leads.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/module_screens/module_test_helpers.h"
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

class CustomerScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    // The modules' run-long state starts as in a new run of the program.
    for (const CustomerModule* m : {&kContacts, &kLeads}) {
      ResetRememberedListState(*m->params);
      m->params->selectedKey->clear();
      m->params->selectedNumber->clear();
    }
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND ListItem(const CustomerModule& m, int id) { return GetDlgItem(*m.listWindow, id); }
  HWND FormItem(const CustomerModule& m, int id) { return GetDlgItem(*m.formWindow, id); }
  HWND Shown() { return driver.ShownDialog(); }

  void Open(const CustomerModule& m) { ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), m.homeRow); }

  std::vector<std::wstring> Listed(const CustomerModule& m) {
    std::vector<std::wstring> names;
    for (const auto& row : ce::test::ListRows(ListItem(m, m.list))) names.push_back(row.texts.at(0));
    return names;
  }

  // Empties a form edit, then types into it key by key.
  void TypeInto(const CustomerModule& m, int id, const std::wstring& text) {
    SetDlgItemTextW(*m.formWindow, id, L"");
    driver.Tap(FormItem(m, id));
    driver.Type(text);
  }
  void TypeName(const CustomerModule& m, const std::wstring& first, const std::wstring& last) {
    TypeInto(m, m.firstName, first);
    TypeInto(m, m.lastName, last);
  }

  // Taps a row and picks a command of its popup (an offset from the module's command base);
  // `then` queues the answers that follow it.
  void RowCommand(const CustomerModule& m, int row, int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<UINT>(m.commandBase + offset));
    if (then) then();
    ce::test::TapListRow(ListItem(m, m.list), row);
  }

  std::wstring FilterChoice(const CustomerModule& m) {
    HWND filter = ListItem(m, m.filter);
    int at = driver.ComboSelection(filter);
    return at < 0 ? L"" : driver.ComboItems(filter).at(static_cast<std::size_t>(at));
  }

  ce::test::Driver driver;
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
