// System services: file times, starting device programs (mapped onto this desktop without a
// shell), playing device sounds, and wsprintfW. What was started and played is recorded, so that
// tests can read it; under the test driver nothing is actually heard, and nothing started unless
// the test asks for it. A program that cannot be started (not found, not runnable) is a failure;
// nothing is started once the program ends on request, or once its display is gone.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cwchar>

#include "core/date_text.h"
#include "core/name_compare.h"
#include "platform/core.h"
#include "platform/desktop.h"
#include "platform/device_folder.h"

namespace ce::detail {

std::vector<StartedProgramRecord>& StartedPrograms() {
  static std::vector<StartedProgramRecord> started;
  return started;
}

std::vector<PlayedSoundRecord>& PlayedSounds() {
  static std::vector<PlayedSoundRecord> played;
  return played;
}

namespace {

bool programsStartUnderTest = false;
QString selfUnderTest;  // the program itself, as a test names it

constexpr std::int64_t kTicksPerMs = 10'000;  // file times count 100 ns
// Milliseconds from 1601-01-01 (where file times begin) to 1970-01-01.
constexpr std::int64_t kFileTimeEpochMs = 11'644'473'600'000LL;

// The device path as a lower-case file name: "\Windows\IExplore.exe" -> "iexplore.exe".
std::wstring DeviceFileName(std::wstring_view path) {
  size_t slash = path.find_last_of(L"\\/");
  std::wstring name(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
  for (auto& c : name) c = qv::FoldNameChar(c);
  return name;
}

std::wstring Unquoted(std::wstring text) {
  if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') return text.substr(1, text.size() - 2);
  return text;
}

// What runs here for a device program, or nothing.
QStringList ProgramFor(LPCWSTR application, LPCWSTR commandLine) {
  std::wstring name = DeviceFileName(application ? application : L"");
  std::wstring argument = Unquoted(commandLine ? commandLine : L"");
  if (name == L"iexplore.exe" || name == L"pword.exe") {
    if (argument.empty()) return {};
    return {QStringLiteral("xdg-open"), ToQ(argument)};  // the path is one argument, as given
  }
  // The program itself: a path whose file name is our executable's name.
  QString self = selfUnderTest.isEmpty() ? QCoreApplication::applicationFilePath() : selfUnderTest;
  QString selfName = QFileInfo(self).completeBaseName().toLower();
  QString asked = ToQ(name);
  if (asked.endsWith(QStringLiteral(".exe"))) asked.chop(4);
  if (!selfName.isEmpty() && asked == selfName) return {self};
  return {};
}

// The device's "\windows" folder is ours: its files are made here.
QString DeviceSoundFile(std::wstring_view devicePath) {
  if (DeviceFileName(devicePath) != L"alarm2.wav") return {};
  QString dir = QString::fromStdString((DeviceFolder() / "windows").string());
  QString file = dir + QStringLiteral("/alarm2.wav");
  if (!QFileInfo::exists(file)) {
    QDir().mkpath(dir);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(AlarmSound()) < 0) return {};
  }
  return file;
}

// wsprintfW's output, at most 1024 characters.
class Formatter {
 public:
  explicit Formatter(LPWSTR buffer) : buffer_(buffer) {}
  void Put(wchar_t c) {
    if (count_ < 1024) buffer_[count_++] = c;
  }
  void Field(std::wstring_view text, int width, bool left, wchar_t pad) {
    int fill = std::max(0, width - static_cast<int>(text.size()));
    if (!left)
      for (int i = 0; i < fill; ++i) Put(pad);
    for (wchar_t c : text) Put(c);
    if (left)
      for (int i = 0; i < fill; ++i) Put(L' ');
  }
  int Finish() {
    buffer_[std::min(count_, 1024)] = L'\0';
    return count_;
  }

 private:
  LPWSTR buffer_;
  int count_ = 0;
};

std::wstring Digits(unsigned long long value, unsigned base, bool upper) {
  const wchar_t* digits = upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
  std::wstring out;
  do {
    out.insert(out.begin(), digits[value % base]);
    value /= base;
  } while (value);
  return out;
}

}  // namespace

void StartProgramsUnderTest(bool start, const QString& self) {
  programsStartUnderTest = start;
  selfUnderTest = self;
}

}  // namespace ce::detail

