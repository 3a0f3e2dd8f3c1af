// Records files as users have them, checked in under tests/startup/files: counted.db, in
// today's shape (every store keeps its count and last number, and the two triggers keep them),
// and uncounted.db, in the shape of a file made before the stores kept their count. Every other
// test makes its file with the build under test, so a statement of the schema reworded, or a
// record encoded otherwise, would pass them all and still refuse or misread every user's file.
// A start of a copy of each file shows the login, takes the password, reaches home and reads
// every record as it was written, and so does the next start of the file that start left; the
// schema of today's file is word for word what today's build writes into a new file.
//
// The files are made by FormatFiles.DISABLED_WriteTheFiles below, from the table of records that
// the tests read back. It never runs on its own; to make the files again:
//
//   export QV_FORMAT_FILES_DIR=$PWD/tests/startup/files QT_QPA_PLATFORM=offscreen
//   build/tests/test_startup --gtest_also_run_disabled_tests --gtest_filter='FormatFiles.DISABLED_*'
//
// Made again, today's file takes the place of the file of an earlier build: do that only where
// the format is meant to change, and keep the earlier file beside it as one more shape to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/utf8.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/file_faults.h"
#include "tests/records_file_sql.h"
#include "tests/seeded_records.h"
#include "tests/startup/program_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using qv::testing::FileBytes;
using qv::testing::QueryText;
using qv::testing::RunSqlOnFile;
using qv::testing::WriteFileBytes;

// ---- what the files hold -----------------------------------------------------------------------

// The master password of both files, and its record as the change screen wrote it (under the
// lowest hash cost, which the stored texts carry, so the login checks it at once): the hash of
// the password and the password sealed under the answer "rex", the question, the answer's hash.
const std::wstring kPassword = L"quorvel7";
const RecordValues kPasswordRecord = {
    L"$argon2id$v=19$m=8,t=1,p=1$GN6Zy+RHS9PTiEy7qsrHqQ$AWfeAR/icbXlz4t6j2ZuIswK+oOIjvvXOP1f7H/G+go "
    L"$qvseal2$1$8192$zUQLOQUm/QRO6g8qrR4IyU4RBwsDohg3LJSR/6uQK1+EnJ1pW/kK+COLBzFUVXi3oGE1SfZuArm73k/"
    L"gmORV6YlRJ0V0oFvCXuLdVZqYdv3zRQQCRXlG/8Ybacg60HyixvP93bYZEY6evDV3PFR2ybKo/Lz56tLhm7KV1Ow13UNe7Zok0"
    L"qwu4dXqYBSR+2FKil7blOTmzeGeN/niQYpBUtbsBbKhMkZ9Acjy+tA3F657TLKXY/5bJn4thEAeOYcgkTqmUGKHa/m93E9fOpI"
    L"7FQ04btCrEID58RgloSaj83JvXmH6WjwJeDuZP3UtDW3xXzLz8iHWtnlVdWzyEZ20YFTw+jhaUAcng3NM1wZewNopzBxvUCV7p"
    L"/RgZ0NuH6Pn0GiyukPAHz2YyMAYIFlapBeYZ+gjtE+/",
    L"name of your pet",
    L"$argon2id$v=19$m=8,t=1,p=1$ujnSeibqR0Sj0/tU4hnNRw$Z03Z9UoMIA6l/bStcouRkDf4Fb8yGkkCEFEjrGlTBBs",
    L"MasterPassword"};

// The first property of a record that the generator writes and then deletes, so that the file
// holds a store whose numbers have a gap, and one whose last number lies past its last record.
const std::wstring kDeleted = L"(written, then deleted)";

// A record of `count` properties, "" but for the given ones (property number, text).
RecordValues Props(std::size_t count, std::initializer_list<std::pair<std::size_t, std::wstring>> given) {
  RecordValues values(count);
  for (const auto& [number, text] : given) values.at(number - 1) = text;
  return values;
}

RecordValues Deleted(std::size_t count) { return Props(count, {{1, kDeleted}}); }

// A property stored one byte a character (every character below U+0100) and one stored four
// bytes a character, each long enough that its length takes two bytes. The records hold short
// ones of both kinds too, with characters above U+FFFF among them.
const std::wstring kLongNarrow = L"Notes: " + std::wstring(150, L'é');
const std::wstring kLongWide = L"Notes: " + std::wstring(100, L'東');

