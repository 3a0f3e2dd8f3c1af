// Helpers that the module screen tests share: seeding a store through the store layer, reading
// one property of every record, reading a written file, the shown rows of a list and the items
// of the last popup menu.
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

namespace qv::testing {

// Writes the records into the store as new records, in one transaction.
inline void Add(const std::wstring& store, const std::vector<RecordValues>& records) {
  StoreTransaction group;
  StoreHandle h = OpenStore(store);
  for (const RecordValues& r : records) WriteNewRecord(h, r);
  CloseStore(h);
  ASSERT_TRUE(group.Commit());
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
