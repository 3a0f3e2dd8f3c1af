// The backup reader under a few thousand damaged files, made from one varied backup by a fixed
// sequence of mutations: bytes changed, files cut, lines duplicated, dropped or swapped, long
// lines, invalid UTF-8 and NUL bytes inserted. A file the restore refuses changes no store; a
// file it accepts is in the stores exactly as the reader read it, and a backup made then reads
// back the same records (and, where the file was in the form the backup writes, the same bytes).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/backup.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/store/device_folder_fixture.h"

namespace {

namespace fs = std::filesystem;
using Records = std::vector<qv::RecordValues>;
using Snapshot = qv::testing::StoreSnapshot;
using qv::testing::EveryStore;

constexpr int kMutations = 3000;
constexpr std::uint32_t kSeed = 20240611;

// Values that take every form a field can have in the file: plain, empty, marked with each
// escape, backslashes left as they are, several planes of UTF-8.
const std::vector<std::wstring>& Values() {
  static const std::vector<std::wstring> values = {
      L"", L"**1", L"North", L"Caf\u00e9 Rouge", L"12 Long Road\nSpringfield", L"a~b", L"^caret",
      L"C:\\new\\docs", L"tab\there", L"\u65e5\u672c \U0001F600", L"\r\n", L"back\\slash~", L"7",
      L"  spaced  ", L"*", L"Unfiled"};
  return values;
}

// Stores holding two to four records a section, each field one of Values().
void FillVariedStores() {
  qv::CreateWinMainStores();
  qv::CreateStore(qv::ColorStore);
  qv::EmptyStore(qv::IndCatStore);
  const auto& values = Values();
  int k = 0;
  for (const auto& section : qv::BackupSectionOrder()) {
    qv::StoreHandle store = qv::OpenStore(section.store);
    for (int r = 0; r < 2 + k % 3; ++r, ++k) {
      qv::RecordValues record;
      for (int n = 0; n < section.fields; ++n) record.push_back(values[(k * 7 + n * 3) % values.size()]);
      ASSERT_TRUE(qv::WriteNewRecord(store, record));
    }
    qv::CloseStore(store);
  }
  qv::StoreHandle password = qv::OpenStore(qv::PasswordStore);
  ASSERT_TRUE(qv::WriteNewRecord(password, {L"MasterPassword", L"sealed", L"QVM", L""}));
  qv::CloseStore(password);
}

// One damaged file: its bytes, whether a backup of its records would give the same bytes should
// it be accepted, and whether it must be refused whatever else happens.
struct Mutant {
  std::string text;
  bool canonical = true;
  bool mustRefuse = false;
};

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  Mutant Make(const std::string& base) {
    Mutant m{base};
    Apply(m);
    if (Pick(4) == 0) {  // now and then a second mutation on top of the first
      Apply(m);
      m.mustRefuse = false;  // the second may have dropped what made the first one bad
    }
    return m;
  }

