// The case and task screens through the driver: a fixture that starts the program with one
// module's run-long state as in a new run, opens the module from home, reads and drives its
// list and form, and checks what every list shares (its popups, the export of a tapped row);
// records are seeded through the store layer.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/customers/customer_screens.h"  // Add, Column, ReadBytes

namespace qv::testing {

using namespace ce;

// A record of `count` properties holding only its number and its key.
inline RecordValues KeyRecord(int count, int keyProperty, const std::wstring& number, const std::wstring& key) {
  RecordValues r(static_cast<std::size_t>(count));
  r[0] = number;
  r[static_cast<std::size_t>(keyProperty) - 1] = key;
  return r;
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

  // Exports the first row through its popup command (3 HTML, 4 text, 5 CSV, whose path box is
  // answered) into a file of that name and gives back the file's bytes.
  std::string ExportFirstRow(int offset, const char* fileName) {
    const std::filesystem::path file = Folder() / fileName;
    RowCommand(0, offset, [&] {
      driver.AnswerSaveFile(file.wstring());
      if (offset == 5) driver.AnswerMessageBox(IDOK);
    });
    return FileBytes(file);
  }

  // The first row exported in the three formats gives these bytes; HTML starts the browser,
  // text the word processor, and CSV shows the file's path.
  void ExpectFirstRowExports(const std::string& html, const std::string& text, const std::string& csv) {
    EXPECT_EQ(ExportFirstRow(3, "row.htm"), html);
    EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\iexplore.exe");
    EXPECT_EQ(ExportFirstRow(4, "row.txt"), text);
    EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\pword.exe");
    EXPECT_EQ(ExportFirstRow(5, "row.csv"), csv);
    EXPECT_EQ(driver.MessageBoxes().back().text, (Folder() / "row.csv").wstring());
  }

  // The row popup of the first row and the Export popup carry their commands in order,
  // numbered from the module's base.
  void ExpectPopupsFromTheBase() {
    using Items = std::vector<std::pair<int, std::wstring>>;
    auto shown = [&] {
      Items items;
      for (const auto& entry : driver.PopupMenus().back().items)
        if (!entry.separator) items.emplace_back(static_cast<int>(entry.command) - m.listCommandBase, entry.text);
      return items;
    };
    driver.DismissPopupMenu();
    ce::test::TapListRow(ListItem(m.listViewId), 0);
    EXPECT_EQ(shown(), (Items{{0, L"Edit"}, {1, L"Delete"}, {2, L"View"}, {3, L"HTML"}, {4, L"Text"}, {5, L"CSV"}}));
    driver.DismissPopupMenu();
    driver.Tap(ListItem(m.exportId));
    EXPECT_EQ(shown(), (Items{{6, L"HTML"}, {7, L"Text"}, {8, L"CSV"}}));
    EXPECT_EQ(Shown(), ListWindow());
  }

  const ModuleScreenParams& m;
  ce::test::Driver driver;

 private:
  int homeRow_;
  HWND* listWindow_;
  HWND* formWindow_;
};

}  // namespace qv::testing
