// What the tests of stored values share: texts longer than any typing limit, names that differ
// only in case, the ten modules as their home rows and params reach them, a picture of every
// store, and a fixture that starts the program with every module's run-long state as in a new
// run and drives a module's list and form through their params.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/module_table.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/seeded_records.h"
#include "tests/store/device_folder_fixture.h"

namespace qv::testing {

using namespace ce;

// A text of `length` characters that begins with `head`, longer than every typing limit.
inline std::wstring Long(const std::wstring& head, std::size_t length = 120) {
  return head + std::wstring(length - head.size(), L'~');
}

// Two names equal but for case; every sorted box lists kUpperTwin first, so a case-blind search
// finds it before the stored kLowerTwin.
inline const std::wstring kUpperTwin = Long(L"TWIN ");
inline const std::wstring kLowerTwin = Long(L"twin ");

// A module as the home screen and the families reach it.
struct ModuleRef {
  const char* name;
  int moduleCode;
  int homeRow;
};
inline const ModuleRef kAccounts{"Accounts", 2, 0}, kContacts{"Contacts", 1, 1}, kLeads{"Leads", 3, 2},
    kOpportunities{"Opportunities", 4, 3}, kQuotes{"Quotes", 5, 4}, kOrders{"Orders", 11, 5},
    kProducts{"Products", 10, 6}, kCases{"Cases", 7, 7}, kTasks{"Tasks", 8, 8}, kAppointments{"Appointments", 9, 9};

inline const ModuleScreenParams& ParamsOf(const ModuleRef& m) { return *FindModuleParams(m.moduleCode); }
inline int PropertyCountOf(const wchar_t* store) { return FindStoreInfo(store)->propertyCount; }

// A record of the store numbered `number`, with the texts at their properties; every other "".
inline RecordValues RecordOf(const wchar_t* store, const std::wstring& number,
                             const std::vector<std::pair<int, std::wstring>>& texts) {
  RecordValues r(static_cast<std::size_t>(PropertyCountOf(store)));
  r[0] = number;
  for (const auto& [property, text] : texts) r.at(static_cast<std::size_t>(property) - 1) = text;
  return r;
}

// Every record of every store, by store name.
class StoredValueScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    for (const ModuleScreenParams* module : ModuleTable) {  // before WinMain hands it over
      const ModuleScreenParams& m = *module;
      ResetRememberedListState(m);
      m.selectedKey->clear();
      m.selectedNumber->clear();
    }
    driver.SetClock(2024, 3, 15, 9, 30);
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND Shown() { return driver.ShownDialog(); }
  HWND Item(int id) { return GetDlgItem(Shown(), id); }

  // Opens the module's list from home; a dated list then shows every date.
  void OpenList(const ModuleRef& m) {
    ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), m.homeRow);
    const ModuleScreenParams& p = ParamsOf(m);
    if (p.dateFilter.modeControlId != 0) driver.PickComboItem(Item(p.dateFilter.modeControlId), 0);
  }
  // Column 0 of every listed row.
  std::vector<std::wstring> Listed(const ModuleRef& m) {
    std::vector<std::wstring> keys;
    for (const auto& row : ce::test::ListRows(Item(ParamsOf(m).listViewId))) keys.push_back(row.texts.at(0));
    return keys;
  }
  // Taps the listed row of the key and picks a command of its popup (0 Edit, 1 Delete, 2 View),
  // answering its question, if any, with `answer`.
  void RowCommand(const ModuleRef& m, const std::wstring& key, int offset = 0, int answer = 0) {
    const std::vector<std::wstring> keys = Listed(m);
    const auto row = std::find(keys.begin(), keys.end(), key);
    ASSERT_NE(row, keys.end());
    driver.AnswerPopupMenu(static_cast<UINT>(ParamsOf(m).listCommandBase + offset));
    if (answer != 0) driver.AnswerMessageBox(answer);
    ce::test::TapListRow(Item(ParamsOf(m).listViewId), static_cast<int>(row - keys.begin()));
  }
  // Opens the list from home and the form of the listed key.
  void Edit(const ModuleRef& m, const std::wstring& key) {
    OpenList(m);
    RowCommand(m, key);
    ASSERT_EQ(Shown(), *FindScreen(ParamsOf(m).formDialogId)->window);
  }
  void Save(const ModuleRef& m) { driver.Tap(Item(ParamsOf(m).saveId)); }
  void ShowTab(const ModuleRef& m, int tab) { ce::test::SwitchTab(Item(ParamsOf(m).tabControlId), tab); }
  // Empties a form edit, then types into it key by key.
  void TypeInto(int id, const std::wstring& text) {
    SetDlgItemTextW(Shown(), id, L"");
    driver.Tap(Item(id));
    driver.Type(text);
  }
  // The text of a combo box's chosen item; "" when none is chosen.
  std::wstring Choice(int id) {
    const int at = driver.ComboSelection(Item(id));
    return at < 0 ? L"" : driver.ComboItems(Item(id)).at(static_cast<std::size_t>(at));
  }

  ce::test::Driver driver;
};

}  // namespace qv::testing
