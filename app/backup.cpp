// Backup and restore of the thirteen record stores (see backup.h for the file's form).
#include "app/backup.h"

#include <functional>

#include "core/utf8.h"
#include "platform/objectstore.h"
#include "platform/reading_file.h"
#include "platform/replacing_file.h"
#include "store/catalogue.h"
#include "store/store.h"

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
    AppendUtf8(out, value);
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
// the end, `drain` takes it and empties `text`; FileNotWritten as soon as `drain` fails.
BackupOutcome ProduceBackup(const std::function<bool(std::string& text)>& drain) {
  constexpr size_t kChunk = 1 << 20;
  std::string text;
  bool drained = true;
  for (const BackupSection& section : BackupSectionOrder()) {
    text += Utf8FromWide(section.header);
    text += '\n';
    bool read = StorePass(section.store, [&](ObjectId, RecordValues& values) {
      AppendRecordLine(text, values, section.fields);
      if (text.size() >= kChunk) drained = drain(text);
      return drained ? PassAction::Keep : PassAction::Stop;
    });
    if (!drained) return BackupOutcome::FileNotWritten;
    if (!read) return BackupOutcome::StoresUnread;
  }
  text += kEndLine;
  text += '\n';
  return drain(text) ? BackupOutcome::Written : BackupOutcome::FileNotWritten;
}

// --- Reading ------------------------------------------------------------------------------

// The header lines of the sections in file order, then the end line, in UTF-8.
const std::vector<std::string>& HeaderLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> list;
    for (const BackupSection& section : BackupSectionOrder()) list.push_back(Utf8FromWide(section.header));
    list.emplace_back(kEndLine);
    return list;
  }();
  return lines;
}

// A line without the "\r" of a "\r\n" line end.
std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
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

// A record line of exactly `fields` fields, none longer than a record may hold, and nothing
// after the last terminator.
bool ParseRecordLine(std::string_view line, int fields, RecordValues& values) {
  values.resize(static_cast<size_t>(fields));
  for (std::wstring& value : values) {
    if (!ParseField(line, value) || value.size() > ce::kLongestProperty) return false;
  }
  return line.empty();
}

// Where the reader puts what it has checked: the start of each section, then each record of
// it. Either returns false when it could not take what it was given.
struct BackupSink {
  std::function<bool(size_t section)> beginSection;
  std::function<bool(const RecordValues& values)> record;
};

// Checks a backup text as it arrives, in pieces of any size, one line at a time. A section's
// start and each record go to the sink as soon as their line has passed, before any later line
// is seen; so a text that fails a check further on has already handed over part of its records.
class BackupReader {
 public:
  explicit BackupReader(const BackupSink& sink) : sink_(sink) {}
  // Takes the next piece of the text. False as soon as a line fails a check or the sink fails;
  // nothing more may be fed then.
  bool Feed(std::string_view piece) {
    for (size_t end; (end = piece.find('\n')) != std::string_view::npos; piece.remove_prefix(end + 1)) {
      std::string_view line = piece.substr(0, end);
      if (!carried_.empty()) line = carried_.append(line);
      line = WithoutCarriageReturn(line);
      if (line.size() > LongestLine() || !TakeLine(line)) return false;
      carried_.clear();
    }
    if (carried_.size() + piece.size() > LongestLine() + 1) return false;  // its "\r" may be there
    carried_ += piece;
    return true;
  }
  // Ends the text: true when all of it passed, its last line (which needs no line end) and the
  // end line included.
  bool Finish() {
    return (carried_.empty() || TakeLine(WithoutCarriageReturn(carried_))) && section_ == BackupSectionOrder().size();
  }

 private:
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  // The most bytes the next line may take, its line end aside: the first line is the first
  // header, after a byte-order mark; any other is bounded as a record line.
  size_t LongestLine() const {
    return started_ ? kLongestBackupLine : kByteOrderMark.size() + HeaderLines()[0].size();
  }

  // One line, without its line end.
  bool TakeLine(std::string_view line) {
    const std::vector<std::string>& headers = HeaderLines();
    if (!started_) {
      started_ = true;
      if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
      return line == headers[0] && sink_.beginSection(0);
    }
    if (section_ == BackupSectionOrder().size()) return line.empty();  // only empty lines after the end line
    if (line == headers[section_ + 1]) return ++section_ == BackupSectionOrder().size() || sink_.beginSection(section_);
    return ParseRecordLine(line, BackupSectionOrder()[section_].fields, values_) && sink_.record(values_);
  }

