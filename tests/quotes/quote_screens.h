// The quote screens through the driver: the ids of the quote list and form, records seeded
// through the store layer, and a fixture that starts the program with the module's run-long
// state as in a new run.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "modules/sales/quotes/quotes.h"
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

// The quote list (148).
constexpr int kSearch = 1219, kAccountFilter = 1220, kList = 1221, kNew = 1222, kClear = 1223,
              kListCancel = 1224, kProductFilter = 1225, kExport = 1533, kBase = 10100;
// The quote form (149).
constexpr int kTabs = 1216, kSave = 1217, kFormCancel = 1218, kSubject = 1001, kProduct = 1257,
              kAccount = 1250, kOpportunity = 1233, kStage = 1234, kValidBox = 1235, kValidPicker = 1236,
              kBillingContact = 1244, kShippingContact = 1251, kTeam = 1295, kAssignedTo = 1296,
              kDescription = 1273;
constexpr int kQuotesHomeRow = 4;

// A quote with its subject, account and product; every other property "".
inline RecordValues Quote(const std::wstring& number, const std::wstring& subject,
                          const std::wstring& account = L"Unfiled", const std::wstring& product = L"Unfiled") {
  RecordValues r(27);
  r[0] = number;
  r[1] = subject;
  r[2] = product;
  r[6] = account;
  return r;
}

// A task related to a record of another module (12 properties: 2 subject, 9 type, 10 name).
inline RecordValues Task(const std::wstring& subject, const std::wstring& type, const std::wstring& name) {
  RecordValues r(12);
  r[0] = L"1";
  r[1] = subject;
  r[8] = type;
  r[9] = name;
  return r;
}

class QuoteScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    // The module's run-long state starts as in a new run of the program.
    ResetRememberedListState(QuoteScreenParams);
    QuoteSelectedSubject.clear();
    QuoteSelectedNumber.clear();
    QuoteNumberCounter = 0;
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND ListItem(int id) { return GetDlgItem(QuoteListWindow, id); }
  HWND FormItem(int id) { return GetDlgItem(QuoteFormWindow, id); }
  HWND Shown() { return driver.ShownDialog(); }

  void OpenQuotes() { ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), kQuotesHomeRow); }

  std::vector<std::wstring> Listed() {
    std::vector<std::wstring> subjects;
    for (const auto& row : ce::test::ListRows(ListItem(kList))) subjects.push_back(row.texts.at(0));
    return subjects;
  }

  // Empties a form edit or combo, then types into it key by key.
  void TypeInto(int id, const std::wstring& text) {
    SetDlgItemTextW(QuoteFormWindow, id, L"");
    driver.Tap(FormItem(id));
    driver.Type(text);
  }
  void Search(const std::wstring& text) {
    SetDlgItemTextW(QuoteListWindow, kSearch, L"");
    driver.Tap(ListItem(kSearch));
    driver.Type(text);
  }
  void ShowTab(int tab) { ce::test::SwitchTab(FormItem(kTabs), tab); }

  // Taps a row and picks a command of its popup (an offset from the list's base), answering
  // its question, if any, with `answer`.
  void RowCommand(int row, int offset, int answer = 0) {
    driver.AnswerPopupMenu(static_cast<UINT>(kBase + offset));
    if (answer != 0) driver.AnswerMessageBox(answer);
    ce::test::TapListRow(ListItem(kList), row);
  }

  std::wstring Choice(HWND combo) {
    int at = driver.ComboSelection(combo);
    return at < 0 ? L"" : driver.ComboItems(combo).at(static_cast<std::size_t>(at));
  }

  ce::test::Driver driver;
};

}  // namespace qv::testing
