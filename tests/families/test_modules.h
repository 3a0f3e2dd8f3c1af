// Two small modules of the tests' own, driving the list family as the real modules do:
// "Jobs" with a fixed type filter and a name filter that depends on it, and "Deals", a dated
// list with two name filters, a date filter and a visible date column. Their lists are created
// straight from templates made by the family's builders, on a started program; a fixture opens
// them as home or a form would.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/date_text.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "resources/family_templates.h"
#include "screens/list_family.h"
#include "screens/param_rows.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/test_helpers.h"

namespace qv::testing {

using namespace ce;

// The list's control ids and the words of its questions.
inline void SetListControls(ModuleScreenParams& m, const std::array<int, 6>& ids, const wchar_t* thing,
                            const wchar_t* capitalThing) {
  m.searchEditId = ids[0];
  m.listViewId = ids[1];
  m.newId = ids[2];
  m.clearId = ids[3];
  m.exportId = ids[4];
  m.cancelId = ids[5];
  m.thingWord = thing;
  m.capitalThingWord = capitalThing;
}

// ---- Jobs: property 2 the subject, 9 the related type, 10 the related name (12 properties) ---

struct JobsState {
  int typeIndex = 0, nameIndex = 0, formMode = 0, numberCounter = 0;
  std::wstring typeText, nameText, search, selectedKey, selectedNumber;
  std::vector<std::wstring> rowKeys, rowNumbers, deleted;
};
inline JobsState Jobs;

constexpr int kJobSearch = 1323, kJobType = 1324, kJobName = 1329, kJobList = 1325, kJobNew = 1326,
              kJobClear = 1327, kJobExport = 1537, kJobCancel = 1328, kJobBase = 12100;

inline ModuleScreenParams MakeJobsParams() {
  using namespace rows;
  ModuleScreenParams m;
  m.storeName = TasksStore;
  m.propertyCount = 12;
  m.moduleCode = 98;  // no module of the program: New and Edit go home
  m.listCommandBase = kJobBase;
  m.rowIcon = 7;
  m.columns = {{L"Tasks", 240, 2}};
  m.keyProperty = 2;
  m.sortProperty = 2;
  m.filters = {
      FixedFilter(kJobType, {L"Account", L"Lead", L"Quote"}, 9, &Jobs.typeIndex, &Jobs.typeText),
      DependentNameFilter(kJobName, 0,
                          {SourceWhen(L"Account", {AccountsStore, 2}), SourceWhen(L"Lead", {LeadsStore, 6}),
                           SourceWhen(L"Quote", {QuotesStore, 2})},
                          10, &Jobs.nameIndex, &Jobs.nameText),
  };
  SetListControls(m, {kJobSearch, kJobList, kJobNew, kJobClear, kJobExport, kJobCancel}, L"task", L"Task");
  m.searchText = &Jobs.search;
  m.selectedKey = &Jobs.selectedKey;
  m.selectedNumber = &Jobs.selectedNumber;
  m.formMode = &Jobs.formMode;
  m.rowKeyArray = &Jobs.rowKeys;
  m.rowNumberArray = &Jobs.rowNumbers;
  m.deletedKeys = &Jobs.deleted;
  m.numberCounter = &Jobs.numberCounter;
  return m;
}
inline const ModuleScreenParams JobsParams = MakeJobsParams();

inline constexpr auto JobListItems = resources::DependentFilterListItems(
    {{kJobSearch, kJobList, kJobNew, kJobClear, kJobExport, kJobCancel, 20, 36, 99, 31, 114},
     kJobType, kJobName, 16, 2, 52, 55, 99});
inline const DLGTEMPLATEW JobListDialog = resources::ScreenTemplate(JobListItems);

inline BOOL JobListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ModuleListProc(JobsParams, dialog, message, wParam, lParam);
}

inline RecordValues Job(const std::wstring& number, const std::wstring& subject, const std::wstring& type,
                        const std::wstring& name) {
  RecordValues r(12);
  r[0] = number;
  r[1] = subject;
  r[8] = type;
  r[9] = name;
  return r;
}

// ---- Deals: property 2 the subject, 3 the product, 5 the date, 6 its sort key, 7 its month
// key, 8 the account (38 properties) ------------------------------------------------------------

struct DealsState {
  int accountIndex = 0, productIndex = 0, mode = 1, formMode = 0;
  std::wstring accountText, productText, monthText, dateText, search, selectedKey, selectedNumber;
  SYSTEMTIME listDate{};
  bool listDateSet = false;
  std::vector<std::wstring> rowKeys, rowNumbers, deleted;
};
inline DealsState Deals;

constexpr int kDealList = 1444, kDealNew = 1445, kDealClear = 1446, kDealCancel = 1447, kDealSearch = 1448,
              kDealAccount = 1449, kDealProduct = 1450, kDealMode = 1451, kDealPicker = 1452,
              kDealHidden = 1453, kDealExport = 1534, kDealBase = 18100;

