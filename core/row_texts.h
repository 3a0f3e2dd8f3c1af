// The texts of the rows of a long list (a list view's rows, a combo box's items) kept in one
// buffer, so that filling a list of many rows, and emptying it, costs no allocation per row.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// Where a row's texts lie in its list's RowTexts.
struct RowSpan {
  std::size_t at = 0;
  std::size_t size = 0;
};

// A row's texts lie together, each column's length and then its characters; a missing column
// reads as "". A fill (each row added and given its columns in turn) only adds at the end of the
// buffer, and emptying the list empties it. A change to a row that is not the last one written
// moves that row's texts to the end, leaving their old place unused, as a dropped row leaves its
// own, until the list has the buffer compacted.
class RowTexts {
 public:
  std::wstring_view Get(const RowSpan& row, std::size_t column) const {
    const std::size_t at = Find(row, column);
    if (at >= row.size) return {};
    const auto length = static_cast<std::size_t>(buffer_[row.at + at]);
    return std::wstring_view(buffer_).substr(row.at + at + 1, length);
  }

  void Set(RowSpan& row, std::size_t column, std::wstring_view text) {
    if (row.at + row.size != buffer_.size()) {
      buffer_.reserve(buffer_.size() + row.size + 1 + text.size());
      const std::size_t from = row.at;
      row.at = buffer_.size();
      buffer_.append(buffer_, from, row.size);
      unused_ += row.size;
    }
    const std::size_t at = Find(row, column);
    if (at < row.size) {
      const auto length = static_cast<std::size_t>(buffer_[row.at + at]);
      buffer_.replace(row.at + at + 1, length, text);
      buffer_[row.at + at] = static_cast<wchar_t>(text.size());
    } else {
      // The empty columns before it, then the column.
      for (std::size_t c = Count(row); c < column; ++c) buffer_.push_back(L'\0');
      buffer_.push_back(static_cast<wchar_t>(text.size()));
      buffer_.append(text);
    }
    row.size = buffer_.size() - row.at;
  }

  // A place for a new row's texts, at the end of the buffer.
  RowSpan NewRow() const { return {buffer_.size(), 0}; }

  // A row taken out of the list: its texts are left unused.
  void Drop(const RowSpan& row) { unused_ += row.size; }

  void Clear() {
    buffer_.clear();
    unused_ = 0;
  }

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
  // Where the column's length stands within the row; past the row when it has no such column.
  std::size_t Find(const RowSpan& row, std::size_t column) const {
    std::size_t at = 0;
    for (std::size_t c = 0; c < column && at < row.size; ++c)
      at += 1 + static_cast<std::size_t>(buffer_[row.at + at]);
    return at;
  }
  std::size_t Count(const RowSpan& row) const {
    std::size_t count = 0;
    for (std::size_t at = 0; at < row.size; ++count)
      at += 1 + static_cast<std::size_t>(buffer_[row.at + at]);
    return count;
  }

  std::wstring buffer_;
  std::size_t unused_ = 0;  // characters of texts that were moved away or dropped
};

}  // namespace qv
