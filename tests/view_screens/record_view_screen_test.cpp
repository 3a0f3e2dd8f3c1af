// The record view through the driver: opened by a module list's "View", it shows the module's
// caption and the labelled rows of the tapped record in the "View Page" colours, writes nothing,
// and "Close" brings back the list as it was left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/color_scheme.h"
#include "core/date_text.h"
#include "modules/customers/accounts/accounts.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/module_table.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/damaged_accounts.h"
#include "tests/records_file_sql.h"
#include "tests/view/view_cases.h"
#include "view/record_view.h"

namespace qv::testing {
namespace {

using ce::test::Driver;
using ce::test::ListRows;
using ce::test::TapListRow;
using Rows = std::vector<std::pair<std::wstring, std::wstring>>;

// Where home lists each module, and the month key on which a dated list filters when home
// opens it (0: the list has no date filter).
struct ModuleEntry {
  int code;
  int homeRow;
  int monthProperty;
};
constexpr ModuleEntry ModuleEntries[] = {
    {1, 1, 0}, {2, 0, 0}, {3, 2, 0}, {4, 3, 0},  {5, 4, 0},
    {7, 7, 0}, {8, 8, 0}, {9, 9, 6}, {10, 6, 0}, {11, 5, 7},
};

const ModuleEntry& EntryOf(int code) {
  for (const ModuleEntry& entry : ModuleEntries)
    if (entry.code == code) return entry;
  return ModuleEntries[0];
}

void Add(const std::wstring& store, const std::vector<RecordValues>& records) {
  StoreHandle h = OpenStore(store);
  for (const RecordValues& r : records) ASSERT_TRUE(WriteNewRecord(h, r));
  CloseStore(h);
}

std::vector<RecordValues> EveryModuleRecord() {
  std::vector<RecordValues> all;
  for (const RecordViewLayout& layout : RecordViewLayouts)
    for (RecordValues& r : ReadAllRecords(layout.store)) all.push_back(std::move(r));
  return all;
}

class RecordViewScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    // The modules' run-long state starts as in a new run of the program.
    for (const RecordViewLayout& layout : RecordViewLayouts) {
      const ModuleScreenParams* m = FindModuleParams(layout.moduleCode);
      if (m == nullptr) continue;
      ResetRememberedListState(*m);
      if (m->selectedKey != nullptr) m->selectedKey->clear();
      if (m->selectedNumber != nullptr) m->selectedNumber->clear();
    }
    RecordViewModule = 0;
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  static HWND ListWindow(const ModuleScreenParams& m) { return *FindScreen(m.listDialogId)->window; }
  static HWND ListView(const ModuleScreenParams& m) { return GetDlgItem(ListWindow(m), m.listViewId); }

  // The shown list's row of the key and number (its first and its hidden last column).
  static int RowOf(const ModuleScreenParams& m, const std::wstring& key, const std::wstring& number) {
    const auto rows = ListRows(ListView(m));
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].texts.front() == key && rows[i].texts.back() == number) return static_cast<int>(i);
    ADD_FAILURE() << "no listed row of the key and number";
    return 0;
  }

  // Taps a row of the shown list and picks "View" in its popup.
  void View(const ModuleScreenParams& m, int row) {
    driver.AnswerPopupMenu(static_cast<UINT>(m.listCommandBase + 2));
    TapListRow(ListView(m), row);
  }

  void OpenFromHome(int code) { TapListRow(GetDlgItem(HomeWindow, 1001), EntryOf(code).homeRow); }

  // The view's rows as painted: label and value.
  static Rows ShownRows() {
    Rows rows;
    for (const auto& row : ListRows(GetDlgItem(RecordViewWindow, IDC_VIEW_LIST)))
      rows.emplace_back(row.texts.at(0), row.texts.at(1));
    return rows;
  }

  std::vector<bool> MenuBarButtons() const {
    std::vector<bool> states;
    for (UINT command : {IDM_TOOLS, IDM_SYNC, IDM_REMINDER, IDM_PASSWORD, IDM_COLORS, IDM_HELP,
                         IDM_ABOUT, IDM_EXIT})
      states.push_back(driver.MenuBarButtonEnabled(command));
    return states;
  }

  Driver driver;
};

