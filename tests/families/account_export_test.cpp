// The account exports as files, byte for byte: one record, the listed records, an empty list,
// and a record full of characters that need escaping.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "modules/customers/accounts/accounts.h"
#include "screens/export_format.h"
#include "screens/list_fill.h"
#include "store/catalogue.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::ExportFormat;
using qv::RecordValues;

// Property n of the plain account holds "vn" (the name, number and description aside).
RecordValues PlainAccount(const std::wstring& number, const std::wstring& name) {
  RecordValues r(26);
  for (int n = 1; n <= 26; ++n) r[n - 1] = L"v" + std::to_wstring(n);
  r[0] = number;
  r[1] = name;
  r[25] = L"Notes";
  return r;
}

const char* const kLabels[] = {"Type", "Industry", "Revenue", "Ownership", "Employees", "Phone",
                               "Fax", "Other Phone", "E-Mail", "Other E-Mail", "Website",
                               "Billing Address", "City", "State", "Postal Code", "Country",
                               "Shipping Address", "City", "State", "Postal Code", "Country",
                               "Team", "Assigned to"};

// The expected bytes of one plain account block, written out from the layouts.
std::string HtmlBlock(const std::string& name) {
  std::string s = "<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>" + name +
                  "</b></center></font></td></tr></table><table border=0 cellpadding=2>";
  for (int i = 0; i < 23; ++i)
    s += std::string("<tr><td><b><font color=maroon>") + kLabels[i] + "</font></b></td><td><b>v" +
         std::to_string(i + 3) + "</b></td></tr>";
  return s + "</table><br><b><font color=maroon>Notes</font></b><hr>";
}
std::string TextBlock(const std::string& name) {
  std::string s = "***" + name + "***\n";
  for (int i = 0; i < 23; ++i)
    s += std::string(i ? "\n" : "") + kLabels[i] + " : v" + std::to_string(i + 3);
  return s + "\nNotes\n\n";
}
std::string CsvBlock(const std::string& name) {
  std::string s = "\"***" + name + "***\",\n";
  for (int i = 0; i < 23; ++i)
    s += std::string("\"") + kLabels[i] + "\",\"v" + std::to_string(i + 3) + "\",\n";
  return s + "\"Notes\",\n\n";
}

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AccountExport : public qv::testing::DeviceFolderTest {
 protected:
  std::string Export(ExportFormat format, const std::vector<RecordValues>& records) {
    auto path = root_ / "out";
    EXPECT_TRUE(qv::WriteRecordsExport(path.wstring(), format, qv::AccountScreenParams, records));
    return ReadBytes(path);
  }
};

TEST_F(AccountExport, OneRecordInEachFormat) {
  Fill(qv::AccountsStore, {PlainAccount(L"1", L"Acme"), PlainAccount(L"2", L"Acme")});
  auto records = qv::FindModuleRecord(qv::AccountScreenParams, L"Acme", L"2");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Export(ExportFormat::Html, records),
            "<html><body bgcolor=#c0f0b0>" + HtmlBlock("Acme") + "</body></html>");
  EXPECT_EQ(Export(ExportFormat::Text, records), TextBlock("Acme"));
  EXPECT_EQ(Export(ExportFormat::Csv, records), CsvBlock("Acme"));
}

TEST_F(AccountExport, ListedRecordsInListOrder) {
  Fill(qv::AccountsStore, {PlainAccount(L"1", L"Zeta"), PlainAccount(L"2", L"alpha")});
  qv::AccountIndustryFilterText = L"All";
  qv::AccountSearchText.clear();
  qv::FillModuleRows(qv::AccountScreenParams, false);
  auto records = qv::ListedModuleRecords(qv::AccountScreenParams);
  EXPECT_EQ(Export(ExportFormat::Html, records),
            "<html><body bgcolor=#c0f0b0>" + HtmlBlock("alpha") + HtmlBlock("Zeta") + "</body></html>");
  EXPECT_EQ(Export(ExportFormat::Text, records), TextBlock("alpha") + TextBlock("Zeta"));
  EXPECT_EQ(Export(ExportFormat::Csv, records), CsvBlock("alpha") + CsvBlock("Zeta"));
}

TEST_F(AccountExport, AnEmptyList) {
  EXPECT_EQ(Export(ExportFormat::Html, {}), "<html><body bgcolor=#c0f0b0></body></html>");
  EXPECT_EQ(Export(ExportFormat::Text, {}), "");
  EXPECT_EQ(Export(ExportFormat::Csv, {}), "");
}

TEST_F(AccountExport, AwkwardValuesStayText) {
  RecordValues r = PlainAccount(L"1", L"Say \"hi\", <b>&</b>");
  r[13] = L"1 Main St\nLeeds";  // a two-line billing address
  const std::vector<RecordValues> records{r};
  std::string html = Export(ExportFormat::Html, records);
  EXPECT_NE(html.find("<b>Say &quot;hi&quot;, &lt;b&gt;&amp;&lt;/b&gt;</b>"), std::string::npos);
  EXPECT_EQ(html.find("<b>&</b>"), std::string::npos);
  EXPECT_NE(html.find("<td><b>1 Main St\nLeeds</b></td>"), std::string::npos);
  std::string csv = Export(ExportFormat::Csv, records);
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "\"***Say \"\"hi\"\", <b>&</b>***\",\n");
  EXPECT_NE(csv.find("\"Billing Address\",\"1 Main St\nLeeds\",\n"), std::string::npos);
  std::string text = Export(ExportFormat::Text, records);
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "***Say \"hi\", <b>&</b>***\n");
}

}  // namespace