namespace ce {
using namespace detail;

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* fileTime) {
  if (!time || !fileTime) return FALSE;
  const SYSTEMTIME& t = *time;
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 ||
      t.wDay > qv::DaysInMonth(t.wYear, t.wMonth) || t.wHour > 23 || t.wMinute > 59 ||
      t.wSecond > 59 || t.wMilliseconds > 999)
    return FALSE;
  std::int64_t ms = CivilToMs(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond,
                              t.wMilliseconds) + kFileTimeEpochMs;
  auto ticks = static_cast<std::uint64_t>(ms) * kTicksPerMs;
  fileTime->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  fileTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* time) {
  if (!fileTime || !time) return FALSE;
  std::uint64_t ticks = (static_cast<std::uint64_t>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
  if (ticks > 0x7FFFFFFFFFFFFFFFull) return FALSE;
  *time = MsToSystemTime(static_cast<std::int64_t>(ticks / kTicksPerMs) - kFileTimeEpochMs);
  return TRUE;
}

LONG CompareFileTime(const FILETIME* a, const FILETIME* b) {
  if (!a || !b) return 0;
  auto value = [](const FILETIME* f) {
    return (static_cast<std::uint64_t>(f->dwHighDateTime) << 32) | f->dwLowDateTime;
  };
  std::uint64_t x = value(a), y = value(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR, STARTUPINFOW*,
                    PROCESS_INFORMATION* processInfo) {
  if (processInfo) *processInfo = PROCESS_INFORMATION{};
  EndIfDisplayGone();  // nothing starts on a display that is gone: the program ends there
  if (ProgramEnding()) return FALSE;  // once an end is asked for, nothing more is started
  QStringList program = ProgramFor(application, commandLine);
  StartedProgramRecord record{application ? application : L"", commandLine ? commandLine : L"", {}};
  for (const QString& part : program) record.argv.push_back(part.toStdString());
  StartedPrograms().push_back(record);
  if (program.isEmpty()) return FALSE;
  if (CurrentTestHost() && !programsStartUnderTest) return TRUE;  // tests read the record
  QString executable = program.takeFirst();
  qint64 pid = 0;
  if (!QProcess::startDetached(executable, program, QString(), &pid)) return FALSE;
  StartedPrograms().back().processId = pid;
  if (processInfo) processInfo->dwProcessId = static_cast<DWORD>(pid);
  return TRUE;
}

BOOL PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags) {
  EndIfDisplayGone();  // the sound's player is a program too: none starts on a display that is gone
  PlayedSounds().push_back({sound ? sound : L"", flags});
  if (!sound || CurrentTestHost()) return sound ? TRUE : FALSE;
  QString file = DeviceSoundFile(sound);
  if (file.isEmpty()) return FALSE;
  // Played by the desktop's sound player, where there is one; the program does not wait.
  for (const char* player : {"pw-play", "paplay", "aplay"}) {
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(player));
    if (!path.isEmpty()) {
      QStringList args;
      if (QLatin1String(player) == QLatin1String("aplay")) args << QStringLiteral("-q");
      args << file;
      return QProcess::startDetached(path, args) ? TRUE : FALSE;
    }
  }
  return FALSE;
}

int wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args) {
  if (!buffer) return 0;
  Formatter out(buffer);
  for (LPCWSTR p = format ? format : L""; *p; ++p) {
    if (*p != L'%') {
      out.Put(*p);
      continue;
    }
    ++p;
    bool left = false;
    wchar_t pad = L' ';
    for (; *p == L'-' || *p == L'0'; ++p) {
      if (*p == L'-') left = true;
      else pad = L'0';
    }
    if (left) pad = L' ';
    int width = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p) width = width * 10 + (*p - L'0');
    bool longSize = false;
    for (; *p == L'l' || *p == L'h'; ++p) longSize = longSize || *p == L'l';
    switch (*p) {
      case L'd':
      case L'i': {
        long long v = longSize ? va_arg(args, long) : va_arg(args, int);
        std::wstring digits = Digits(static_cast<unsigned long long>(v < 0 ? -v : v), 10, false);
        if (v < 0) {
          if (pad == L'0') {
            out.Put(L'-');
            out.Field(digits, width - 1, left, pad);
          } else {
            out.Field(L"-" + digits, width, left, pad);
          }
        } else {
          out.Field(digits, width, left, pad);
        }
        break;
      }
      case L'u':
        out.Field(Digits(longSize ? va_arg(args, unsigned long) : va_arg(args, unsigned), 10, false), width, left, pad);
        break;
      case L'x':
      case L'X':
        out.Field(Digits(longSize ? va_arg(args, unsigned long) : va_arg(args, unsigned), 16, *p == L'X'), width,
                  left, pad);
        break;
      case L'c':
        out.Field(std::wstring(1, static_cast<wchar_t>(va_arg(args, int))), width, left, L' ');
        break;
      case L's': {
        LPCWSTR s = va_arg(args, LPCWSTR);
        out.Field(s ? s : L"(null)", width, left, L' ');
        break;
      }
      case L'%':
        out.Put(L'%');
        break;
      case L'\0':
        return out.Finish();
      default:
        out.Put(*p);
        break;
    }
  }
  return out.Finish();
}

int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  int n = wvsprintfW(buffer, format, args);
  va_end(args);
  return n;
}

}  // namespace ce
