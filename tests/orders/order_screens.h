// The order screens through the driver: their control ids, orders seeded through the store
// layer, and a fixture that starts the program on 03/15/2024 with the module's run-long state
// as in a new run.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/date_text.h"
#include "modules/sales/orders/orders.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "resources/order_dialogs.h"
#include "screens/list_family.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/test_helpers.h"

namespace qv::testing {

using namespace ce;

// The order list (162).
constexpr int kList = 1444, kNew = 1445, kClear = 1446, kListCancel = 1447, kSearch = 1448, kAccountFilter = 1449,
              kProductFilter = 1450, kMode = 1451, kListPicker = 1452, kExport = 1534, kBase = 18100;
// The order form (163).
constexpr int kTabs = 1441, kSave = 1442, kFormCancel = 1443, kSubject = 1480, kProduct = 1482, kQuantity = 1001,
              kPurchase = 1485, kAccount = 1488, kStatus = 1490, kStartsBox = 1491, kStartsPicker = 1492,
              kEndsBox = 1493, kEndsPicker = 1494, kTaxClass = 1495, kValueBox = 1506, kValuePicker = 1507,
              kBilling = 1454, kShipping = 1460, kTeam = 1523, kAssigned = 1524, kDescription = 1528;
constexpr int kHomeRow = 5;  // "Orders" on the home screen

// A record of a store whose property `property` holds the name.
inline RecordValues Named(const std::wstring& number, const std::wstring& name, int property, int count) {
  RecordValues r(static_cast<std::size_t>(count));
  r[0] = number;
  r[static_cast<std::size_t>(property) - 1] = name;
  return r;
}

inline RecordValues Task(const std::wstring& number, const std::wstring& type, const std::wstring& related) {
  RecordValues r(12, L"t");
  r[0] = number;
  r[8] = type;
  r[9] = related;
  return r;
}

class OrderScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    ResetRememberedListState(OrderScreenParams);
    OrderSelectedSubject.clear();
    OrderSelectedNumber.clear();
    OrderFormMode = 0;
    OrderNumberCounter = 0;
    OrderListDateSet = false;
    driver.SetClock(2024, 3, 15, 9, 30);
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND ListItem(int id) { return GetDlgItem(OrderListWindow, id); }
  HWND FormItem(int id) { return GetDlgItem(OrderFormWindow, id); }
  HWND Shown() { return driver.ShownDialog(); }

  void OpenOrders() { ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), kHomeRow); }

  // Every column of every row, the hidden number included, joined by "|".
  std::vector<std::wstring> Rows() { return JoinedRows(ListItem(kList)); }

  std::wstring Choice(HWND combo) {
    int at = driver.ComboSelection(combo);
    return at < 0 ? L"" : driver.ComboItems(combo).at(static_cast<std::size_t>(at));
  }

  // Empties a form control's text, then types into it key by key.
  void TypeInto(int id, const std::wstring& text) {
    SetDlgItemTextW(OrderFormWindow, id, L"");
    driver.Tap(FormItem(id));
    driver.Type(text);
  }
  void ShowTab(int tab) { ce::test::SwitchTab(FormItem(kTabs), tab); }

  // Taps a row and picks a command of its popup (an offset from 18100); `then` queues the
  // answers that follow it.
  void RowCommand(int row, int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<UINT>(kBase + offset));
    if (then) then();
    ce::test::TapListRow(ListItem(kList), row);
  }

  ce::test::Driver driver;
};

}  // namespace qv::testing