  const BackupSink& sink_;
  bool started_ = false;
  size_t section_ = 0;    // the section whose records come now; past the last after the end line
  std::string carried_;   // the start of a line that goes on in the next piece
  RecordValues values_;   // the record just read; its strings are reused line after line
};

// Feeds the whole file to the reader. False when the file cannot be read to its end or the
// reader refuses it.
bool ReadBackupFile(ce::ReadingFile& file, BackupReader& reader) {
  constexpr size_t kPiece = 1 << 20;
  std::vector<char> piece(kPiece);
  long got;
  while ((got = file.Read(piece.data(), piece.size())) > 0) {
    if (!reader.Feed(std::string_view(piece.data(), static_cast<size_t>(got)))) return false;
  }
  return got == 0 && reader.Finish();
}

}  // namespace

bool BackupText(std::string& text) {
  text.clear();
  BackupOutcome outcome = ProduceBackup([&](std::string& piece) {
    text += piece;
    piece.clear();
    return true;
  });
  return outcome == BackupOutcome::Written;
}

BackupOutcome WriteBackupFile(const std::wstring& path) {
  ce::ReplacingFile file;
  if (!file.Open(Utf8FromWide(path))) return BackupOutcome::FileNotWritten;
  if (ReplacesStoreFile(file)) return BackupOutcome::RecordsFile;
  BackupOutcome outcome = ProduceBackup([&](std::string& text) {
    bool written = file.Write(text);
    text.clear();
    return written;
  });
  if (outcome != BackupOutcome::Written) return outcome;  // the temporary file goes with `file`
  switch (file.Commit()) {
    case ce::ReplacingFile::Replaced: return BackupOutcome::Written;
    case ce::ReplacingFile::ReplacedUnflushed: return BackupOutcome::WrittenUnconfirmed;
    case ce::ReplacingFile::NotReplaced: break;
  }
  return BackupOutcome::FileNotWritten;
}

bool ParseBackupText(std::string_view text, BackupContents& contents) {
  contents.assign(BackupSectionOrder().size(), {});
  size_t section = 0;
  BackupSink sink{[&](size_t s) {
                    section = s;
                    return true;
                  },
                  [&](const RecordValues& values) {
                    contents[section].push_back(values);
                    return true;
                  }};
  BackupReader reader(sink);
  return reader.Feed(text) && reader.Finish();
}

namespace {

// Carries every store that the backup does not hold into the new file, read whole. A colour
// scheme that cannot be read is left out, so the next start makes it anew with the factory
// colours, as a first start does; any other (the master password) must come whole.
bool CarryStoresNotBackedUp(StoreFileRebuild& rebuild) {
  for (const StoreInfo& info : StoreCatalogue) {
    if (info.backupSection != nullptr) continue;
    if (!rebuild.CarryStore(info.name) && std::wstring_view(info.name) != ColorStore) return false;
  }
  return true;
}

}  // namespace

RestoreOutcome RestoreBackupFile(const std::wstring& path) {
  ce::ReadingFile file;
  if (!file.Open(Utf8FromWide(path))) return RestoreOutcome::NotABackup;
  const std::vector<BackupSection>& sections = BackupSectionOrder();
  StoreFileRebuild rebuild;
  bool stored = rebuild.Begun();  // every store write so far succeeded
  BackupSink sink{[&](size_t s) { return stored = rebuild.StartStore(sections[s].store); },
                  [&](const RecordValues& values) { return stored = rebuild.AddRecord(values); }};
  BackupReader reader(sink);
  bool read = stored && ReadBackupFile(file, reader);
  if (!stored) return RestoreOutcome::StoresFailed;
  if (!read) return RestoreOutcome::NotABackup;
  if (!CarryStoresNotBackedUp(rebuild)) return RestoreOutcome::StoresFailed;
  return rebuild.Commit() ? RestoreOutcome::Restored : RestoreOutcome::StoresFailed;
}

}  // namespace qv