// Every module whose list is part of the program: the record of the tapped row is shown under
// the module's caption, row by row in the "View Page" colours, and no store changes; "Close"
// returns to that module's list.
TEST_F(RecordViewScreens, EachModuleShowsTheTappedRecordUnderItsCaption) {
  std::vector<int> viewed;
  for (const ModuleCase& c : ModuleCases()) {
    const ModuleScreenParams* m = FindModuleParams(c.code);
    ASSERT_NE(m, nullptr) << c.code;
    SCOPED_TRACE(c.caption);
    RecordValues record = CaseRecord(c, L"7", L"Key");
    std::vector<RecordValues> others = {MakeRecord(c.store, L"8", L"Key", L"number"),
                                        MakeRecord(c.store, L"7", L"key", L"case")};
    if (int month = EntryOf(c.code).monthProperty) {
      const std::wstring thisMonth = MonthKeyText(driver.Clock());
      record[static_cast<std::size_t>(month - 1)] = thisMonth;
      for (RecordValues& other : others) other[static_cast<std::size_t>(month - 1)] = thisMonth;
    }
    Add(c.store, {others[0], record, others[1]});
    const std::vector<RecordValues> before = EveryModuleRecord();

    OpenFromHome(c.code);
    ASSERT_EQ(driver.ShownDialog(), ListWindow(*m));
    View(*m, RowOf(*m, L"Key", L"7"));
    ASSERT_EQ(driver.ShownDialog(), RecordViewWindow);
    EXPECT_EQ(RecordViewModule, c.code);
    EXPECT_EQ(driver.Text(RecordViewWindow, IDC_VIEW_CAPTION), c.caption);
    EXPECT_EQ(ShownRows(), ExpectedRows(c, record));

    const auto painted = ListRows(GetDlgItem(RecordViewWindow, IDC_VIEW_LIST));
    for (std::size_t i = 0; i < painted.size(); ++i) {
      SCOPED_TRACE(i);
      const bool even = i % 2 == 0;
      EXPECT_EQ(painted[i].backColor, SchemeColor(ViewPage, even ? BackI : BackII));
      EXPECT_EQ(painted[i].textColor, SchemeColor(ViewPage, even ? ForeI : ForeII));
      EXPECT_EQ(painted[i].fontWeight, 600);
    }

    driver.Tap(RecordViewWindow, IDC_VIEW_CLOSE);
    EXPECT_EQ(driver.ShownDialog(), ListWindow(*m));
    EXPECT_EQ(EveryModuleRecord(), before);
    driver.Tap(ListWindow(*m), m->cancelId);
    ASSERT_EQ(driver.ShownDialog(), HomeWindow);
    viewed.push_back(c.code);
  }
  // Every module has its list: each of them was viewed from it.
  for (int code : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
    EXPECT_NE(std::find(viewed.begin(), viewed.end(), code), viewed.end()) << code;
}

// "Close" from the Accounts view brings back the account list with the industry filter and the
// search text it had; the view changes neither the input panel nor the menu-bar buttons.
TEST_F(RecordViewScreens, CloseReturnsToTheListAsItWasLeft) {
  auto account = [](const wchar_t* number, const wchar_t* name, const wchar_t* industry) {
    RecordValues r(26);
    r[0] = number;
    r[1] = name;
    r[3] = industry;
    return r;
  };
  Add(AccountsStore, {account(L"1", L"Acme", L"Banking"), account(L"2", L"Apex", L"Banking"),
                      account(L"3", L"Bolt", L"Banking"), account(L"4", L"Acorn", L"Unfiled")});
  const ModuleScreenParams& m = AccountScreenParams;
  OpenFromHome(2);
  ASSERT_EQ(driver.ShownDialog(), AccountListWindow);
  HWND filter = GetDlgItem(AccountListWindow, m.filters.at(0).controlId);
  driver.PickComboItem(filter, L"Banking");
  driver.Tap(GetDlgItem(AccountListWindow, m.searchEditId));
  driver.Type(L"A");
  auto listed = [&] {
    std::vector<std::wstring> names;
    for (const auto& row : ListRows(ListView(m))) names.push_back(row.texts.front());
    return names;
  };
  ASSERT_EQ(listed(), (std::vector<std::wstring>{L"Acme", L"Apex"}));
  const bool panel = driver.InputPanelUp();
  const std::vector<bool> buttons = MenuBarButtons();

  View(m, 1);
  ASSERT_EQ(driver.ShownDialog(), RecordViewWindow);
  HWND view = RecordViewWindow;
  EXPECT_EQ(ShownRows().at(0), (std::pair<std::wstring, std::wstring>{L"Account Name", L"Apex"}));
  EXPECT_EQ(driver.InputPanelUp(), panel);
  EXPECT_EQ(MenuBarButtons(), buttons);
  EXPECT_TRUE(driver.SavePng(std::string(QV_BUILD_DIR) + "/record_view_account.png"));

  driver.Tap(view, IDC_VIEW_CLOSE);
  EXPECT_FALSE(IsWindow(view));
  ASSERT_EQ(driver.ShownDialog(), AccountListWindow);
  filter = GetDlgItem(AccountListWindow, m.filters.at(0).controlId);
  EXPECT_EQ(driver.ComboItems(filter).at(static_cast<std::size_t>(driver.ComboSelection(filter))),
            L"Banking");
  EXPECT_EQ(driver.Text(AccountListWindow, m.searchEditId), L"A");
  EXPECT_EQ(listed(), (std::vector<std::wstring>{L"Acme", L"Apex"}));
  EXPECT_EQ(driver.InputPanelUp(), panel);
  EXPECT_EQ(MenuBarButtons(), buttons);
  EXPECT_EQ(RecordViewModule, 2);
  EXPECT_EQ(AccountSelectedName, L"Apex");
  EXPECT_EQ(AccountSelectedNumber, L"2");
}

// Two accounts under one name: the view shows the record of the row that was tapped.
TEST_F(RecordViewScreens, TwoRecordsOfOneKeyShowTheTappedOne) {
  RecordValues first(26), second(26);
  first[0] = L"1";
  second[0] = L"2";
  first[1] = second[1] = L"Acme";
  first[7] = L"111";
  second[7] = L"222";
  Add(AccountsStore, {first, second});
  const ModuleScreenParams& m = AccountScreenParams;
  OpenFromHome(2);
  for (int row : {1, 0}) {
    SCOPED_TRACE(row);
    ASSERT_EQ(driver.ShownDialog(), AccountListWindow);
    const std::wstring number = ListRows(ListView(m)).at(static_cast<std::size_t>(row)).texts.back();
    View(m, row);
    ASSERT_EQ(driver.ShownDialog(), RecordViewWindow);
    const Rows shown = ShownRows();
    EXPECT_EQ(shown.at(0).second, L"Acme");
    EXPECT_EQ(shown.at(6), (std::pair<std::wstring, std::wstring>{L"Phone", number == L"1" ? L"111" : L"222"}));
    driver.Tap(RecordViewWindow, IDC_VIEW_CLOSE);
  }
}

// With accounts damaged before, among and after the others, the view of every listed row shows
// that account's values, as it showed them before the damage; rows past a damaged account too.
TEST_F(RecordViewScreens, EveryListedRowShowsItsValuesPastADamagedRecord) {
  Add(AccountsStore, DamageableAccounts());
  std::vector<Rows> sound;
  for (int n = 0; n < kDamageableAccounts; ++n) {
    Rows rows;
    for (const ViewRowText& row : RecordViewRows(2, DamageableAccountName(n), std::to_wstring(n + 1)))
      rows.emplace_back(row.label, row.value);
    sound.push_back(rows);
  }
  ASSERT_EQ(sound[5].at(0), (std::pair<std::wstring, std::wstring>{L"Account Name", L"Account 06"}));
  ce::CloseObjectStore();
  RunSqlOnFile(driver.DeviceFolder() / "quorvel.db",
               DamageAccount(0, kText) + DamageAccount(3, kCutShort) +
                   DamageAccount(9, kTooManyProperties));
  const std::vector<int> damaged = {0, 3, 9};
  const std::wstring unread = L"Some records could not be read. The list shows those that could.";

  const ModuleScreenParams& m = AccountScreenParams;
  driver.AnswerMessageBox(IDOK);
  OpenFromHome(2);
  ASSERT_EQ(driver.ShownDialog(), ListWindow(m));
  ASSERT_EQ(ListRows(ListView(m)).size(), ReadableAccounts(damaged).size());
  for (int n = 0; n < kDamageableAccounts; ++n) {
    if (std::find(damaged.begin(), damaged.end(), n) != damaged.end()) continue;
    SCOPED_TRACE(n);
    View(m, RowOf(m, DamageableAccountName(n), std::to_wstring(n + 1)));
    ASSERT_EQ(driver.ShownDialog(), RecordViewWindow);
    EXPECT_EQ(ShownRows(), sound[static_cast<std::size_t>(n)]);
    driver.AnswerMessageBox(IDOK);
    driver.Tap(RecordViewWindow, IDC_VIEW_CLOSE);
    ASSERT_EQ(driver.ShownDialog(), ListWindow(m));
    EXPECT_EQ(driver.MessageBoxes().back().text, unread);
  }
}

}  // namespace
}  // namespace qv::testing
