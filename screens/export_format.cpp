// The export layouts: HTML, text and CSV record blocks and file frames, and the UTF-8 file they
// are written to. Records without mark-up characters or double quotes come out exactly in the
// program's historical layouts; other values are escaped so that a typed text stays text.
#include "screens/export_format.h"

#include "core/utf8.h"

namespace qv {

namespace {

// Turns records into HTML, text or CSV and writes them as UTF-8 to a file that replaces the
// earlier one only at the end. WriteRecordsExport runs the whole path: begin, head, one block per
// record, tail, end. The three block builders walk the same field table of the module, so the
// formats hold the same fields in the same order. Text collects in the pending buffer of
// ExportFile between writes, so a caller using the single steps must begin first and finish with
// EndExportFile.
const std::wstring kEmpty;

// Property n of a record (1-based); a record too short for it reads as "".
const std::wstring& Property(const RecordValues& record, int n) {
  // The test for n < 1 comes before the cast, as a zero or negative number would become a huge
  // index. With five values, 5 reads index 4 and 6 gives kEmpty, whose static lifetime keeps the
  // returned reference valid.
  if (n < 1 || static_cast<std::size_t>(n) > record.size()) return kEmpty;
  return record[static_cast<std::size_t>(n) - 1];
}

std::wstring FieldLabel(ExportFormat format, const ExportField& field, const RecordValues& record) {
  // A label taken from the record wins in every format, even when it is empty; the CSV label comes
  // next, then the common one.
  if (field.labelProperty != 0) return Property(record, field.labelProperty);
  if (format == ExportFormat::Csv && field.csvLabel != nullptr) return field.csvLabel;
  return field.label;
}

std::wstring FieldValue(const ExportField& field, const RecordValues& record) {
  std::wstring value = Property(record, field.property);
  // An empty value gets no suffix, so the suffix never stands alone.
  if (field.valueSuffix != nullptr && !value.empty()) value += field.valueSuffix;
  return value;
}

void AppendHtmlBlock(std::wstring& out, const ModuleScreenParams& module, const RecordValues& record) {
  // Every variable text must go through esc, while the mark-up around it is added as it is.
  auto esc = [](const std::wstring& t) { return EscapeExportText(ExportFormat::Html, t); };
  out += L"<table border=1 width=340 bgcolor=yellow><tr><td><font color=red><center><b>";
  out += esc(Property(record, module.exportKeyProperty));
  out += L"</b></center></font></td></tr></table>";
  out += L"<table border=0 cellpadding=2>";
  for (const ExportField& field : module.exportFields) {
    out += L"<tr><td><b><font color=maroon>";
    out += esc(FieldLabel(ExportFormat::Html, field, record));
    out += L"</font></b></td><td><b>";
    out += esc(FieldValue(field, record));
    out += L"</b></td></tr>";
  }
  out += L"</table>";
  if (module.trailingProperty != 0) {
    out += L"<br><b><font color=maroon>";
    out += esc(Property(record, module.trailingProperty));
    out += L"</font></b>";
  }
  out += L"<hr>";
}

void AppendTextBlock(std::wstring& out, const ModuleScreenParams& module, const RecordValues& record) {
  out += L"***" + Property(record, module.exportKeyProperty) + L"***\n";
  bool first = true;
  for (const ExportField& field : module.exportFields) {
    // The heading already ends its line, so the break goes before each field except the first. Key
    // K, one field and a trailing text give "***K***", "City : Rome", "note" and a blank line.
    if (!first) out += L"\n";
    first = false;
    out += FieldLabel(ExportFormat::Text, field, record) + L" : " + FieldValue(field, record);
  }
  if (module.trailingProperty != 0) out += L"\n" + Property(record, module.trailingProperty);
  out += L"\n\n";
}

void AppendCsvBlock(std::wstring& out, const ModuleScreenParams& module, const RecordValues& record) {
  auto esc = [](const std::wstring& t) { return EscapeExportText(ExportFormat::Csv, t); };
  // The quotes and stars are added outside the escaping, so a key A"B becomes "***A""B***", with
  // the comma that ends each filled line.
  out += L"\"***" + esc(Property(record, module.exportKeyProperty)) + L"***\",\n";
  for (const ExportField& field : module.exportFields) {
    out += L"\"" + esc(FieldLabel(ExportFormat::Csv, field, record)) + L"\",\"" +
           esc(FieldValue(field, record)) + L"\",\n";
  }
  if (module.trailingProperty != 0) {
    out += L"\"" + esc(Property(record, module.trailingProperty)) + L"\",\n";
  }
  out += L"\n";
}

// 65536, counted in bytes of UTF-8 and not in characters.
constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

std::wstring ExportFileHead(ExportFormat format) {
  return format == ExportFormat::Html ? L"<html><body bgcolor=#c0f0b0>" : L"";
}

std::wstring ExportFileTail(ExportFormat format) {
  return format == ExportFormat::Html ? L"</body></html>" : L"";
}

std::wstring ExportRecordBlock(ExportFormat format, const ModuleScreenParams& module,
                               const RecordValues& record) {
  std::wstring out;
  switch (format) {
    case ExportFormat::Html: AppendHtmlBlock(out, module, record); break;
    case ExportFormat::Text: AppendTextBlock(out, module, record); break;
    case ExportFormat::Csv: AppendCsvBlock(out, module, record); break;
  }
  return out;
}

std::wstring EscapeExportText(ExportFormat format, const std::wstring& text) {
  if (format == ExportFormat::Text) return text;
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (format == ExportFormat::Csv) {
      out += c;
      if (c == L'"') out += L'"';
      continue;
    }
    // One pass over the input means the & of an added entity is not escaped again: <b> becomes
    // &lt;b&gt;.
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// With no records the head and tail are still written and the file is still put in place.
ExportOutcome WriteRecordsExport(const std::wstring& path, ExportFormat format,
                                 const ModuleScreenParams& module, const std::vector<RecordValues>& records) {
  ExportFile file;
  if (!BeginExportFile(file, path)) return ce::ReplacingFile::NotReplaced;
  WriteExportText(file, ExportFileHead(format));
  for (const RecordValues& record : records) WriteExportText(file, ExportRecordBlock(format, module, record));
  WriteExportText(file, ExportFileTail(format));
  return EndExportFile(file);
}

bool BeginExportFile(ExportFile& out, const std::wstring& path) {
  // Clears what an earlier use of the same object left. The file is opened before the store check
  // because that check needs the opened file; a false result from either means the caller must not
  // go on.
  out.pending.clear();
  // An export never takes the place of the records themselves.
  return out.file.Open(Utf8FromWide(path)) && !ReplacesStoreFile(out.file);
}

void WriteExportText(ExportFile& out, const std::wstring& text) {
  AppendUtf8(out.pending, text);
  // Tested after the text is added, so a text is not split and a piece can pass the limit: 65,000
  // bytes pending plus 2,000 go out as 67,000.
  if (out.pending.size() < kFlushSize) return;
  out.file.Write(out.pending);
  out.pending.clear();
}

ExportOutcome EndExportFile(ExportFile& out) {
  const bool written = out.file.Write(out.pending);
  out.pending.clear();
  // Only a successful last write leads to Commit, the step that decides between the outcomes.
  return written ? out.file.Commit() : ce::ReplacingFile::NotReplaced;
}

}  // namespace qv
