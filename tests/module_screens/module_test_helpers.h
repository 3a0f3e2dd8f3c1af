// What the module screen tests share beside the seeded records (tests/seeded_records.h): a
// record holding only its name, the items of the last popup menu counted from a module's
// command base, and a form's tabs each showing exactly its controls.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "store/store.h"
#include "tests/seeded_records.h"

namespace qv::testing {

// A record of `count` properties numbered "1" whose property `keyProperty` holds the name.
inline RecordValues Named(const std::wstring& name, int keyProperty, int count) {
  RecordValues r(static_cast<std::size_t>(count));
  r[0] = L"1";
  r[static_cast<std::size_t>(keyProperty) - 1] = name;
  return r;
}

// The last popup menu's items without its separators: each command less the base, and its text.
using PopupItems = std::vector<std::pair<int, std::wstring>>;
inline PopupItems LastPopupItems(const ce::test::Driver& driver, int commandBase) {
  PopupItems items;
  for (const auto& entry : driver.PopupMenus().back().items)
    if (!entry.separator) items.emplace_back(static_cast<int>(entry.command) - commandBase, entry.text);
  return items;
}

// What a row's popup and the Export button's popup offer, counted from the base.
inline const PopupItems kRowPopupItems{{0, L"Edit"}, {1, L"Delete"}, {2, L"View"},
                                       {3, L"HTML"}, {4, L"Text"},   {5, L"CSV"}};
inline const PopupItems kExportPopupItems{{6, L"HTML"}, {7, L"Text"}, {8, L"CSV"}};

// The controls of each tab of a form, with the typing limit of each edit (0: no edit).
struct TabControl {
  int id;
  int limit = 0;
};
using TabLayout = std::vector<std::vector<TabControl>>;

// Switches the form to each tab in turn: exactly that tab's controls are shown, beside the ones
// always shown, and each edit of it takes its number of characters.
inline void ExpectEachTabShowsItsControls(const ce::test::Driver& driver, ce::HWND form, int tabControl,
                                          const std::vector<int>& always, const TabLayout& tabs) {
  for (std::size_t shown = 0; shown < tabs.size(); ++shown) {
    SCOPED_TRACE(shown);
    ce::test::SwitchTab(ce::GetDlgItem(form, tabControl), static_cast<int>(shown));
    for (int id : always) EXPECT_TRUE(driver.Visible(ce::GetDlgItem(form, id))) << id;
    for (std::size_t tab = 0; tab < tabs.size(); ++tab) {
      for (const TabControl& c : tabs[tab]) {
        ce::HWND control = ce::GetDlgItem(form, c.id);
        EXPECT_EQ(driver.Visible(control), tab == shown) << c.id;
        if (tab == shown && c.limit > 0) {
          EXPECT_EQ(ce::SendMessageW(control, ce::EM_GETLIMITTEXT, 0, 0), c.limit) << c.id;
        }
      }
    }
  }
}

}  // namespace qv::testing
