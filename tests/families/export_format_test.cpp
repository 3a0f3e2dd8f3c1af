// The export layouts byte for byte, their escaping, and the UTF-8 export file with its failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/utf8.h"
#include "screens/export_format.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/store/device_folder_fixture.h"

namespace {

using qv::ExportFormat;

// A small module: key in 2, two plain fields, a field labelled by property 4 with a suffix,
// a CSV-only spelling, and a trailing text in 6.
qv::ModuleScreenParams SmallModule(bool trailing) {
  qv::ModuleScreenParams m;
  m.exportKeyProperty = 2;
  m.exportFields = {
      {.label = L"City", .property = 3},
      {.label = L"Part #", .property = 5, .csvLabel = L"Part"},
      {.label = nullptr, .property = 7, .labelProperty = 4, .valueSuffix = L" minutes"},
  };
  m.trailingProperty = trailing ? 6 : 0;
  return m;
}

struct BlockCase {
  const char* name;
  ExportFormat format;
  bool trailing;
  qv::RecordValues record;
  std::wstring expected;
};

class ExportBlock : public testing::TestWithParam<BlockCase> {};

TEST_P(ExportBlock, MatchesTheLayout) {
  const BlockCase& c = GetParam();
  EXPECT_EQ(qv::ExportRecordBlock(c.format, SmallModule(c.trailing), c.record), c.expected);
}

const qv::RecordValues kPlain = {L"1", L"Acme", L"Leeds", L"Remind", L"P-7", L"Good customer", L"15"};
const qv::RecordValues kEmptyValues = {L"2", L"Bare", L"", L"", L"", L"", L""};
const qv::RecordValues kAwkward = {L"3", L"A \"B\" & <C>", L"x, y", L"Lbl", L"say \"hi\"",
                                   L"line1\nline2 <b>bold</b>", L""};

INSTANTIATE_TEST_SUITE_P(
    Layouts, ExportBlock,
    testing::Values(
        BlockCase{"html_plain", ExportFormat::Html, true, kPlain,
                  L"<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>Acme"
                  L"</b></center></font></td></tr></table><table border=0 cellpadding=2>"
                  L"<tr><td><b><font color=maroon>City</font></b></td><td><b>Leeds</b></td></tr>"
                  L"<tr><td><b><font color=maroon>Part #</font></b></td><td><b>P-7</b></td></tr>"
                  L"<tr><td><b><font color=maroon>Remind</font></b></td><td><b>15 minutes</b></td></tr>"
                  L"</table><br><b><font color=maroon>Good customer</font></b><hr>"},
        BlockCase{"html_no_trailing_empty_values", ExportFormat::Html, false, kEmptyValues,
                  L"<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>Bare"
                  L"</b></center></font></td></tr></table><table border=0 cellpadding=2>"
                  L"<tr><td><b><font color=maroon>City</font></b></td><td><b></b></td></tr>"
                  L"<tr><td><b><font color=maroon>Part #</font></b></td><td><b></b></td></tr>"
                  L"<tr><td><b><font color=maroon></font></b></td><td><b></b></td></tr>"
                  L"</table><hr>"},
        BlockCase{"html_escapes_typed_text", ExportFormat::Html, true, kAwkward,
                  L"<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>"
                  L"A &quot;B&quot; &amp; &lt;C&gt;</b></center></font></td></tr></table>"
                  L"<table border=0 cellpadding=2>"
                  L"<tr><td><b><font color=maroon>City</font></b></td><td><b>x, y</b></td></tr>"
                  L"<tr><td><b><font color=maroon>Part #</font></b></td><td><b>say &quot;hi&quot;</b></td></tr>"
                  L"<tr><td><b><font color=maroon>Lbl</font></b></td><td><b></b></td></tr>"
                  L"</table><br><b><font color=maroon>line1\nline2 &lt;b&gt;bold&lt;/b&gt;</font></b><hr>"},
        BlockCase{"text_plain", ExportFormat::Text, true, kPlain,
                  L"***Acme***\nCity : Leeds\nPart # : P-7\nRemind : 15 minutes\nGood customer\n\n"},
        BlockCase{"text_empty_trailing_still_written", ExportFormat::Text, true, kEmptyValues,
                  L"***Bare***\nCity : \nPart # : \n : \n\n\n"},
        BlockCase{"text_no_trailing", ExportFormat::Text, false, kPlain,
                  L"***Acme***\nCity : Leeds\nPart # : P-7\nRemind : 15 minutes\n\n"},
        BlockCase{"text_keeps_values_as_typed", ExportFormat::Text, true, kAwkward,
                  L"***A \"B\" & <C>***\nCity : x, y\nPart # : say \"hi\"\nLbl : \n"
                  L"line1\nline2 <b>bold</b>\n\n"},
        BlockCase{"csv_plain", ExportFormat::Csv, true, kPlain,
                  L"\"***Acme***\",\n\"City\",\"Leeds\",\n\"Part\",\"P-7\",\n\"Remind\",\"15 minutes\",\n"
                  L"\"Good customer\",\n\n"},
        BlockCase{"csv_empty_values", ExportFormat::Csv, false, kEmptyValues,
                  L"\"***Bare***\",\n\"City\",\"\",\n\"Part\",\"\",\n\"\",\"\",\n\n"},
        BlockCase{"csv_doubles_quotes", ExportFormat::Csv, true, kAwkward,
                  L"\"***A \"\"B\"\" & <C>***\",\n\"City\",\"x, y\",\n\"Part\",\"say \"\"hi\"\"\",\n"
                  L"\"Lbl\",\"\",\n\"line1\nline2 <b>bold</b>\",\n\n"}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST(ExportFrame, OnlyHtmlHasAHeadAndATail) {
  EXPECT_EQ(qv::ExportFileHead(ExportFormat::Html), L"<html><body bgcolor=#c0f0b0>");
  EXPECT_EQ(qv::ExportFileTail(ExportFormat::Html), L"</body></html>");
  for (ExportFormat f : {ExportFormat::Text, ExportFormat::Csv}) {
    EXPECT_EQ(qv::ExportFileHead(f), L"");
    EXPECT_EQ(qv::ExportFileTail(f), L"");
  }
}

TEST(Utf8, EncodesEveryPlane) {
  EXPECT_EQ(qv::Utf8FromWide(L"a\u00e9\u20ac\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(qv::Utf8FromWide(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

using qv::testing::FileBytes;

TEST(ExportFile, WritesUtf8AndReplacesAnOldFile) {
  auto dir = std::filesystem::temp_directory_path() / "qv_export_file_test";
  std::filesystem::create_directories(dir);
  auto path = dir / "out";  // no extension: used as given
  { std::ofstream(path) << "old contents that are longer than the new ones"; }
  qv::ExportFile f;
  ASSERT_TRUE(qv::BeginExportFile(f, path.wstring()));
  qv::WriteExportText(f, L"Caf\u00e9\n");
  // Enough text to pass the internal flush point more than once.
  std::wstring big(100000, L'x');
  qv::WriteExportText(f, big);
  ASSERT_TRUE(qv::EndExportFile(f));
  EXPECT_EQ(FileBytes(path), "Caf\xC3\xA9\n" + std::string(100000, 'x'));
  std::filesystem::remove_all(dir);
}

TEST(ExportFile, ReportsAFileThatCannotBeCreatedOrWritten) {
  qv::ExportFile f;
  EXPECT_FALSE(qv::BeginExportFile(f, L"/nonexistent-folder/qv/out.htm"));
  EXPECT_FALSE(qv::EndExportFile(f));
  if (std::filesystem::exists("/dev/full")) {
    bool begun = qv::BeginExportFile(f, L"/dev/full");
    qv::WriteExportText(f, L"<html>");
    EXPECT_FALSE(begun && qv::EndExportFile(f));
  }
}

// An export that fails part-way, as on a full disk, leaves an earlier export at that path byte
// for byte and no other file in the folder; one whose folder the disk does not flush afterwards
// has replaced it all the same, and says so; in every format.
TEST(ExportFile, FailedWriteKeepsTheEarlierFile) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-export-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const std::vector<qv::RecordValues> records(2000, kAwkward);
  for (ExportFormat format : {ExportFormat::Html, ExportFormat::Text, ExportFormat::Csv}) {
    SCOPED_TRACE(static_cast<int>(format));
    const auto path = dir / "accounts.htm";
    qv::testing::WriteFileBytes(path, "the earlier export");
    const auto entries = qv::testing::FolderEntries(dir);
    {
      qv::testing::FileSizeLimit limit(100'000);
      EXPECT_EQ(qv::WriteRecordsExport(path.wstring(), format, SmallModule(true), records),
                ce::ReplacingFile::NotReplaced);
    }
    EXPECT_EQ(FileBytes(path), "the earlier export");
    EXPECT_EQ(qv::testing::FolderEntries(dir), entries);
    // Without the limit the same export replaces it, whether the folder is flushed or not.
    for (bool flushFails : {true, false}) {
      qv::testing::WriteFileBytes(path, "the earlier export");
      std::optional<qv::testing::FlushFault> fault;
      if (flushFails) fault.emplace(dir, EBADF);
      EXPECT_EQ(qv::WriteRecordsExport(path.wstring(), format, SmallModule(true), records),
                flushFails ? ce::ReplacingFile::ReplacedUnflushed : ce::ReplacingFile::Replaced);
      EXPECT_GT(FileBytes(path).size(), 100'000u);
      EXPECT_EQ(qv::testing::FolderEntries(dir), entries);
    }
  }
  std::filesystem::remove_all(dir);
}

using ExportOverRecords = qv::testing::DeviceFolderTest;

// An export never takes the place of the records file or a file SQLite keeps beside it (its
// log, or a rollback journal that is not there), named directly or through a link: it fails as
// a file that cannot be written does, the records stay as they were, and nothing is left under
// the journal's name for SQLite to take as its own at the next opening.
TEST_F(ExportOverRecords, IsRefusedUnderAnyName) {
  Fill(L"Quorvel_Test", {{L"1", L"Acme"}});
  const std::filesystem::path records = qv::StoreFilePath();
  const std::filesystem::path link = root_ / "records-link.htm";
  std::filesystem::create_symlink(records, link);
  const std::filesystem::path journal = records.string() + "-journal";
  for (const std::filesystem::path& path :
       {records, link, std::filesystem::path(records.string() + "-wal"), journal}) {
    SCOPED_TRACE(path);
    const std::string before = FileBytes(records);
    EXPECT_FALSE(qv::WriteRecordsExport(path.wstring(), ExportFormat::Csv, SmallModule(false), {}));
    EXPECT_EQ(FileBytes(records), before);
  }
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_EQ(Keys(L"Quorvel_Test"), std::vector<std::wstring>{L"1"});
}

}  // namespace