// What the first start writes, as today's build wrote it into the files. Held here rather than
// taken from the catalogue and the colour scheme, so that a later change of what a first start
// writes does not read as a change of the files.
std::vector<RecordValues> FirstStartIndustriesAndCategories() {
  const wchar_t* const industries[] = {
      L"Apparel", L"Banking", L"Biotechnology", L"Chemicals", L"Communications", L"Construction",
      L"Consulting", L"Education", L"Electronics", L"Energy", L"Engineering", L"Entertainment",
      L"Environmental", L"Finance", L"Government", L"Healthcare", L"Hospitality", L"Insurance",
      L"Machinery", L"Manufacturing", L"Media", L"Not For Profit", L"Recreation", L"Retail",
      L"Shipping", L"Technology", L"Telecommunications", L"Transportation", L"Utilities", L"Other"};
  const wchar_t* const categories[] = {
      L"Antique", L"Accessories", L"Appliances", L"Artwork", L"Athletic Equipment", L"Bath", L"Books",
      L"China/Crystal", L"Clothing", L"Collectibles", L"Computer Equipment", L"Cutlery/Utensils",
      L"Decorations", L"Documents", L"Electronics", L"Emergency Supplies", L"Floor Coverings", L"Food",
      L"Furnishings", L"Furniture", L"Games", L"Garage and Yard", L"Garden Tools", L"Hand Tools",
      L"Hardware", L"Hobbies & Crafts", L"Jewelry", L"Kitchen Equipment", L"Lawn care", L"Lighting",
      L"Linens", L"Medical", L"Miscellaneous", L"Music", L"Musical Instuments", L"Office Equipment",
      L"Outdoor Equipment", L"Power Tools", L"Software", L"Sports & Recreational", L"Tools", L"Towels",
      L"Toys", L"Vehicles", L"Videos/DVDs", L"Window Coverings"};
  std::vector<RecordValues> records;
  for (const wchar_t* name : industries) records.push_back({name, L"I"});
  for (const wchar_t* name : categories) records.push_back({name, L"C"});
  return records;
}

// The colour scheme that a first start stores: its mark, then the factory colours.
const RecordValues kFirstStartColors = {
    L"QVM", L"255", L"216", L"192", L"0",   L"0",   L"0",   L"255", L"255", L"255", L"0",   L"0",   L"0",
    L"255", L"255", L"0",   L"0",   L"0",   L"0",   L"255", L"255", L"255", L"0",   L"0",   L"0",   L"159",
    L"222", L"255", L"0",   L"0",   L"0",   L"255", L"255", L"255", L"0",   L"0",   L"0",   L"135", L"255",
    L"135", L"0",   L"0",   L"0",   L"255", L"255", L"255", L"0",   L"0",   L"0"};

// One store of the files and the records written into it, in store order: first what the first
// start wrote, then what the user added (those marked kDeleted were deleted again).
struct StoreContents {
  const wchar_t* store;
  std::vector<RecordValues> written;
};

// Every store of the files, in the order of their ids.
const std::vector<StoreContents>& FileContents() {
  static const std::vector<StoreContents> contents = [] {
    std::vector<RecordValues> indCat = FirstStartIndustriesAndCategories();
    indCat.push_back({L"Café Ünïcode", L"I"});
    indCat.push_back({L"Ünïcode Gifts 🎁", L"C"});
    return std::vector<StoreContents>{
        {ColorStore, {kFirstStartColors}},  // made before the main window, ahead of the others
        {ContactsStore,
         {Props(31, {{1, L"1"}, {2, L"Jane"}, {3, L"Doe"}, {5, L"+1 555 0100"}, {29, L"North"}, {30, L"Jane Doe"}}),
          Props(31, {{1, L"2"}, {2, L"Zoë"}, {3, L"Ünïcode-Müller"}, {5, L"📞 0800"},
                     {20, L"Line one\r\nLine two\ttabbed"}, {29, L"Süd 東"}})}},
        {AccountsStore,
         {Props(26, {{1, L"1"}, {2, L"Acme Supplies"}, {4, L"Retail"}, {7, L"1 High Street, Springfield"},
                     {24, L"North"}, {25, L"Jane Doe"}}),
          Deleted(26),
          Props(26, {{1, L"3"}, {2, L"Café Ünïcode"}, {4, L"Café Ünïcode"}, {7, L"Rue de l'Église 3, Zürich"},
                     {23, kLongNarrow}, {24, L"Süd 東"}}),
          Props(26, {{1, L"4"}, {2, L"北京 Trading 𝄞"}, {4, L"Other"}, {23, kLongWide}, {26, L"😀"}})}},
        {LeadsStore, {}},
        {OpportunityStore, {}},
        {QuotesStore, {}},
        {TeamsStore, {{L"1", L"North"}, {L"2", L"Süd 東"}, Deleted(2)}},
        {CasesStore, {}},
        {TasksStore, {}},
        {AppointmentStore, {}},
        {MembersStore, {{L"1", L"North", L"Jane Doe"}, {L"2", L"Süd 東", L"Zoë Ünïcode-Müller"}}},
        {ProductsStore,
         {Props(19, {{1, L"1"}, {2, L"Widget"}, {4, L"12.50"}, {17, L"North"}, {18, L"Jane Doe"}}),
          Props(19, {{1, L"2"}, {2, L"Gadget 𝄞 (€ 99)"}, {4, L"99.00"}, {17, L"Süd 東"}})}},
        {IndCatStore, indCat},
        {OrdersStore, {}},
        {PasswordStore, {kPasswordRecord}},
    };
  }();
  return contents;
}

