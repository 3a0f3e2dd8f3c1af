// The expected bytes of account export blocks, written out from the layouts: a plain account
// whose property n holds "vn" (the name, number and description aside), so every field shows
// which property it was read from.
#pragma once
#include <string>

#include "store/store.h"

namespace qv::testing {

inline RecordValues PlainAccount(const std::wstring& number, const std::wstring& name) {
  RecordValues r(26);
  for (int n = 1; n <= 26; ++n) r[n - 1] = L"v" + std::to_wstring(n);
  r[0] = number;
  r[1] = name;
  r[25] = L"Notes";
  return r;
}

inline const char* const kAccountExportLabels[] = {
    "Type", "Industry", "Revenue", "Ownership", "Employees", "Phone", "Fax", "Other Phone", "E-Mail",
    "Other E-Mail", "Website", "Billing Address", "City", "State", "Postal Code", "Country",
    "Shipping Address", "City", "State", "Postal Code", "Country", "Team", "Assigned to"};

inline std::string HtmlBlock(const std::string& name) {
  std::string s = "<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>" + name +
                  "</b></center></font></td></tr></table><table border=0 cellpadding=2>";
  for (int i = 0; i < 23; ++i)
    s += std::string("<tr><td><b><font color=maroon>") + kAccountExportLabels[i] + "</font></b></td><td><b>v" +
         std::to_string(i + 3) + "</b></td></tr>";
  return s + "</table><br><b><font color=maroon>Notes</font></b><hr>";
}
inline std::string TextBlock(const std::string& name) {
  std::string s = "***" + name + "***\n";
  for (int i = 0; i < 23; ++i)
    s += std::string(i ? "\n" : "") + kAccountExportLabels[i] + " : v" + std::to_string(i + 3);
  return s + "\nNotes\n\n";
}
inline std::string CsvBlock(const std::string& name) {
  std::string s = "\"***" + name + "***\",\n";
  for (int i = 0; i < 23; ++i)
    s += std::string("\"") + kAccountExportLabels[i] + "\",\"v" + std::to_string(i + 3) + "\",\n";
  return s + "\"Notes\",\n\n";
}
inline std::string HtmlFile(const std::string& blocks) {
  return "<html><body bgcolor=#c0f0b0>" + blocks + "</body></html>";
}

}  // namespace qv::testing
