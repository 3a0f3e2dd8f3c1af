// The expected bytes of account export blocks, written out from the layouts: a plain account
// whose property n holds "vn" (the name, number and description aside), so every field shows
// which property it was read from.
#pragma once
#include <string>

#include "store/store.h"
#include "tests/module_screens/export_blocks.h"

namespace qv::testing {

inline RecordValues PlainAccount(const std::wstring& number, const std::wstring& name) {
  return PlainRecord(26, number, name);
}

inline const char* const kAccountExportLabels[] = {
    "Type", "Industry", "Revenue", "Ownership", "Employees", "Phone", "Fax", "Other Phone", "E-Mail",
    "Other E-Mail", "Website", "Billing Address", "City", "State", "Postal Code", "Country",
    "Shipping Address", "City", "State", "Postal Code", "Country", "Team", "Assigned to"};

inline std::string HtmlBlock(const std::string& name) { return PlainHtmlBlock(name, kAccountExportLabels); }
inline std::string TextBlock(const std::string& name) { return PlainTextBlock(name, kAccountExportLabels); }
inline std::string CsvBlock(const std::string& name) { return PlainCsvBlock(name, kAccountExportLabels); }

}  // namespace qv::testing
