// The case and task screens through the driver: a fixture that starts the program with one
// module's run-long state as in a new run, opens the module from home, and reads and drives its
// list and form; records are seeded through the store layer.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace qv::testing {

using namespace ce;

inline void Add(const std::wstring& store, const std::vector<RecordValues>& records) {
  StoreTransaction group;
  StoreHandle h = OpenStore(store);
  for (const RecordValues& r : records) WriteNewRecord(h, r);
  CloseStore(h);
  ASSERT_TRUE(group.Commit());
}

// A record of `count` properties holding only its number and its key.
inline RecordValues KeyRecord(int count, int keyProperty, const std::wstring& number, const std::wstring& key) {
  RecordValues r(static_cast<std::size_t>(count));
  r[0] = number;
  r[static_cast<std::size_t>(keyProperty) - 1] = key;
  return r;
}

// One property of every record of a store, in store order.
inline std::vector<std::wstring> Column(const std::wstring& store, int property) {
  std::vector<std::wstring> out;
  for (const RecordValues& r : ReadAllRecords(store)) out.push_back(r.at(static_cast<std::size_t>(property) - 1));
  return out;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The fixture of one module: its params, its row on home, its list and form windows.
class ServiceScreens : public ::testing::Test {
 protected:
  ServiceScreens(const ModuleScreenParams& module, int homeRow, HWND* listWindow, HWND* formWindow)
      : m(module), homeRow_(homeRow), listWindow_(listWindow), formWindow_(formWindow) {}

  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    ResetRememberedListState(m);
    m.selectedKey->clear();
    m.selectedNumber->clear();
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND ListItem(int id) { return GetDlgItem(*listWindow_, id); }
  HWND FormItem(int id) { return GetDlgItem(*formWindow_, id); }
  HWND Shown() { return driver.ShownDialog(); }
  HWND ListWindow() { return *listWindow_; }
  HWND FormWindow() { return *formWindow_; }

  void OpenFromHome() { ce::test::TapListRow(GetDlgItem(HomeWindow, 1001), homeRow_); }

  // Column 0 of every listed row.
  std::vector<std::wstring> Listed() {
    std::vector<std::wstring> out;
    for (const auto& row : ce::test::ListRows(ListItem(m.listViewId))) out.push_back(row.texts.at(0));
    return out;
  }

  // The text of the chosen item of a box of the shown screen; "" when none is chosen.
  std::wstring Choice(HWND combo) {
    int at = driver.ComboSelection(combo);
    return at < 0 ? L"" : driver.ComboItems(combo).at(static_cast<std::size_t>(at));
  }

  // Empties an edit (or a combo's edit field), then types into it key by key.
  void TypeInto(HWND control, const std::wstring& text) {
    SetWindowTextW(control, L"");
    driver.Tap(control);
    driver.Type(text);
  }
  void Search(const std::wstring& text) { TypeInto(ListItem(m.searchEditId), text); }

  // Taps a row and picks a command of its popup (an offset from the module's base); `then`
  // queues the answers that follow it.
  void RowCommand(int row, int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<UINT>(m.listCommandBase + offset));
    if (then) then();
    ce::test::TapListRow(ListItem(m.listViewId), row);
  }
  // Picks a command of the Export popup; `then` queues the answers that follow it.
  void ListedExport(int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<UINT>(m.listCommandBase + offset));
    if (then) then();
    driver.Tap(ListItem(m.exportId));
  }

  std::filesystem::path Folder() const { return driver.DeviceFolder().parent_path(); }

  const ModuleScreenParams& m;
  ce::test::Driver driver;

 private:
  int homeRow_;
  HWND* listWindow_;
  HWND* formWindow_;
};

}  // namespace qv::testing