inline ModuleScreenParams MakeDealsParams() {
  using namespace rows;
  ModuleScreenParams m;
  m.storeName = OrdersStore;
  m.propertyCount = 38;
  m.moduleCode = 99;
  m.listCommandBase = kDealBase;
  m.rowIcon = 11;
  m.columns = {{L"Orders", 140, 2}, {L"Purchased Date", 100, 5}};
  m.keyProperty = 2;
  m.sortProperty = 6;
  m.filters = {
      NameFilter(kDealAccount, {AccountsStore, 2}, 8, &Deals.accountIndex, &Deals.accountText),
      NameFilter(kDealProduct, {ProductsStore, 2}, 3, &Deals.productIndex, &Deals.productText),
  };
  m.dateFilter = DateModeFilter(kDealMode, kDealPicker, kDealHidden, 7, 5,
                                {&Deals.mode, &Deals.monthText, &Deals.dateText, &Deals.listDate, &Deals.listDateSet});
  SetListControls(m, {kDealSearch, kDealList, kDealNew, kDealClear, kDealExport, kDealCancel}, L"order",
                  L"Order");
  m.searchText = &Deals.search;
  m.selectedKey = &Deals.selectedKey;
  m.selectedNumber = &Deals.selectedNumber;
  m.formMode = &Deals.formMode;
  m.rowKeyArray = &Deals.rowKeys;
  m.rowNumberArray = &Deals.rowNumbers;
  m.deletedKeys = &Deals.deleted;
  return m;
}
inline const ModuleScreenParams DealsParams = MakeDealsParams();

inline constexpr auto DealListItems = resources::DatedListItems(
    {{kDealSearch, kDealList, kDealNew, kDealClear, kDealExport, kDealCancel, 3, 16, 36, 38, 107},
     kDealMode, kDealPicker, kDealHidden, 54, 2, 32, 87, 2, 68, 57, 121, 74},
    resources::SortedListItem(kDealAccount, 2, 24, 74, 88), resources::SortedListItem(kDealProduct, 81, 24, 74, 88),
    resources::LabelItem(-1, L"Acc.", 29, 15, 16, 8), resources::LabelItem(-1, L"Prod.", 104, 15, 18, 8));
inline const DLGTEMPLATEW DealListDialog = resources::ScreenTemplate(DealListItems);

inline BOOL DealListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ModuleListProc(DealsParams, dialog, message, wParam, lParam);
}

inline RecordValues Deal(const std::wstring& number, const std::wstring& subject, int year, int month, int day,
                         const std::wstring& account = L"Unfiled", const std::wstring& product = L"Unfiled") {
  return DatedOrder(number, subject, year, month, day, account, product);
}

// ---- the fixture -------------------------------------------------------------------------

class FamilyListScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();
    Jobs = JobsState{};
    Deals = DealsState{};
    driver.SetClock(2024, 3, 15, 9, 30);
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  // Opens a test module's list as the one shown screen: from home (its choices reset first)
  // or as a form or the record view does.
  HWND Open(const ModuleScreenParams& m, const DLGTEMPLATEW& dialog, DLGPROC procedure, bool fromHome) {
    DestroyWindow(driver.ShownDialog());
    if (fromHome) ResetListChoices(m);
    list = CreateDialogIndirectParamW(AppInstance, &dialog, MainWindow, procedure, 0);
    driver.Pump();
    return list;
  }
  HWND OpenJobs(bool fromHome = true) { return Open(JobsParams, JobListDialog, JobListProc, fromHome); }
  HWND OpenDeals(bool fromHome = true) { return Open(DealsParams, DealListDialog, DealListProc, fromHome); }

  HWND Item(int id) { return GetDlgItem(list, id); }

  // Column 0 of every row.
  std::vector<std::wstring> Listed(int listId) {
    std::vector<std::wstring> out;
    for (const auto& row : ce::test::ListRows(Item(listId))) out.push_back(row.texts.at(0));
    return out;
  }
  // Every column of every row, hidden number included, joined by "|".
  std::vector<std::wstring> Rows(int listId) { return JoinedRows(Item(listId)); }
  std::wstring Choice(int comboId) {
    HWND combo = Item(comboId);
    int at = driver.ComboSelection(combo);
    return at < 0 ? L"" : driver.ComboItems(combo).at(static_cast<std::size_t>(at));
  }
  // Empties a search edit, then types into it key by key.
  void Search(int editId, const std::wstring& text) {
    SetDlgItemTextW(list, editId, L"");
    driver.Tap(Item(editId));
    driver.Type(text);
  }
  void Tap(int id) { driver.Tap(Item(id)); }
  // Taps a row and picks a command of its popup (an offset from the module's base), answering
  // its question, if any, with `answer`.
  void RowCommand(int listId, int base, int row, int offset, int answer = 0) {
    driver.AnswerPopupMenu(static_cast<UINT>(base + offset));
    if (answer != 0) driver.AnswerMessageBox(answer);
    ce::test::TapListRow(Item(listId), row);
  }

  ce::test::Driver driver;
  HWND list = nullptr;
};

}  // namespace qv::testing