 private:
  size_t Pick(size_t n) { return n == 0 ? 0 : random_() % n; }

  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(at, end - at));
      at = end;
    }
    return lines;
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line;
    return text;
  }

  void Apply(Mutant& m) {
    static const std::string kBytes[] = {"~", "^", "\\", "\n", "\r", "*", "1", std::string(1, '\0'),
                                         "\x80", "\xC3", "\xED", "\xF4", "\xFF", "a", " "};
    static const std::string kInvalid[] = {"\xED\xA0\x80", "\xED\xBF\xBF", "\xC0\xAF", "\xE0\x80\xAF",
                                           "\xF4\x90\x80\x80", "\x80", "\xE2\x82", "\xFF", "\xC3"};
    std::string& text = m.text;
    std::vector<std::string> lines = Lines(text);
    switch (Pick(9)) {
      case 0:  // one byte becomes another
        if (!text.empty()) text.replace(Pick(text.size()), 1, kBytes[Pick(std::size(kBytes))]);
        m.canonical = false;
        break;
      case 1: {  // cut short: before the end line is whole it must be refused
        size_t cut = Pick(text.size());
        if (text.ends_with("\nEnd\n") && cut < text.size() - 1) m.mustRefuse = true;
        text.resize(cut);
        m.canonical = false;
        break;
      }
      case 2:  // a line twice
        if (!lines.empty()) {
          size_t i = Pick(lines.size());
          lines.insert(lines.begin() + static_cast<long>(i), lines[i]);
          text = Join(lines);
        }
        break;
      case 3:  // a line dropped
        if (!lines.empty()) {
          lines.erase(lines.begin() + static_cast<long>(Pick(lines.size())));
          text = Join(lines);
        }
        break;
      case 4:  // two lines swapped
        if (lines.size() > 1) {
          std::swap(lines[Pick(lines.size())], lines[Pick(lines.size())]);
          text = Join(lines);
        }
        break;
      case 5:  // a long line: a long plain run before a line's first field
        if (!lines.empty()) {
          std::string run = Pick(2) ? std::string(200'000, 'x') : [] {
            std::string r;
            for (int i = 0; i < 40'000; ++i) r += "\xC3\xA9\xE2\x82\xAC";
            return r;
          }();
          lines[Pick(lines.size())].insert(0, run);
          text = Join(lines);
        }
        break;
      case 6: {  // invalid UTF-8 inside a line: refused wherever it lands
        size_t i = Pick(lines.size());
        if (lines.empty() || lines[i].size() < 2) break;
        lines[i].insert(Pick(lines[i].size() - 1), kInvalid[Pick(std::size(kInvalid))]);
        text = Join(lines);
        m.mustRefuse = true;
        break;
      }
      case 7:  // a NUL byte anywhere
        text.insert(Pick(text.size() + 1), 1, '\0');
        m.canonical = false;
        break;
      case 8:  // the forms a reader also accepts: a byte-order mark, "\r\n", empty lines at the end
        text = "\xEF\xBB\xBF" + text;
        for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.insert(at, 1, '\r');
        text += "\r\n\n";
        m.canonical = false;
        break;
    }
  }

  std::mt19937 random_;
};

// The device folder is in memory where the system has a memory file system: each accepted file
// is a committed restore, and flushing each one to a disk would make the test wait on the disk,
// not on the code it tests.
class BackupFuzz : public qv::testing::DeviceFolderTest {
 protected:
  fs::path FolderBase() const override {
    return fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : DeviceFolderTest::FolderBase();
  }
};

TEST_F(BackupFuzz, RefusedFilesChangeNothingAcceptedOnesRoundTrip) {
  FillVariedStores();
  std::string base;
  ASSERT_TRUE(qv::BackupText(base));
  const fs::path path = root_ / "mutant.qvm";
  Mutator mutator(kSeed);
  Snapshot current = EveryStore();
  int accepted = 0;
  for (int i = 0; i < kMutations && !HasFailure(); ++i) {
    SCOPED_TRACE("mutation " + std::to_string(i));
    const Mutant m = mutator.Make(base);
    qv::testing::WriteFileBytes(path, m.text);
    const qv::RestoreOutcome outcome = qv::RestoreBackupFile(path.wstring());
    qv::BackupContents contents;
    const bool read = qv::ParseBackupText(m.text, contents);
    if (m.mustRefuse) {
      EXPECT_FALSE(read);
    }
    if (!read) {
      EXPECT_EQ(outcome, qv::RestoreOutcome::NotABackup);
      EXPECT_EQ(EveryStore(), current);
      continue;
    }
    ++accepted;
    ASSERT_EQ(outcome, qv::RestoreOutcome::Restored);
    Snapshot now = EveryStore();
    const auto& sections = qv::BackupSectionOrder();
    for (size_t s = 0; s < sections.size(); ++s) EXPECT_EQ(now[sections[s].store], contents[s]) << s;
    EXPECT_EQ(now[qv::PasswordStore], current[qv::PasswordStore]);
    EXPECT_EQ(now[qv::ColorStore], current[qv::ColorStore]);
    std::string again;
    ASSERT_TRUE(qv::BackupText(again));
    qv::BackupContents reread;
    ASSERT_TRUE(qv::ParseBackupText(again, reread));
    EXPECT_EQ(reread, contents);
    if (m.canonical) {
      EXPECT_EQ(again, m.text);
    }
    current = std::move(now);
  }
  // The mutations must reach both outcomes often enough to mean something.
  EXPECT_GT(accepted, kMutations / 10);
  EXPECT_LT(accepted, kMutations * 9 / 10);
}

}  // namespace
