// The opportunity and product exports byte for byte: the tapped record and the listed records in
// list order, as HTML, text and CSV, with what follows each file.
#include "tests/opportunities_products/pipeline_screens.h"

namespace qv::testing {
namespace {

struct ExportCase {
  const char* name;
  int offset;  // from the module's command base: 3 to 5 the tapped row, 6 to 8 the listed rows
  std::string (*block)(const PipelineModule&, const std::string&);
  bool html;
  const wchar_t* program;  // the program started with the file, or nullptr: the path box
  const wchar_t* dialogTitle;
  bool panelStaysUp;  // only the tapped row's CSV leaves the input panel up
};

std::string HtmlOf(const PipelineModule& m, const std::string& name) { return HtmlBlock(m, name); }

const ExportCase kExportCases[] = {
    {"RowHtml", 3, HtmlOf, true, L"\\windows\\iexplore.exe", L"HTML Files", false},
    {"RowText", 4, TextBlock, false, L"\\windows\\pword.exe", L"Text Files", false},
    {"RowCsv", 5, CsvBlock, false, nullptr, L"CSV Files", true},
    {"ListedHtml", 6, HtmlOf, true, L"\\windows\\iexplore.exe", L"HTML Files", false},
    {"ListedText", 7, TextBlock, false, L"\\windows\\pword.exe", L"Text Files", false},
    {"ListedCsv", 8, CsvBlock, false, nullptr, L"CSV Files", false},
};

class Exports : public PipelineScreens,
                public ::testing::WithParamInterface<std::tuple<const PipelineModule*, ExportCase>> {};

// Two listed plain records and a third hidden by the search: the tapped row (the second) alone,
// or the two listed rows in list order.
TEST_P(Exports, WriteTheirRecordsByteForByte) {
  const PipelineModule& m = *std::get<0>(GetParam());
  const ExportCase& c = std::get<1>(GetParam());
  Add(m.store, {PlainRecord(m, L"1", L"Bravo"), PlainRecord(m, L"2", L"Alpha"), PlainRecord(m, L"3", L"Beta")});
  Open(m);
  Search(m, L"b");
  ASSERT_EQ(Listed(m), (std::vector<std::wstring>{L"Beta", L"Bravo"}));
  const auto path = driver.DeviceFolder().parent_path() / (std::string(m.name) + " " + c.name);
  auto answers = [&] {
    driver.AnswerSaveFile(path.wstring());
    if (!c.program) driver.AnswerMessageBox(IDOK);
  };
  SHSipPreference(*m.listWindow, SIP_UP);
  std::string blocks;
  if (c.offset <= 5) {
    RowCommand(m, 1, c.offset, answers);  // "Bravo"
    blocks = c.block(m, "Bravo");
  } else {
    ExportCommand(m, c.offset, answers);
    blocks = c.block(m, "Beta") + c.block(m, "Bravo");
  }
  EXPECT_EQ(FileBytes(path), c.html ? HtmlFile(blocks) : blocks);
  EXPECT_EQ(driver.FileDialogs().back().title, c.dialogTitle);
  EXPECT_EQ(driver.InputPanelUp(), c.panelStaysUp);
  if (c.program) {
    ASSERT_FALSE(driver.StartedPrograms().empty());
    EXPECT_EQ(driver.StartedPrograms().back().application, c.program);
    EXPECT_EQ(driver.StartedPrograms().back().commandLine, path.wstring());
  } else {
    EXPECT_TRUE(driver.StartedPrograms().empty());
    EXPECT_EQ(driver.MessageBoxes().back().text, path.wstring());
    EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  }
  EXPECT_EQ(Shown(), *m.listWindow);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, Exports,
                         ::testing::Combine(::testing::Values(&kOpportunities, &kProducts),
                                            ::testing::ValuesIn(kExportCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)->name) + std::get<1>(info.param).name;
                         });

// A record with an empty description still writes its place; a value with a comma or a quote
// goes into the CSV cell quoted as such.
TEST_F(PipelineScreens, AnOpportunityWithoutDescriptionKeepsItsPlace) {
  const PipelineModule& m = kOpportunities;
  RecordValues r = PipelineRecord(m, L"1", L"Deal", L"Acme");
  r[3] = L"- None -";
  r[5] = L"1,000 \"net\"";
  r[6] = L"03/07/2006";
  Add(m.store, {r});
  Open(m);
  const auto dir = driver.DeviceFolder().parent_path();
  const auto text = dir / "deal.txt";
  RowCommand(m, 0, 4, [&] { driver.AnswerSaveFile(text.wstring()); });
  EXPECT_EQ(FileBytes(text),
            "***Deal***\nAccount : Acme\nType : - None -\nLead Source : \nAmount : 1,000 \"net\"\n"
            "Expected Close Date : 03/07/2006\nNext Step : \nProbability : \nSales Stage : \nTeam : \n"
            "Assigned to : \n\n\n");
  const auto csv = dir / "deal.csv";
  RowCommand(m, 0, 5, [&] {
    driver.AnswerSaveFile(csv.wstring());
    driver.AnswerMessageBox(IDOK);
  });
  EXPECT_EQ(FileBytes(csv),
            "\"***Deal***\",\n\"Account\",\"Acme\",\n\"Type\",\"- None -\",\n\"Lead Source\",\"\",\n"
            "\"Amount\",\"1,000 \"\"net\"\"\",\n\"Expected Close Date\",\"03/07/2006\",\n\"Next Step\",\"\",\n"
            "\"Probability\",\"\",\n\"Sales Stage\",\"\",\n\"Team\",\"\",\n\"Assigned to\",\"\",\n\"\",\n\n");
}

}  // namespace
}  // namespace qv::testing
