// Helpers of the family and dated-list tests, beside the module screen tests' shared ones:
// a dated order record, the shown rows of a list and every item of the last popup menu.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/date_text.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "store/store.h"
#include "tests/module_screens/module_test_helpers.h"

namespace qv::testing {

// An order (38 properties) of the subject, numbered, purchased on the day (its date, sort key
// and month key), of the account and product; every other text empty.
inline RecordValues DatedOrder(const std::wstring& number, const std::wstring& subject, int year, int month, int day,
                               const std::wstring& account = L"Unfiled", const std::wstring& product = L"Unfiled") {
  ce::SYSTEMTIME date = ce::test::DateTime(year, month, day);
  RecordValues r(38);
  r[0] = number;
  r[1] = subject;
  r[2] = product;
  r[4] = DateText(date);
  r[5] = SortKeyText(date);
  r[6] = MonthKeyText(date);
  r[7] = account;
  return r;
}

// Every column of every row of a list view, hidden number included, joined by "|".
inline std::vector<std::wstring> JoinedRows(ce::HWND list) {
  std::vector<std::wstring> out;
  for (const auto& row : ce::test::ListRows(list)) {
    std::wstring joined;
    for (const std::wstring& text : row.texts) joined += (joined.empty() ? L"" : L"|") + text;
    out.push_back(joined);
  }
  return out;
}

// The items of the last popup menu as (command, text); a separator reads {0, ""}.
using PopupItem = std::pair<ce::UINT, std::wstring>;
inline std::vector<PopupItem> LastPopupItems(const ce::test::Driver& driver) {
  std::vector<PopupItem> out;
  for (const ce::test::MenuEntry& e : driver.PopupMenus().back().items)
    out.push_back(e.separator ? PopupItem{0, L""} : PopupItem{e.command, e.text});
  return out;
}

}  // namespace qv::testing
