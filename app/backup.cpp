// Backup and restore of the thirteen record stores (see backup.h for the file's form).
#include "app/backup.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "core/utf8.h"
#include "store/catalogue.h"

namespace qv {

// The file holds the sections in its own order, not in the catalogue's order of creation.
const std::vector<BackupSection>& BackupSectionOrder() {
  static const std::vector<BackupSection> sections = [] {
    const wchar_t* const stores[] = {AccountsStore, ContactsStore, LeadsStore,       OpportunityStore, QuotesStore,
                                     OrdersStore,   ProductsStore, CasesStore,       TasksStore,       AppointmentStore,
                                     TeamsStore,    MembersStore,  IndCatStore};
    std::vector<BackupSection> list;
    for (const wchar_t* store : stores) {
      const StoreInfo* info = FindStoreInfo(store);
      list.push_back({info->backupSection, info->name, info->propertyCount});
    }
    return list;
  }();
  return sections;
}

namespace {

constexpr std::string_view kEndLine = "End";
constexpr std::string_view kEmptyField = "**1";
constexpr std::string_view kTerminator = "~^";
constexpr char kMark = '^';     // before a field written with escapes
constexpr char kEscape = '\\';  // inside a marked field

// --- Writing ------------------------------------------------------------------------------

// True when the value cannot be written as it is: it would read back differently.
bool NeedsMark(std::wstring_view value) {
  if (value == L"**1") return true;
  for (wchar_t c : value) {
    if (c == L'\n' || c == L'\r' || c == L'~' || c == L'^') return true;
  }
  return false;
}

void AppendField(std::string& out, std::wstring_view value) {
  if (value.empty()) {
    out += kEmptyField;
  } else if (!NeedsMark(value)) {
    for (wchar_t c : value) AppendUtf8(out, c);
  } else {
    out += kMark;
    for (wchar_t c : value) {
      switch (c) {
        case L'\\': out += "\\\\"; break;
        case L'\n': out += "\\n"; break;
        case L'\r': out += "\\r"; break;
        case L'~': out += "\\~"; break;
        case L'^': out += "\\^"; break;
        default: AppendUtf8(out, c);
      }
    }
  }
  out += kTerminator;
}

// One record line of exactly `fields` fields; properties the record lacks are written empty.
void AppendRecordLine(std::string& out, const RecordValues& values, int fields) {
  for (size_t n = 0; n < static_cast<size_t>(fields); ++n) {
    AppendField(out, n < values.size() ? std::wstring_view(values[n]) : std::wstring_view());
  }
  out += '\n';
}

// Produces the backup text piece by piece: whenever enough has gathered in `text`, and at
// the end, `drain` takes it and empties `text`. False as soon as `drain` fails.
bool ProduceBackup(const std::function<bool(std::string& text)>& drain) {
  constexpr size_t kChunk = 1 << 20;
  std::string text;
  bool drained = true;
  for (const BackupSection& section : BackupSectionOrder()) {
    text += Utf8FromWide(section.header);
    text += '\n';
    StorePass(section.store, [&](ObjectId, RecordValues& values) {
      AppendRecordLine(text, values, section.fields);
      if (text.size() >= kChunk) drained = drain(text);
      return drained ? PassAction::Keep : PassAction::Stop;
    });
    if (!drained) return false;
  }
  text += kEndLine;
  text += '\n';
  return drain(text);
}

// --- Files --------------------------------------------------------------------------------

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// --- Reading ------------------------------------------------------------------------------

// Takes the next line off `rest`, without its "\n" or "\r\n"; false at the end of the text.
bool NextLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  size_t end = rest.find('\n');
  line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

// The field terminator must follow at `at`; takes the field and its terminator off `line`.
bool TakeTerminatedField(std::string_view& line, size_t at) {
  if (line.substr(at, kTerminator.size()) != kTerminator) return false;
  line.remove_prefix(at + kTerminator.size());
  return true;
}

// A marked field: "^", the value with its escapes, "~^".
bool ParseMarkedField(std::string_view& line, std::wstring& value) {
  size_t start = 1;
  size_t i = 1;
  for (; i < line.size() && line[i] != '~'; ++i) {
    if (line[i] == kMark) return false;
    if (line[i] != kEscape) continue;
    if (!AppendWideFromUtf8(value, line.substr(start, i - start)) || i + 1 >= line.size()) return false;
    switch (line[++i]) {
      case kEscape: value += L'\\'; break;
      case 'n': value += L'\n'; break;
      case 'r': value += L'\r'; break;
      case '~': value += L'~'; break;
      case '^': value += L'^'; break;
      default: return false;
    }
    start = i + 1;
  }
  return AppendWideFromUtf8(value, line.substr(start, i - start)) && TakeTerminatedField(line, i);
}

// The next field of a record line into `value`, taking it off `line`; false when the line
// does not go on with a well-formed field.
bool ParseField(std::string_view& line, std::wstring& value) {
  value.clear();
  if (!line.empty() && line.front() == kMark) return ParseMarkedField(line, value);
  size_t end = line.find('~');
  if (end == 0 || end == std::string_view::npos) return false;
  std::string_view raw = line.substr(0, end);
  if (raw.find(kMark) != std::string_view::npos || !TakeTerminatedField(line, end)) return false;
  return raw == kEmptyField || AppendWideFromUtf8(value, raw);
}

// A record line of exactly `fields` fields and nothing after the last terminator.
bool ParseRecordLine(std::string_view line, int fields, RecordValues& values) {
  values.resize(static_cast<size_t>(fields));
  for (std::wstring& value : values) {
    if (!ParseField(line, value)) return false;
  }
  return line.empty();
}

// After the end line only empty lines may follow.
bool OnlyEmptyLines(std::string_view rest) {
  std::string_view line;
  while (NextLine(rest, line)) {
    if (!line.empty()) return false;
  }
  return true;
}

}  // namespace

std::string BackupText() {
  std::string all;
  ProduceBackup([&](std::string& text) {
    all += text;
    text.clear();
    return true;
  });
  return all;
}

bool WriteBackupFile(const std::wstring& path) {
  File file(std::fopen(Utf8FromWide(path).c_str(), "wb"));
  if (!file) return false;
  bool written = ProduceBackup([&](std::string& text) {
    bool ok = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    text.clear();
    return ok;
  });
  return std::fclose(file.release()) == 0 && written;
}

bool ParseBackupText(std::string_view text, BackupContents& contents) {
  const std::vector<BackupSection>& sections = BackupSectionOrder();
  std::vector<std::string> headers;
  for (const BackupSection& section : sections) headers.push_back(Utf8FromWide(section.header));
  headers.emplace_back(kEndLine);

  contents.assign(sections.size(), {});
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string_view line;
  if (!NextLine(text, line) || line != headers[0]) return false;
  size_t s = 0;
  while (NextLine(text, line)) {
    if (line == headers[s + 1]) {
      if (++s == sections.size()) return OnlyEmptyLines(text);
      continue;
    }
    RecordValues values;
    if (!ParseRecordLine(line, sections[s].fields, values)) return false;
    contents[s].push_back(std::move(values));
  }
  return false;  // cut short: the end line never came
}

bool ReadBackupFile(const std::wstring& path, BackupContents& contents) {
  File file(std::fopen(Utf8FromWide(path).c_str(), "rb"));
  if (!file) return false;
  std::string text;
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, got);
  if (std::ferror(file.get())) return false;
  return ParseBackupText(text, contents);
}

bool ReplaceBackedUpStores(const BackupContents& contents) {
  const std::vector<BackupSection>& sections = BackupSectionOrder();
  if (contents.size() != sections.size()) return false;
  StoreTransaction transaction;
  for (size_t s = 0; s < sections.size(); ++s) {
    CreateStore(sections[s].store);
    if (!EmptyStore(sections[s].store)) return false;
    StoreHandle store = OpenStore(sections[s].store);
    if (store == nullptr) return false;
    bool written = true;
    for (const RecordValues& values : contents[s]) {
      if (!(written = WriteNewRecord(store, values))) break;
    }
    CloseStore(store);
    if (!written) return false;
  }
  return transaction.Commit();
}

RestoreOutcome RestoreBackupFile(const std::wstring& path) {
  BackupContents contents;
  if (!ReadBackupFile(path, contents)) return RestoreOutcome::NotABackup;
  return ReplaceBackedUpStores(contents) ? RestoreOutcome::Restored : RestoreOutcome::StoresFailed;
}

}  // namespace qv
