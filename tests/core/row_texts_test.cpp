// The texts of many rows in one buffer: what a fill adds reads back column by column, each text
// ending in a 0; a change to an earlier row keeps every other row's texts; dropped rows' room is
// given back by compaction; a row copied from another buffer reads as it did there.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/row_texts.h"

namespace {

using qv::RowSpan;
using qv::RowTexts;
using Row = std::vector<std::wstring>;

RowSpan AddRow(RowTexts& texts, const Row& row) {
  RowSpan span = texts.NewRow();
  for (const std::wstring& text : row) texts.Add(span, text);
  return span;
}

// The row's columns 0..count-1, each read back through its data() as a C string too.
Row Read(const RowTexts& texts, const RowSpan& span, std::size_t count) {
  Row row;
  for (std::size_t column = 0; column < count; ++column) {
    const std::wstring_view text = texts.Get(span, column);
    EXPECT_EQ(text.empty() ? 0 : std::wcslen(text.data()), text.size()) << "column " << column;
    row.emplace_back(text);
  }
  return row;
}

TEST(RowTexts, ReadsBackEveryRowAfterChangesToAnyOfThem) {
  RowTexts texts;
  std::vector<Row> rows = {{L"Acme", L"", L"12"}, {L"Bolt", L"Main St", L"7"}, {L"Cog", L"Mill Rd", L"3"}};
  std::vector<RowSpan> spans;
  for (const Row& row : rows) spans.push_back(AddRow(texts, row));
  EXPECT_EQ(texts.Get(spans[0], 5), L"");  // a column the row does not have

  struct Change {
    std::size_t row, column;
    std::wstring text;
  };
  const Change changes[] = {
      {0, 1, L"longer than what it replaces"},  // an earlier row: moved to the end
      {2, 0, L"C"},                             // a shorter text
      {1, 4, L"past the last column"},          // the columns between read as ""
      {1, 2, L"8"},                             // the last row written: changed in place
  };
  for (const Change& change : changes) {
    texts.Set(spans[change.row], change.column, change.text);
    Row& row = rows[change.row];
    if (row.size() <= change.column) row.resize(change.column + 1);
    row[change.column] = change.text;
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Read(texts, spans[r], rows[r].size()), rows[r]);
  }
}

TEST(RowTexts, CompactionKeepsTheRowsLeftAndGivesBackTheRoomOfDroppedOnes) {
  RowTexts texts;
  std::vector<RowSpan> spans;
  for (int i = 0; i < 2000; ++i) spans.push_back(AddRow(texts, {L"name " + std::to_wstring(i), L"x"}));
  const std::size_t full = texts.Characters();
  std::vector<RowSpan> kept;
  for (int i = 0; i < 2000; ++i) (i % 4 == 0 ? kept.push_back(spans[i]) : texts.Drop(spans[i]));

  texts.CompactFor(kept, [](RowSpan& span) -> RowSpan& { return span; });
  EXPECT_LT(texts.Characters(), full / 2);
  for (std::size_t k = 0; k < kept.size(); ++k)
    EXPECT_EQ(Read(texts, kept[k], 2), (Row{L"name " + std::to_wstring(4 * k), L"x"}));
}

TEST(RowTexts, RowsCopiedInAnotherOrderReadAsTheyDidWhereTheyCameFrom) {
  RowTexts from, to;
  std::vector<RowSpan> spans;
  for (int i = 0; i < 40; ++i) spans.push_back(AddRow(from, {L"row " + std::to_wstring(i), L"", L"#"}));
  std::vector<std::size_t> order;
  for (std::size_t i = 40; i-- > 0;) order.push_back(i);  // last row first
  std::vector<RowSpan> copies;
  to.CopyInOrder(from, spans, order, copies);
  ASSERT_EQ(copies.size(), order.size());
  for (std::size_t k = 0; k < copies.size(); ++k)
    EXPECT_EQ(Read(to, copies[k], 3), (Row{L"row " + std::to_wstring(order[k]), L"", L"#"}));
  EXPECT_EQ(Read(from, spans[0], 3), (Row{L"row 0", L"", L"#"}));
}

}  // namespace
