// The backup file's reader on its own: which texts pass the checks, and what their fields read as.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/objectstore.h"

namespace {

constexpr size_t kTeam = 10;    // section "Team": two fields a record
constexpr size_t kMember = 11;  // section "Member": three fields a record

// A backup text with the thirteen headers, the given record lines under their sections, and
// the end line; every line ends with `eol`.
std::string BackupWith(const std::map<size_t, std::vector<std::string>>& lines,
                       const std::string& eol = "\n") {
  const char* headers[] = {"Account", "Contact", "Lead",        "Opportunity", "Quote",
                           "Order",   "Product", "Case",        "Task",        "Appointment",
                           "Team",    "Member",  "CatInd"};
  std::string text;
  for (size_t s = 0; s < std::size(headers); ++s) {
    text += std::string(headers[s]) + eol;
    if (auto it = lines.find(s); it != lines.end()) {
      for (const std::string& line : it->second) text += line + eol;
    }
  }
  return text + "End" + eol;
}

TEST(BackupText, SectionOrderFollowsTheFile) {
  struct Row {
    const wchar_t* header;
    const wchar_t* store;
    int fields;
  };
  const Row expected[] = {
      {L"Account", L"Quorvel_Accounts", 26},      {L"Contact", L"Quorvel_Contacts", 31},
      {L"Lead", L"Quorvel_Leads", 32},            {L"Opportunity", L"Quorvel_Opportunity", 13},
      {L"Quote", L"Quorvel_Quotes", 27},          {L"Order", L"Quorvel_Orders", 38},
      {L"Product", L"Quorvel_Products", 19},      {L"Case", L"Quorvel_Cases", 9},
      {L"Task", L"Quorvel_Tasks", 12},            {L"Appointment", L"Quorvel_Appointment", 18},
      {L"Team", L"Quorvel_Teams", 2},             {L"Member", L"Quorvel_Members", 3},
      {L"CatInd", L"Quorvel_IndCat", 2},
  };
  const auto& sections = qv::BackupSectionOrder();
  ASSERT_EQ(sections.size(), std::size(expected));
  for (size_t s = 0; s < sections.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_STREQ(sections[s].header, expected[s].header);
    EXPECT_STREQ(sections[s].store, expected[s].store);
    EXPECT_EQ(sections[s].fields, expected[s].fields);
  }
}

// Record lines that pass, with the values they read as.
TEST(BackupText, FieldsReadBack) {
  struct Case {
    std::string line;  // a Team record line
    std::wstring first, second;
  };
  const Case cases[] = {
      {"1~^" + std::string(5000, 'x') + "~^", L"1", std::wstring(5000, L'x')},
      {"1~^Sales~^", L"1", L"Sales"},
      {"**1~^**1~^", L"", L""},
      {"C:\\new\\docs~^ two  words ~^", L"C:\\new\\docs", L" two  words "},
      {"^**1~^^~^", L"**1", L""},
      {"^a\\~b\\^c~^^\\\\\\n\\r~^", L"a~b^c", L"\\\n\r"},
      {"^\\~\\^~^x~^", L"~^", L"x"},
      {"\xC3\xA9t\xC3\xA9~^\xE2\x82\xAC \xF0\x9F\x98\x80~^", L"\u00e9t\u00e9", L"\u20ac \U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    qv::BackupContents contents;
    ASSERT_TRUE(qv::ParseBackupText(BackupWith({{kTeam, {c.line}}}), contents));
    ASSERT_EQ(contents[kTeam].size(), 1u);
    EXPECT_EQ(contents[kTeam][0], (qv::RecordValues{c.first, c.second}));
  }
}

// Forms of the whole file that pass: byte-order mark, "\r\n", no final line end, empty lines
// after the end line; every store empty gives thirteen empty sections.
TEST(BackupText, FileFormsAccepted) {
  const std::string records = BackupWith({{kTeam, {"1~^A~^", "2~^B~^"}}, {kMember, {"1~^A~^Ann~^"}}});
  const std::string crlf = BackupWith({{kTeam, {"1~^A~^", "2~^B~^"}}, {kMember, {"1~^A~^Ann~^"}}}, "\r\n");
  const std::string texts[] = {records, "\xEF\xBB\xBF" + crlf, records.substr(0, records.size() - 1),
                               records + "\n\n", crlf + "\r\n"};
  for (const std::string& text : texts) {
    qv::BackupContents contents;
    ASSERT_TRUE(qv::ParseBackupText(text, contents)) << text;
    ASSERT_EQ(contents.size(), 13u);
    EXPECT_EQ(contents[kTeam], (std::vector<qv::RecordValues>{{L"1", L"A"}, {L"2", L"B"}}));
    EXPECT_EQ(contents[kMember], (std::vector<qv::RecordValues>{{L"1", L"A", L"Ann"}}));
  }
  qv::BackupContents empty;
  ASSERT_TRUE(qv::ParseBackupText(BackupWith({}), empty));
  for (const auto& section : empty) EXPECT_TRUE(section.empty());
}

// A field may hold up to the longest property a record may, in characters (four bytes each
// here): one more is refused. A line longer than the bound, its line end aside, is refused
// before it is read whole.
TEST(BackupText, FieldsAndLinesUpToTheirBoundsPass) {
  std::string longest;
  for (std::size_t n = 0; n < ce::kLongestProperty; ++n) longest += "\xF0\x9F\x98\x80";
  struct Case {
    const char* name;
    std::string line;
    bool passes;
  };
  const Case cases[] = {
      {"a field of the longest length", "1~^" + longest + "~^", true},
      {"a field one character longer", "1~^" + longest + "x~^", false},
      {"a line longer than the bound", "1~^" + std::string(qv::kLongestBackupLine, 'x') + "~^", false},
  };
  for (const Case& c : cases) {
    for (const std::string eol : {"\n", "\r\n"}) {
      SCOPED_TRACE(testing::Message() << c.name << (eol == "\n" ? " LF" : " CRLF"));
      qv::BackupContents contents;
      EXPECT_EQ(qv::ParseBackupText(BackupWith({{kTeam, {c.line}}}, eol), contents), c.passes);
    }
  }
}

// Texts that are not a backup or are damaged: every one is refused as a whole.
TEST(BackupText, DamagedFilesRefused) {
  const std::string good = BackupWith({{kTeam, {"1~^A~^"}}});
  struct Case {
    const char* why;
    std::string text;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"HTML export", "<html><head><title>Accounts</title></head><body><table>\n<tr><td>Name</td></tr>\n"
                      "</table></body></html>\n"},
      {"cut before the end line", good.substr(0, good.size() - 4)},
      {"cut inside a record line", good.substr(0, good.find("A~^") + 2)},
      {"cut after a header", good.substr(0, good.find("Lead") + 5)},
      {"first line not Account", "Contact\n" + good.substr(good.find("Lead"))},
      {"a section missing", good.substr(0, good.find("Quote")) + good.substr(good.find("Order"))},
      {"two sections swapped", [&] {
         std::string t = good;
         return t.replace(t.find("Quote\nOrder"), 11, "Order\nQuote");
       }()},
      {"too few fields", BackupWith({{kTeam, {"1~^"}}})},
      {"too many fields", BackupWith({{kTeam, {"1~^A~^B~^"}}})},
      {"text after the last field", BackupWith({{kTeam, {"1~^A~^x"}}})},
      {"last terminator cut", BackupWith({{kTeam, {"1~^A~"}}})},
      {"lone tilde", BackupWith({{kTeam, {"1~A~^"}}})},
      {"lone caret", BackupWith({{kTeam, {"1^A~^B~^"}}})},
      {"empty field without marker", BackupWith({{kTeam, {"1~^~^"}}})},
      {"unknown escape", BackupWith({{kTeam, {"1~^^a\\tb~^"}}})},
      {"escape at the end of a line", BackupWith({{kTeam, {"1~^^a\\"}}})},
      {"caret inside a marked field", BackupWith({{kTeam, {"1~^^a^b~^"}}})},
      {"empty line among records", BackupWith({{kTeam, {"1~^A~^", ""}}})},
      {"bad UTF-8", BackupWith({{kTeam, {"1~^\xC3(~^"}}})},
      {"overlong UTF-8", BackupWith({{kTeam, {"1~^\xC0\xAF~^"}}})},
      {"a surrogate in UTF-8", BackupWith({{kTeam, {"1~^\xED\xA0\x80~^"}}})},
      {"a surrogate in a marked field", BackupWith({{kTeam, {"1~^^a\\n\xED\xBF\xBF~^"}}})},
      {"beyond U+10FFFF", BackupWith({{kTeam, {"1~^\xF4\x90\x80\x80~^"}}})},
      {"a sequence cut by the terminator", BackupWith({{kTeam, {"1~^\xE2\x82~^"}}})},
      {"text after the end line", good + "Account\n"},
      {"a UTF-16 file", std::string("\xFF\xFE" "A\0c\0", 6)},
  };
  for (const Case& c : cases) {
    qv::BackupContents contents;
    EXPECT_FALSE(qv::ParseBackupText(c.text, contents)) << c.why;
  }
}

}  // namespace
