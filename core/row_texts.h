// The texts of the rows of a long list kept in one buffer, so that filling a list of many rows,
// and emptying it, costs no allocation per row: a list view's rows, a combo box's items, and the
// rows that a list fill finds.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Where a row's texts lie in its list's RowTexts.
struct RowSpan {
  std::size_t at = 0;
  std::size_t size = 0;
};

// A row's texts lie together, column by column, each as its length, its characters and a 0, so
// that a text's data() can be handed on as it is; a missing column reads as "". A fill (each row
// made and given its columns in turn) only adds at the end of the buffer, and emptying the list
// empties it. A change to a row that is not the last one written moves that row's texts to the
// end, leaving their old place unused, as a dropped row leaves its own, until the list has the
// buffer compacted.
class RowTexts {
 public:
  std::wstring_view Get(const RowSpan& row, std::size_t column) const {
    const std::size_t at = Find(row, column);
    if (at >= row.size) return {};
    return std::wstring_view(buffer_.data() + row.at + at + 1, LengthAt(row.at + at));
  }

  void Set(RowSpan& row, std::size_t column, std::wstring_view text) {
    if (row.at + row.size != buffer_.size()) {
      buffer_.reserve(buffer_.size() + row.size + 2 + text.size());
      const std::size_t from = row.at;
      row.at = buffer_.size();
      buffer_.append(buffer_, from, row.size);
      unused_ += row.size;
    }
    const std::size_t at = Find(row, column);
    if (at < row.size) {
      buffer_.replace(row.at + at + 1, LengthAt(row.at + at), text);
      buffer_[row.at + at] = static_cast<wchar_t>(text.size());
    } else {
      for (std::size_t c = Count(row); c < column; ++c) Append(L"");  // the empty columns before it
      Append(text);
    }
    row.size = buffer_.size() - row.at;
  }

  // A place for a new row's texts, at the end of the buffer.
  RowSpan NewRow() const { return {buffer_.size(), 0}; }

  // Adds `text` as the next column of `row`, the row last made.
  void Add(RowSpan& row, std::wstring_view text) {
    Append(text);
    row.size = buffer_.size() - row.at;
  }

  // Adds a copy of the texts of row `row` of `from` as a new row, and gives where it lies.
  RowSpan Copy(const RowTexts& from, const RowSpan& row) {
    const RowSpan copy{buffer_.size(), row.size};
    buffer_.append(from.buffer_, row.at, row.size);
    return copy;
  }

  // Adds copies of the rows spans[order[0]], spans[order[1]], ... of `from` in that order, and
  // where each copy lies to `copies`. The rows are read in an order unlike the one they lie in:
  // each is asked for from memory a few rows ahead of its copy, so that the copies seldom wait
  // for it (a sorted fill of 100 000 rows takes about a tenth less time: ScreensAccountRows).
  void CopyInOrder(const RowTexts& from, const std::vector<RowSpan>& spans,
                   const std::vector<std::size_t>& order, std::vector<RowSpan>& copies) {
    buffer_.reserve(buffer_.size() + from.buffer_.size());
    copies.reserve(copies.size() + order.size());
    constexpr std::size_t kAhead = 8;
    for (std::size_t at = 0; at < order.size(); ++at) {
      if (at + 2 * kAhead < order.size()) __builtin_prefetch(&spans[order[at + 2 * kAhead]]);
      if (at + kAhead < order.size()) __builtin_prefetch(from.buffer_.data() + spans[order[at + kAhead]].at);
      copies.push_back(Copy(from, spans[order[at]]));
    }
  }

  // A row taken out of the list: its texts are left unused.
  void Drop(const RowSpan& row) { unused_ += row.size; }

  void Clear() {
    buffer_.clear();
    unused_ = 0;
  }

  // The characters the buffer holds, those left unused included.
  std::size_t Characters() const { return buffer_.size(); }

  // Once more than half of the buffer is left unused, copies the texts of the rows (each row's
  // span given by `spanOf`) into a new one.
  template <class Rows, class SpanOf>
  void CompactFor(Rows& rows, SpanOf spanOf) {
    if (unused_ < 4096 || unused_ < buffer_.size() / 2) return;
    std::wstring compact;
    compact.reserve(buffer_.size() - unused_);
    for (auto& row : rows) {
      RowSpan& span = spanOf(row);
      compact.append(buffer_, span.at, span.size);
      span.at = compact.size() - span.size;
    }
    buffer_.swap(compact);
    unused_ = 0;
  }

 private:
  std::size_t LengthAt(std::size_t at) const { return static_cast<std::size_t>(buffer_[at]); }

  void Append(std::wstring_view text) {
    buffer_.push_back(static_cast<wchar_t>(text.size()));
    buffer_.append(text);
    buffer_.push_back(L'\0');
  }

  // Where the column's length stands within the row; past the row when it has no such column.
  std::size_t Find(const RowSpan& row, std::size_t column) const {
    std::size_t at = 0;
    for (std::size_t c = 0; c < column && at < row.size; ++c) at += 2 + LengthAt(row.at + at);
    return at;
  }
  std::size_t Count(const RowSpan& row) const {
    std::size_t count = 0;
    for (std::size_t at = 0; at < row.size; ++count) at += 2 + LengthAt(row.at + at);
    return count;
  }

  std::wstring buffer_;
  std::size_t unused_ = 0;  // characters of texts that were moved away or dropped
};

}  // namespace qv
