// A fixture for the tests that drive two modules of the list and form families side by side: it
// starts the program with the modules' run-long state as in a new run, and reaches each module's
// list and form through the control ids that the module's description gives (its list window,
// form window, home row, list, search, filter, Export button and command base).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/screens.h"

namespace qv::testing {

template <class Module>
class ModulePairScreens : public ::testing::Test {
 protected:
  explicit ModulePairScreens(std::vector<const Module*> modules) : modules_(std::move(modules)) {}

  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    // The modules' run-long state starts as in a new run of the program.
    for (const Module* m : modules_) {
      ResetRememberedListState(*m->params);
      m->params->selectedKey->clear();
      m->params->selectedNumber->clear();
    }
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  ce::HWND ListItem(const Module& m, int id) { return ce::GetDlgItem(*m.listWindow, id); }
  ce::HWND FormItem(const Module& m, int id) { return ce::GetDlgItem(*m.formWindow, id); }
  ce::HWND Shown() { return driver.ShownDialog(); }

  void Open(const Module& m) { ce::test::TapListRow(ce::GetDlgItem(HomeWindow, 1001), m.homeRow); }

  std::vector<std::wstring> Listed(const Module& m) {
    std::vector<std::wstring> names;
    for (const auto& row : ce::test::ListRows(ListItem(m, m.list))) names.push_back(row.texts.at(0));
    return names;
  }

  // Empties a form edit, then types into it key by key.
  void TypeInto(const Module& m, int id, const std::wstring& text) {
    ce::SetDlgItemTextW(*m.formWindow, id, L"");
    driver.Tap(FormItem(m, id));
    driver.Type(text);
  }
  // Empties the list's search edit, then types into it key by key.
  void Search(const Module& m, const std::wstring& text) {
    ce::SetDlgItemTextW(*m.listWindow, m.search, L"");
    driver.Tap(ListItem(m, m.search));
    driver.Type(text);
  }

  // Taps a row and picks a command of its popup (an offset from the module's command base);
  // `then` queues the answers that follow it.
  void RowCommand(const Module& m, int row, int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<ce::UINT>(m.commandBase + offset));
    if (then) then();
    ce::test::TapListRow(ListItem(m, m.list), row);
  }
  // Picks a command of the Export button's popup; `then` queues the answers that follow it.
  void ExportCommand(const Module& m, int offset, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(static_cast<ce::UINT>(m.commandBase + offset));
    if (then) then();
    driver.Tap(ListItem(m, m.exportButton));
  }

  std::wstring FilterChoice(const Module& m) {
    ce::HWND filter = ListItem(m, m.filter);
    int at = driver.ComboSelection(filter);
    return at < 0 ? L"" : driver.ComboItems(filter).at(static_cast<std::size_t>(at));
  }

  ce::test::Driver driver;

 private:
  std::vector<const Module*> modules_;
};

}  // namespace qv::testing
