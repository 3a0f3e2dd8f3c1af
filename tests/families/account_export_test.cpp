// The account exports as files, byte for byte: one record, the listed records, an empty list,
// and a record full of characters that need escaping.
#include <gtest/gtest.h>


#include "modules/customers/accounts/accounts.h"
#include "screens/export_format.h"
#include "screens/list_fill.h"
#include "store/catalogue.h"
#include "tests/families/account_export_layout.h"
#include "tests/file_faults.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::ExportFormat;
using qv::RecordValues;
using qv::testing::CsvBlock;
using qv::testing::HtmlBlock;
using qv::testing::PlainAccount;
using qv::testing::TextBlock;

using qv::testing::FileBytes;

class AccountExport : public qv::testing::DeviceFolderTest {
 protected:
  // Each call writes to the same path, so a test that exports several formats in turn also relies
  // on each write replacing the previous bytes.
  std::string Export(ExportFormat format, const std::vector<RecordValues>& records) {
    auto path = root_ / "out";
    EXPECT_TRUE(qv::WriteRecordsExport(path.wstring(), format, qv::AccountScreenParams, records));
    return FileBytes(path);
  }
};

TEST_F(AccountExport, OneRecordInEachFormat) {
  // Both accounts share a name, so only the number can narrow the search to one record; matching
  // by name alone would return two and stop at the size check.
  Fill(qv::AccountsStore, {PlainAccount(L"1", L"Acme"), PlainAccount(L"2", L"Acme")});
  auto records = qv::FindModuleRecord(qv::AccountScreenParams, L"Acme", L"2");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Export(ExportFormat::Html, records),
            "<html><body bgcolor=#c0f0b0>" + HtmlBlock("Acme") + "</body></html>");
  EXPECT_EQ(Export(ExportFormat::Text, records), TextBlock("Acme"));
  EXPECT_EQ(Export(ExportFormat::Csv, records), CsvBlock("Acme"));
}

TEST_F(AccountExport, ListedRecordsInListOrder) {
  // Stored as Zeta then alpha but expected as alpha then Zeta: neither store order nor plain
  // character order gives that, since 'Z' (0x5A) sorts before 'a' (0x61), so the order must ignore
  // case.
  Fill(qv::AccountsStore, {PlainAccount(L"1", L"Zeta"), PlainAccount(L"2", L"alpha")});
  // The filter and search text are globals that outlive a screen, so they are set here to let both
  // accounts through. The rows must be filled before the listed records are asked for.
  qv::AccountIndustryFilterIndex = 0;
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
  // The html and body tags belong to the file, not to a record, so they remain with no records,
  // and the write must still report success.
  EXPECT_EQ(Export(ExportFormat::Html, {}), "<html><body bgcolor=#c0f0b0></body></html>");
  EXPECT_EQ(Export(ExportFormat::Text, {}), "");
  EXPECT_EQ(Export(ExportFormat::Csv, {}), "");
}

TEST_F(AccountExport, AwkwardValuesStayText) {
  RecordValues r = PlainAccount(L"1", L"Say \"hi\", <b>&</b>");
  r[13] = L"1 Main St\nLeeds";  // a two-line billing address
  const std::vector<RecordValues> records{r};
  std::string html = Export(ExportFormat::Html, records);
  // The outer b tags come from the layout; those inside the name must arrive as entities.
  EXPECT_NE(html.find("<b>Say &quot;hi&quot;, &lt;b&gt;&amp;&lt;/b&gt;</b>"), std::string::npos);
  EXPECT_EQ(html.find("<b>&</b>"), std::string::npos);
  // The line break is kept as it is, not turned into a tag.
  EXPECT_NE(html.find("<td><b>1 Main St\nLeeds</b></td>"), std::string::npos);
  std::string csv = Export(ExportFormat::Csv, records);
  // CSV doubles the quotes and leaves markup alone. Were there no newline, npos + 1 would wrap to
  // 0 and the empty substring would fail the comparison.
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1), "\"***Say \"\"hi\"\", <b>&</b>***\",\n");
  EXPECT_NE(csv.find("\"Billing Address\",\"1 Main St\nLeeds\",\n"), std::string::npos);
  std::string text = Export(ExportFormat::Text, records);
  // Plain text escapes nothing, so the name appears exactly as stored.
  EXPECT_EQ(text.substr(0, text.find('\n') + 1), "***Say \"hi\", <b>&</b>***\n");
}

}  // namespace
