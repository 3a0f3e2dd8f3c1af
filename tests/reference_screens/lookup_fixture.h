// A started program for the lookup screen tests: opening Teams, Team members, Industries and
// Categories as the user does, typing and adding names, the row popup's commands, and reading
// the rows and the stores.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "reference/lookup.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/reference/module_records.h"

namespace qv::testing {

using ce::test::Driver;
using ce::test::ListRows;
using ce::test::TapListRow;
using Names = std::vector<std::wstring>;

// The title of a list view's first column, as its header shows it.
std::wstring ColumnTitle(HWND list);

// Starts the program as a new run on the driver's own (empty) device folder.
inline void StartProgram(Driver& driver) {
  MemberNumberCounter = L"0";
  driver.Start(WinMain, ProgramResources());
}

// How many of the seven menu-bar buttons that work only while home is up are enabled.
inline int EnabledSwitchedButtons(const Driver& driver) {
  int enabled = 0;
  for (UINT command :
       {IDM_TOOLS, IDM_SYNC, IDM_REMINDER, IDM_PASSWORD, IDM_COLORS, IDM_HELP, IDM_ABOUT})
    enabled += driver.MenuBarButtonEnabled(command) ? 1 : 0;
  return enabled;
}

// Where the tests save their pictures.
inline std::string PicturePath(const std::string& name) {
  return std::string(QV_BUILD_DIR) + "/" + name;
}

class LookupScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartProgram(driver);
    ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  }
  int EnabledSwitchedButtons() const { return testing::EnabledSwitchedButtons(driver); }

  // Home's "Teams & Members".
  HWND OpenTeams() {
    TapListRow(GetDlgItem(HomeWindow, 1001), 10);
    EXPECT_EQ(driver.ShownDialog(), TeamListWindow);
    return TeamListWindow;
  }
  // The popup command "Members" on the team's row.
  HWND OpenMembers(const std::wstring& team) {
    Popup(TeamScreenParams, TeamListWindow, team, 1009);
    EXPECT_EQ(driver.ShownDialog(), MemberListWindow);
    return MemberListWindow;
  }
  HWND OpenIndustries() {
    driver.TapMenuBarItem(IDM_TOOLS, IDM_INDUSTRY);
    EXPECT_EQ(driver.ShownDialog(), IndustryListWindow);
    return IndustryListWindow;
  }
  HWND OpenCategories() {
    driver.TapMenuBarItem(IDM_TOOLS, IDM_CATEGORY);
    EXPECT_EQ(driver.ShownDialog(), CategoryListWindow);
    return CategoryListWindow;
  }

  // Types the text into the emptied name field and taps "Add" (or "Modify").
  void Submit(const LookupScreenParams& screen, HWND dialog, const std::wstring& text) {
    driver.Tap(dialog, screen.nameFieldId);
    SetDlgItemTextW(dialog, screen.nameFieldId, L"");
    driver.Type(text);
    driver.Tap(dialog, screen.addButtonId);
  }
  void AddNames(const LookupScreenParams& screen, HWND dialog, const Names& names) {
    for (const std::wstring& name : names) Submit(screen, dialog, name);
  }

  // The listed rows: (name, hidden text).
  std::vector<std::pair<std::wstring, std::wstring>> Rows(const LookupScreenParams& screen,
                                                          HWND dialog) {
    std::vector<std::pair<std::wstring, std::wstring>> rows;
    for (const auto& row : ListRows(GetDlgItem(dialog, screen.listViewId)))
      rows.push_back({row.texts.at(0), row.texts.at(1)});
    return rows;
  }
  Names RowNames(const LookupScreenParams& screen, HWND dialog) {
    Names names;
    for (const auto& row : Rows(screen, dialog)) names.push_back(row.first);
    return names;
  }

  // Taps the row that shows `name` and picks `command` from its popup; a message box that the
  // command shows gets `boxAnswer` when one is given.
  void Popup(const LookupScreenParams& screen, HWND dialog, const std::wstring& name,
             UINT command, int boxAnswer = 0) {
    Names names = RowNames(screen, dialog);
    auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << "no row for the name";
    driver.AnswerPopupMenu(command);
    if (boxAnswer != 0) driver.AnswerMessageBox(boxAnswer);
    TapListRow(GetDlgItem(dialog, screen.listViewId), static_cast<int>(at - names.begin()));
  }
  // Edit on the row, then the new name and "Modify".
  void Rename(const LookupScreenParams& screen, HWND dialog, const std::wstring& name,
              UINT editCommand, const std::wstring& newName) {
    Popup(screen, dialog, name, editCommand);
    Submit(screen, dialog, newName);
  }
  // Delete on the row, answering its question.
  void Delete(const LookupScreenParams& screen, HWND dialog, const std::wstring& name,
              UINT deleteCommand, int answer = IDYES) {
    Popup(screen, dialog, name, deleteCommand, answer);
  }

  // Writes the records at the end of the store.
  static void Append(const wchar_t* store, const std::vector<RecordValues>& records) {
    StoreHandle handle = OpenStore(store);
    for (const RecordValues& record : records) EXPECT_TRUE(WriteNewRecord(handle, record));
    CloseStore(handle);
  }
  Driver driver;

  static Names Numbers(const wchar_t* store) {
    Names numbers;
    for (const RecordValues& record : ReadAllRecords(store)) numbers.push_back(record.at(0));
    return numbers;
  }
};

}  // namespace qv::testing