// The records a store holds: those written, but for the ones deleted again.
std::vector<RecordValues> Kept(const StoreContents& contents) {
  std::vector<RecordValues> kept;
  for (const RecordValues& record : contents.written)
    if (record.empty() || record[0] != kDeleted) kept.push_back(record);
  return kept;
}

// ---- the files ---------------------------------------------------------------------------------

struct FormatFile {
  const char* name;
  bool counted;  // today's shape; else the shape of a file made before the stores kept a count
};
const FormatFile kFiles[] = {{"counted.db", true}, {"uncounted.db", false}};

fs::path CheckedInFile(const FormatFile& file) {
  return fs::path(QV_SOURCE_DIR) / "tests" / "startup" / "files" / file.name;
}

// The tables a build made before the stores kept their count and last number, word for word as
// it ran them, so that a file made by them holds the schema text that such a build left. Kept
// apart from the start's own copy on purpose: these words are history, fixed by the files that
// such builds left, whatever the start comes to accept.
constexpr const char* kUncountedStoreTables =
    "CREATE TABLE IF NOT EXISTS stores("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE, type INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records("
    "  oid INTEGER PRIMARY KEY, store INTEGER NOT NULL, props BLOB NOT NULL,"
    "  CHECK (oid >> 32 = store));";

// A file's schema as SQLite keeps it: every entry's type, name, table and statement, word for
// word, a line each.
std::string SchemaText(const fs::path& file) {
  return QueryText(file,
                   "SELECT type || ' ' || name || ' on ' || tbl_name || ': ' || ifnull(sql, '(none)') || char(10)"
                   " FROM sqlite_schema ORDER BY type, name");
}

// The names of a file's stores in the order of their ids, a line each.
std::string StoreNames(const fs::path& file) {
  return QueryText(file, "SELECT name || char(10) FROM stores ORDER BY id");
}

std::string TableStoreNames() {
  std::string names;
  for (const StoreContents& contents : FileContents()) names += Utf8FromWide(contents.store) + "\n";
  return names;
}

// ---- a start on a file -------------------------------------------------------------------------

// Every store holds, whole, exactly the records the table kept in it.
void ExpectEveryRecordAsWritten() {
  for (const StoreContents& contents : FileContents()) {
    SCOPED_TRACE(Utf8FromWide(contents.store));
    std::vector<RecordValues> read;
    EXPECT_TRUE(ReadAllRecords(contents.store, read)) << "the store could not be read whole";
    EXPECT_EQ(read, Kept(contents));
  }
}

// Starts the program on a device folder that holds `records` as its records file: the login
// shows, takes the password and opens home, where every record reads as written; then "Exit".
// `records` becomes the file as that start left it.
void StartLogInAndRead(std::string& records) {
  Driver driver;
  const fs::path file = driver.DeviceFolder() / "quorvel.db";
  WriteFileBytes(file, records);
  StartProgram(driver);  // a box that refused the file fails the test with its text
  ASSERT_TRUE(driver.ProgramRunning());
  EXPECT_TRUE(driver.MessageBoxes().empty());
  const HWND login = LoginWindow;
  ASSERT_NE(login, nullptr);
  ASSERT_EQ(driver.ShownDialog(), login);
  ASSERT_EQ(driver.Focus(), GetDlgItem(login, 1001));
  driver.Type(kPassword);
  driver.Tap(login, 1393);
  EXPECT_TRUE(driver.MessageBoxes().empty());
  ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  ExpectEveryRecordAsWritten();
  driver.TapMenuBarButton(IDM_EXIT);
  EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
  records = FileBytes(file);
}

// A copy of each file (the file itself is never opened: a start upgrades a file of the older
// shape) starts at the login and reads every record as written; so does the file that start
// left, upgraded or not.
TEST(FormatFiles, ACopyOfEachFileShowsTheLoginThenReadsEveryRecordAsWritten) {
  for (const FormatFile& format : kFiles) {
    SCOPED_TRACE(format.name);
    std::string records = FileBytes(CheckedInFile(format));
    ASSERT_FALSE(records.empty()) << CheckedInFile(format);
    for (const char* start : {"the first start", "the start after it"}) {
      SCOPED_TRACE(start);
      StartLogInAndRead(records);
      if (HasFatalFailure()) break;
    }
  }
}

// The schema of today's file is word for word what today's build writes into a new file, and
// that of the older file what the older statements made: a statement reworded, even where the
// start's check would let it pass, shows here. Each file holds exactly the stores of the table.
TEST(FormatFiles, EachFileHoldsTheSchemaOfItsShapeWordForWordAndTheTablesStores) {
  Driver driver;
  const fs::path folder = driver.DeviceFolder();
  ASSERT_EQ(StoreFileProblem(), L"");  // a new file, made by today's build
  CloseStoreFile();
  const std::string today = SchemaText(folder / "quorvel.db");
  RunSqlOnFile(folder / "older.db", kUncountedStoreTables);
  const std::string older = SchemaText(folder / "older.db");
  ASSERT_NE(today.find("CREATE TRIGGER"), std::string::npos) << today;
  for (const FormatFile& format : kFiles) {
    SCOPED_TRACE(format.name);
    const fs::path copy = folder / format.name;
    fs::copy_file(CheckedInFile(format), copy);
    EXPECT_EQ(SchemaText(copy), format.counted ? today : older);
    EXPECT_EQ(StoreNames(copy), TableStoreNames());
  }
}

// ---- making the files --------------------------------------------------------------------------

// Writes the table's records of one store after those the first start wrote, which must be the
// table's first ones, and deletes again the ones marked so.
void WriteTheRest(const StoreContents& contents) {
  SCOPED_TRACE(Utf8FromWide(contents.store));
  std::vector<RecordValues> there;
  ASSERT_TRUE(ReadAllRecords(contents.store, there));
  ASSERT_LE(there.size(), contents.written.size());
  ASSERT_TRUE(std::equal(there.begin(), there.end(), contents.written.begin()))
      << "the first start wrote other records than the table holds";
  qv::testing::Add(contents.store, {contents.written.begin() + static_cast<std::ptrdiff_t>(there.size()),
                                    contents.written.end()});
  ASSERT_TRUE(StorePassWhere(contents.store, 1, kDeleted, [](ObjectId, RecordValues&) { return PassAction::Delete; }));
}

// Today's file: a first start of today's build, the table's records written while it runs,
// and "Exit", which takes the log into the file and leaves nothing beside it.
void WriteCountedFile(const fs::path& out) {
  Driver driver;
  StartProgram(driver);
  ASSERT_EQ(driver.ShownDialog(), HomeWindow);
  for (const StoreContents& contents : FileContents()) {
    WriteTheRest(contents);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ExpectEveryRecordAsWritten();
  driver.TapMenuBarButton(IDM_EXIT);
  ASSERT_EQ(driver.ExitCode(), std::optional<int>(0));
  const fs::path file = driver.DeviceFolder() / "quorvel.db";
  for (const char* beside : {"-wal", "-shm", "-journal"}) ASSERT_FALSE(fs::exists(file.string() + beside)) << beside;
  WriteFileBytes(out, FileBytes(file));
}

// The older file: today's stores and records, byte for byte, in a new file made as a build of
// that time made one (its log switched on, then its tables: no count columns, no triggers), then
// closed, which takes the log in. The stores keep their ids, and the sequence of ids follows.
void WriteUncountedFile(const fs::path& counted, const fs::path& out) {
  fs::remove(out);
  RunSqlOnFile(out, std::string("PRAGMA journal_mode=WAL;") + kUncountedStoreTables + "ATTACH '" +
                        counted.string() +
                        "' AS today;"
                        "BEGIN;"
                        "INSERT INTO stores(id, name, type) SELECT id, name, type FROM today.stores ORDER BY id;"
                        "INSERT INTO records(oid, store, props)"
                        " SELECT oid, store, props FROM today.records ORDER BY oid;"
                        "COMMIT;"
                        "DETACH today;");
}

// Writes counted.db and uncounted.db into the folder that QV_FORMAT_FILES_DIR names. Every
// record comes from the table, the password's too, so that with the same SQLite the files come
// out the same byte for byte on every run.
TEST(FormatFiles, DISABLED_WriteTheFiles) {
  const char* folder = std::getenv("QV_FORMAT_FILES_DIR");
  ASSERT_NE(folder, nullptr) << "QV_FORMAT_FILES_DIR names the folder to write the files in";
  const fs::path counted = fs::path(folder) / kFiles[0].name;
  const fs::path uncounted = fs::path(folder) / kFiles[1].name;
  WriteCountedFile(counted);
  if (HasFatalFailure()) return;
  WriteUncountedFile(counted, uncounted);
  for (const fs::path& file : {counted, uncounted})
    for (const char* beside : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(file.string() + beside)) << file;
}

}  // namespace
}  // namespace qv::test
