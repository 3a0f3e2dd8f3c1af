// The quote exports byte for byte: the tapped quote and the listed quotes as HTML, text and
// CSV, each headed by the subject, then the 24 labelled fields, then the description.
#include "tests/quotes/quote_screens.h"
#include "tests/module_screens/export_blocks.h"

namespace qv::testing {
namespace {

// The labelled fields hold v3 to v26, each value different, so a swapped or skipped field shows in
// the export.
RecordValues PlainQuote(const std::wstring& number, const std::wstring& subject) {
  return PlainRecord(27, number, subject);
}

// Written out in full instead of being built by TextBlock, so one expected file does not depend on
// the shared block helpers or on kLabels.
constexpr char kPlainText[] =
    "***Q1***\n"
    "Product : v3\nPurchase Order # : v4\nSub total : v5\nShipping : v6\nAccount : v7\n"
    "Opportunity : v8\nQuote Stage : v9\nValid Until : v10\nTax : v11\nTotal : v12\nContact : v13\n"
    "Billing Address : v14\nCity : v15\nState : v16\nPostal Code : v17\nCountry : v18\n"
    "Contact : v19\nShipping Address : v20\nCity : v21\nState : v22\nPostal Code : v23\n"
    "Country : v24\nTeam : v25\nAssigned to : v26\n"
    "Notes\n\n";

// In the order of the export. Contact, City, State, Postal Code and Country each occur twice, so
// the position decides the value and not the label: the first City is v15, the second v21. Moving
// an entry changes every expected block built from this list.
const char* const kLabels[] = {"Product", "Purchase Order #", "Sub total", "Shipping", "Account", "Opportunity",
                               "Quote Stage", "Valid Until", "Tax", "Total", "Contact", "Billing Address",
                               "City", "State", "Postal Code", "Country", "Contact", "Shipping Address",
                               "City", "State", "Postal Code", "Country", "Team", "Assigned to"};

std::string HtmlBlock(const std::string& subject) { return PlainHtmlBlock(subject, kLabels); }
std::string TextBlock(const std::string& subject) { return PlainTextBlock(subject, kLabels); }
std::string CsvBlock(const std::string& subject) { return PlainCsvBlock(subject, kLabels); }

struct ExportCase {
  const char* file;
  int offset;  // from the list's base: 3 to 5 the tapped quote, 6 to 8 the listed quotes
  std::string expected;
  const wchar_t* startedProgram;  // nullptr: the path is shown in a box instead
  bool panelStaysUp;              // only the tapped quote's CSV leaves the input panel up
};

TEST_F(QuoteScreens, ThePlainQuotesExportByteForByte) {
  // Stored out of order: the listed exports follow the list.
  Add(QuotesStore, {PlainQuote(L"2", L"Q2"), PlainQuote(L"1", L"Q1")});
  // The HTML case must stay first, because the title check after the loop looks at the first file
  // dialog.
  const ExportCase cases[] = {
      {"one.htm", 3, HtmlFile(HtmlBlock("Q1")), L"\\windows\\iexplore.exe", false},
      {"one.txt", 4, kPlainText, L"\\windows\\pword.exe", false},
      {"one.csv", 5, CsvBlock("Q1"), nullptr, true},
      {"all.htm", 6, HtmlFile(HtmlBlock("Q1") + HtmlBlock("Q2")), L"\\windows\\iexplore.exe", false},
      {"all.txt", 7, TextBlock("Q1") + TextBlock("Q2"), L"\\windows\\pword.exe", false},
      {"all.csv", 8, CsvBlock("Q1") + CsvBlock("Q2"), nullptr, false},
  };
  OpenQuotes();
  ASSERT_EQ(Listed(), (std::vector<std::wstring>{L"Q1", L"Q2"}));
  const auto dir = driver.DeviceFolder().parent_path();
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.file);
    const auto path = dir / c.file;
    // The driver's list grows over all cases, so the count from before the tap tells whether this
    // export started a program.
    const std::size_t started = driver.StartedPrograms().size();
    // Raised again for each case, since the export before may have lowered it.
    SHSipPreference(QuoteListWindow, SIP_UP);
    // The answers are given ahead of the tap, because the menu, the file dialog and the box all
    // open and close before the tap returns.
    driver.AnswerPopupMenu(static_cast<UINT>(kBase + c.offset));
    driver.AnswerSaveFile(path.wstring());
    if (!c.startedProgram) driver.AnswerMessageBox(IDOK);
    // Offsets 3 to 5 come from tapping the first row, Q1; 6 to 8 come from the export button,
    // which covers the whole list.
    if (c.offset < 6) {
      ce::test::TapListRow(ListItem(kList), 0);
    } else {
      driver.Tap(ListItem(kExport));
    }
    EXPECT_EQ(FileBytes(path), c.expected);
    EXPECT_EQ(driver.InputPanelUp(), c.panelStaysUp);
    if (c.startedProgram) {
      ASSERT_EQ(driver.StartedPrograms().size(), started + 1);
      EXPECT_EQ(driver.StartedPrograms().back().application, c.startedProgram);
    } else {
      EXPECT_EQ(driver.StartedPrograms().size(), started);
      EXPECT_EQ(driver.MessageBoxes().back().text, path.wstring());
      EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
    }
  }
  EXPECT_TRUE(driver.FileDialogs().size() == 6u);
  EXPECT_EQ(driver.FileDialogs().front().title, L"HTML Files");
}

TEST_F(QuoteScreens, TheListedExportOfAnEmptyListWritesOnlyThePageFrame) {
  Add(QuotesStore, {PlainQuote(L"1", L"Q1")});
  OpenQuotes();
  // The store still holds Q1, so an empty export shows that the rows come from the list and not
  // from the store.
  Search(L"zzz");
  ASSERT_TRUE(Listed().empty());
  const auto dir = driver.DeviceFolder().parent_path();
  const std::pair<int, std::string> cases[] = {{6, HtmlFile("")}, {7, ""}, {8, ""}};
  for (const auto& [offset, expected] : cases) {
    // The name has no extension, so the format follows from the chosen menu command alone.
    const auto path = dir / ("empty" + std::to_string(offset));
    driver.AnswerPopupMenu(static_cast<UINT>(kBase + offset));
    driver.AnswerSaveFile(path.wstring());
    // Only the CSV export shows its path in a box, so only that one gets an answer.
    if (offset == 8) driver.AnswerMessageBox(IDOK);
    driver.Tap(ListItem(kExport));
    EXPECT_EQ(FileBytes(path), expected) << offset;
  }
}

}  // namespace
}  // namespace qv::testing
