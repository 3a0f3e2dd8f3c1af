// The Accounts screens through the driver: home to the form and the list, Save with its
// refusals, the rename and delete cascades, sort and search, Clear, the exports, and a large list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/app.h"
#include "app/backup.h"
#include "modules/customers/accounts/accounts.h"
#include "platform/aygshell.h"
#include "platform/commdlg.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "screens/list_family.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/families/account_export_layout.h"
#include "tests/families/account_holders.h"
#include "tests/families/damaged_accounts.h"
#include "tests/file_faults.h"
#include "tests/families/test_helpers.h"
#include "tests/store/device_folder_fixture.h"
#include "tests/store/held_records_file.h"

namespace {

using qv::testing::AccountRecord;

using namespace ce;
using ce::test::Driver;
using qv::RecordValues;

// Control ids of the account list (143) and form (142).
constexpr int kSearch = 1112, kIndustryFilter = 1423, kList = 1113, kNew = 1114, kClear = 1115,
              kExport = 1529, kListCancel = 1116;
constexpr int kTabs = 1063, kSave = 1064, kFormCancel = 1065, kName = 1001, kIndustry = 1067;

void Add(const std::wstring& store, const std::vector<RecordValues>& records) {
  qv::StoreTransaction group;
  qv::StoreHandle h = qv::OpenStore(store);
  for (const RecordValues& r : records) qv::WriteNewRecord(h, r);
  qv::CloseStore(h);
  ASSERT_TRUE(group.Commit());
}

using qv::testing::FileBytes;

const std::wstring kNotReadWhole = L"Some records could not be read. The list shows those that could.";

class AccountScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::CloseObjectStore();  // the store of an earlier test's device folder
    // The module's run-long state starts as in a new run of the program.
    qv::ResetRememberedListState(qv::AccountScreenParams);
    qv::AccountSelectedName.clear();
    qv::AccountSelectedNumber.clear();
    driver.Start(WinMain, ProgramResources());
  }
  void TearDown() override { ce::CloseObjectStore(); }

  HWND ListItem(int id) { return GetDlgItem(qv::AccountListWindow, id); }
  HWND FormItem(int id) { return GetDlgItem(qv::AccountFormWindow, id); }
  HWND Shown() { return driver.ShownDialog(); }

  // Home's "Accounts" row.
  void OpenAccounts() { ce::test::TapListRow(GetDlgItem(qv::HomeWindow, 1001), 0); }

  // Adds the sixteen damageable accounts and runs `damage` on the records file; gives its path.
  std::filesystem::path AddDamagedAccounts(const std::string& damage) {
    Add(qv::AccountsStore, qv::testing::DamageableAccounts());
    ce::CloseObjectStore();
    const std::filesystem::path file = driver.DeviceFolder() / "quorvel.db";
    qv::testing::RunSqlOnFile(file, damage);
    return file;
  }

  // The form's "Cancel" over a store that cannot be read whole: back to the list, which lists
  // `names` and says again that some records could not be read.
  void CancelFormNotReadWhole(const std::vector<std::wstring>& names) {
    driver.AnswerMessageBox(IDOK);
    driver.Tap(FormItem(kFormCancel));
    ASSERT_EQ(Shown(), qv::AccountListWindow);
    EXPECT_EQ(driver.MessageBoxes().back().text, kNotReadWhole);
    EXPECT_EQ(ListedNames(), names);
  }

  // Home's "Accounts" over a store that cannot be read whole: the list opens and says so, in the
  // one box it shows.
  void OpenAccountsNotReadWhole() {
    driver.AnswerMessageBox(IDOK);
    OpenAccounts();
    ASSERT_EQ(Shown(), qv::AccountListWindow);
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, kNotReadWhole);
  }

  std::vector<std::wstring> ListedNames() {
    std::vector<std::wstring> names;
    for (const auto& row : ce::test::ListRows(ListItem(kList))) names.push_back(row.texts.at(0));
    return names;
  }

  void TypeName(const std::wstring& name) {
    SetDlgItemTextW(qv::AccountFormWindow, kName, L"");
    driver.Tap(FormItem(kName));
    driver.Type(name);
  }

  // Taps a row and picks a command of its popup; `then` queues the answers that follow it.
  void RowCommand(int row, UINT command, const std::function<void()>& then = {}) {
    driver.AnswerPopupMenu(command);
    if (then) then();
    ce::test::TapListRow(ListItem(kList), row);
  }

  // Taps the list's Export button and picks a command of its popup, as RowCommand does.
  void ExportCommand(UINT command, const std::function<void()>& then) {
    driver.AnswerPopupMenu(command);
    then();
    driver.Tap(ListItem(kExport));
  }

  Driver driver;
};

TEST_F(AccountScreens, TheFirstAccountFromAnEmptyStore) {
  OpenAccounts();
  ASSERT_EQ(Shown(), qv::AccountFormWindow);
  EXPECT_TRUE(driver.InputPanelUp());
  EXPECT_EQ(driver.ComboItems(FormItem(kIndustry)).front(), L"Unfiled");
  driver.Tap(FormItem(kFormCancel));
  EXPECT_EQ(Shown(), qv::HomeWindow);
  EXPECT_TRUE(driver.MenuBarButtonEnabled(qv::IDM_REMINDER));
  EXPECT_TRUE(qv::ReadAllRecords(qv::AccountsStore).empty());

  OpenAccounts();
  TypeName(L"Acme");
  driver.Tap(FormItem(kSave));
  RecordValues expected(26);
  expected[0] = L"1";
  expected[1] = L"Acme";
  expected[3] = L"Unfiled";
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore), std::vector<RecordValues>{expected});
  ASSERT_EQ(Shown(), qv::AccountListWindow);
  EXPECT_FALSE(driver.InputPanelUp());
  EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Acme"});
  EXPECT_TRUE(driver.Enabled(ListItem(kClear)));
  EXPECT_TRUE(driver.Enabled(ListItem(kExport)));
  EXPECT_TRUE(driver.MessageBoxes().empty());
}

TEST_F(AccountScreens, SaveRefusesBlankReservedAndDuplicateNames) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  OpenAccounts();
  driver.Tap(ListItem(kNew));
  ASSERT_EQ(Shown(), qv::AccountFormWindow);

  TypeName(L"   ");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(Shown(), qv::AccountFormWindow);
  EXPECT_TRUE(driver.MessageBoxes().empty());

  struct Refusal {
    std::wstring name;
    std::wstring message;
  };
  const Refusal refusals[] = {
      {L"unFILED", L"Account name is not valid. Please enter a different name."},
      {L"ALL", L"Account name is not valid. Please enter a different name."},
      {L"ACME", L"Account name already exists. Please enter a different name."},
  };
  // Refusals come from another tab too: the key field still gets the focus.
  ce::test::SwitchTab(FormItem(kTabs), 1);
  for (const Refusal& r : refusals) {
    SetDlgItemTextW(qv::AccountFormWindow, kName, r.name.c_str());
    driver.AnswerMessageBox(IDOK);
    driver.Tap(FormItem(kSave));
    ASSERT_EQ(Shown(), qv::AccountFormWindow) << r.name;
    const auto& box = driver.MessageBoxes().back();
    EXPECT_EQ(box.text, r.message);
    EXPECT_EQ(box.caption, L"Quorvel Manager");
    EXPECT_EQ(box.Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(driver.Focus(), FormItem(kName));
    EXPECT_EQ(driver.Selection(FormItem(kName)), std::make_pair(0, static_cast<int>(r.name.size())));
  }
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore).size(), 1u);

  SetDlgItemTextW(qv::AccountFormWindow, kName, L"Unfiled Goods");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Acme", L"Unfiled Goods"}));

  // Editing Acme to ACME is no duplicate.
  RowCommand(0, 7100);
  ASSERT_EQ(Shown(), qv::AccountFormWindow);
  EXPECT_EQ(driver.Text(FormItem(kName)), L"Acme");
  SetDlgItemTextW(qv::AccountFormWindow, kName, L"ACME");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"ACME", L"Unfiled Goods"}));
}

void SeedHolders() {
  for (const qv::testing::AccountHolder& h : qv::testing::kAccountHolders)
    Add(h.store, qv::testing::AccountHolderRecords(h));
}

using qv::testing::AccountHoldings;
using qv::testing::AccountHoldingsWith;

TEST_F(AccountScreens, RenameAndDeleteCarryIntoTheSevenHolders) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  SeedHolders();
  OpenAccounts();
  RowCommand(0, 7100);
  SetDlgItemTextW(qv::AccountFormWindow, kName, L"Acme Ltd");
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(AccountHoldings(), AccountHoldingsWith(L"Acme Ltd"));

  // Back to "Acme", then Delete: No changes nothing, Yes writes "Unfiled".
  RowCommand(0, 7100);
  SetDlgItemTextW(qv::AccountFormWindow, kName, L"Acme");
  driver.Tap(FormItem(kSave));
  RowCommand(0, 7101, [&] { driver.AnswerMessageBox(IDNO); });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete the account detail of 'Acme' ?");
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONQUESTION);
  EXPECT_EQ(AccountHoldings(), AccountHoldingsWith(L"Acme"));
  EXPECT_TRUE(driver.Enabled(ListItem(kClear)));
  RowCommand(0, 7101, [&] { driver.AnswerMessageBox(IDYES); });
  EXPECT_EQ(AccountHoldings(), AccountHoldingsWith(L"Unfiled"));
  EXPECT_TRUE(qv::ReadAllRecords(qv::AccountsStore).empty());
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));
}

// What a label puts on the screen: a text it takes as markup is drawn as its document's plain
// text, with the tags gone and the entities read.
std::wstring ShownText(const QLabel& label) {
  const QString text = label.text();
  QTextDocument document;
  switch (label.textFormat()) {
    case Qt::PlainText: return text.toStdWString();
    case Qt::MarkdownText: document.setMarkdown(text); break;
    case Qt::AutoText:
      if (!Qt::mightBeRichText(text)) return text.toStdWString();
      document.setHtml(text);
      break;
    default: document.setHtml(text); break;
  }
  return document.toPlainText().toStdWString();
}

// Chooses the item with this text in a real popup menu, as Enter on it does.
void Choose(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) menu.setActiveAction(action);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&menu, &enter);
}

// A name that looks like markup is asked about in the real delete box exactly as it was typed:
// no tag is drawn or dropped, no entity read, no picture loaded. No keeps the account.
TEST_F(AccountScreens, TheDeleteBoxShowsANameWithMarkupAsTyped) {
  const std::wstring names[] = {
      L"<img src=\"pic.png\"><h1>Big",
      L"<b>O'Neil & \"Co\"</b>",
      L"&amp; <script>alert(\"x\")</script>",
      L"<p>First</p><p>Second</p>",
  };
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  OpenAccounts();
  std::vector<std::wstring> shown;
  driver.ShowModalWindows([&](QWidget* window) {
    if (auto* menu = qobject_cast<QMenu*>(window)) {
      Choose(*menu, QStringLiteral("Delete"));
    } else if (auto* box = qobject_cast<QMessageBox*>(window)) {
      const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      ASSERT_NE(label, nullptr);
      shown.push_back(ShownText(*label));
      box->button(QMessageBox::No)->click();
    }
  });
  for (const std::wstring& name : names) {
    SCOPED_TRACE(QString::fromStdWString(name).toStdString());
    shown.clear();
    driver.Tap(ListItem(kNew));
    TypeName(name);
    driver.Tap(FormItem(kSave));
    ASSERT_EQ(Shown(), qv::AccountListWindow);
    const std::vector<std::wstring> listed = ListedNames();
    const auto row = std::find(listed.begin(), listed.end(), name);
    ASSERT_NE(row, listed.end());
    ce::test::TapListRow(ListItem(kList), static_cast<int>(row - listed.begin()));
    EXPECT_EQ(shown, std::vector<std::wstring>{L"Do you want to delete the account detail of '" + name + L"' ?"});
    EXPECT_EQ(ListedNames(), listed);
  }
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore).size(), 5u);
}

TEST_F(AccountScreens, SortAndSearch) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"xab"), AccountRecord(L"2", L"Abd"), AccountRecord(L"3", L"A"),
                          AccountRecord(L"4", L"b"), AccountRecord(L"5", L"abc")});
  OpenAccounts();
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"A", L"abc", L"Abd", L"b", L"xab"}));
  driver.Tap(ListItem(kSearch));
  driver.Type(L"AB");
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"abc", L"Abd"}));
  EXPECT_EQ(qv::AccountSearchText, L"AB");
  // A tap below the last row opens nothing and keeps the pair.
  ce::test::TapListBelowLastRow(ListItem(kList));
  EXPECT_TRUE(driver.PopupMenus().empty());
}

// A store that cannot be read whole lists what could be read, and the list says so.
TEST_F(AccountScreens, AListThatCannotReadItsWholeStoreSaysSo) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme"), AccountRecord(L"2", L"Beta")});
  qv::testing::MiscountStore(qv::AccountsStore, +1);
  ASSERT_NO_FATAL_FAILURE(OpenAccountsNotReadWhole());
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Acme", L"Beta"}));
}

// With the fourth and the last of sixteen accounts damaged, the list shows the fourteen that can
// be read and says that some could not be. Every listed row opens in the form and goes into the
// listed export, but nothing is saved into the store, no backup is written, and the store's
// count and last number stay as they were.
TEST_F(AccountScreens, ADamagedAccountHidesNoOtherFromTheList) {
  using namespace qv::testing;
  const std::filesystem::path file = AddDamagedAccounts(DamageAccount(3, kCutShort) +
                                                        DamageAccount(kDamageableAccounts - 1, kText));
  const std::string counted = QueryText(file, kAccountsCountAndLast);
  const std::vector<std::wstring> names = ReadableAccountNames({3, kDamageableAccounts - 1});

  ASSERT_NO_FATAL_FAILURE(OpenAccountsNotReadWhole());
  ASSERT_EQ(ListedNames(), names);

  // The last row, past the damaged account, opens with its record; its Save writes nothing.
  RowCommand(static_cast<int>(names.size()) - 1, 7100);
  ASSERT_EQ(Shown(), qv::AccountFormWindow);
  EXPECT_EQ(driver.Text(FormItem(kName)), L"Account 15");
  TypeName(L"Renamed");
  driver.AnswerMessageBox(IDOK);
  driver.Tap(FormItem(kSave));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"The record could not be saved. Nothing was written.");
  EXPECT_EQ(Shown(), qv::AccountFormWindow);
  ASSERT_NO_FATAL_FAILURE(CancelFormNotReadWhole(names));

  // The listed export holds every listed account, in list order.
  const auto csv = driver.DeviceFolder().parent_path() / "listed.csv";
  ExportCommand(7108, [&] {
    driver.AnswerSaveFile(csv.wstring());
    driver.AnswerMessageBox(IDOK);
  });
  std::string expected;
  for (const std::wstring& name : names) expected += CsvBlock(std::string(name.begin(), name.end()));
  EXPECT_EQ(FileBytes(csv), expected);

  driver.Tap(ListItem(kListCancel));
  const std::wstring backup = (driver.DeviceFolder().parent_path() / "backup.txt").wstring();
  EXPECT_EQ(qv::WriteBackupFile(backup), qv::BackupOutcome::StoresUnread);
  EXPECT_FALSE(std::filesystem::exists(backup));
  ce::CloseObjectStore();
  EXPECT_EQ(QueryText(file, kAccountsCountAndLast), counted);
}

// With the first account damaged the store is not taken for empty: home opens the list of the
// others, which says that some could not be read; the form's Cancel comes back to that list, not
// home; and a Delete, which cannot check the store, leaves "Clear" and "Export" enabled.
TEST_F(AccountScreens, ADamagedFirstAccountStillOpensTheList) {
  using namespace qv::testing;
  AddDamagedAccounts(DamageAccount(0, kCutShort));
  const std::vector<std::wstring> names = ReadableAccountNames({0});

  ASSERT_NO_FATAL_FAILURE(OpenAccountsNotReadWhole());
  EXPECT_EQ(ListedNames(), names);

  driver.Tap(ListItem(kNew));
  ASSERT_EQ(Shown(), qv::AccountFormWindow);
  ASSERT_NO_FATAL_FAILURE(CancelFormNotReadWhole(names));

  RowCommand(0, 7101, [&] {
    driver.AnswerMessageBox(IDYES);
    driver.AnswerMessageBox(IDOK);
  });
  EXPECT_EQ(driver.MessageBoxes().back().text, L"The record could not be deleted.");
  EXPECT_EQ(ListedNames(), names);
  EXPECT_TRUE(driver.Enabled(ListItem(kClear)));
  EXPECT_TRUE(driver.Enabled(ListItem(kExport)));
}

TEST_F(AccountScreens, ClearKeepsTheFilterChoiceForTheNextList) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Bank One", L"Banking"), AccountRecord(L"2", L"Shop", L"Retail")});
  OpenAccounts();
  driver.PickComboItem(ListItem(kIndustryFilter), L"Banking");
  EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Bank One"});
  driver.Tap(ListItem(kSearch));
  driver.Type(L"b");
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(kClear));
  EXPECT_EQ(driver.MessageBoxes().back().text, L"Do you want to delete all the Account details?");
  EXPECT_TRUE(qv::ReadAllRecords(qv::AccountsStore).empty());
  EXPECT_EQ(driver.ComboSelection(ListItem(kIndustryFilter)), 0);
  EXPECT_EQ(driver.Text(ListItem(kSearch)), L"");
  EXPECT_FALSE(driver.Enabled(ListItem(kClear)));
  EXPECT_FALSE(driver.Enabled(ListItem(kExport)));

  driver.Tap(ListItem(kNew));
  TypeName(L"Newco");
  driver.Tap(FormItem(kSave));
  HWND filter = ListItem(kIndustryFilter);
  EXPECT_EQ(driver.ComboItems(filter).at(static_cast<std::size_t>(driver.ComboSelection(filter))), L"Banking");
  EXPECT_TRUE(ListedNames().empty());
  driver.Tap(ListItem(kListCancel));
  EXPECT_EQ(Shown(), qv::HomeWindow);
  EXPECT_EQ(qv::AccountIndustryFilterIndex, 0);
}

TEST_F(AccountScreens, AnEditLoadsEveryKindOfFieldAndTheTeamBoxesFollow) {
  Add(qv::TeamsStore, {{L"1", L"Sales"}, {L"2", L"Field"}});
  Add(qv::MembersStore, {{L"1", L"Sales", L"Bob"}, {L"2", L"Field", L"Cy"}, {L"3", L"Sales", L"Ann"}});
  RecordValues acme = AccountRecord(L"4", L"Acme", L"banking");  // the offered name differs in case
  acme[2] = L"Wholesaler";                                 // a typed type, not in the list
  acme[13] = L"1 Main St\r\nLeeds";
  acme[23] = L"Sales";
  acme[24] = L"Bob";
  acme[25] = L"Good customer";
  Add(qv::AccountsStore, {acme});
  OpenAccounts();
  RowCommand(0, 7100);
  ASSERT_EQ(Shown(), qv::AccountFormWindow);
  EXPECT_TRUE(driver.Visible(FormItem(kName)));
  EXPECT_FALSE(driver.Visible(FormItem(1279)));
  EXPECT_EQ(driver.Text(FormItem(1066)), L"Wholesaler");
  HWND industry = FormItem(kIndustry);
  EXPECT_EQ(driver.ComboItems(industry).at(static_cast<std::size_t>(driver.ComboSelection(industry))), L"Banking");

  ce::test::SwitchTab(FormItem(kTabs), 4);
  EXPECT_FALSE(driver.Visible(FormItem(kName)));
  EXPECT_TRUE(driver.Visible(FormItem(1279)));
  EXPECT_TRUE(driver.Visible(FormItem(1281)));  // the tab's labels too
  HWND team = FormItem(1279), assigned = FormItem(1280);
  EXPECT_EQ(driver.ComboItems(team), (std::vector<std::wstring>{L"Field", L"Sales"}));
  EXPECT_EQ(driver.ComboItems(assigned), (std::vector<std::wstring>{L"Ann", L"Bob"}));
  EXPECT_EQ(driver.ComboItems(assigned).at(static_cast<std::size_t>(driver.ComboSelection(assigned))), L"Bob");
  // Closing the Team drop-down without a change empties the Assigned-to choice.
  driver.OpenCloseCombo(team);
  EXPECT_EQ(driver.ComboSelection(assigned), -1);
  driver.PickComboItem(team, L"Field");
  EXPECT_EQ(driver.ComboItems(assigned), std::vector<std::wstring>{L"Cy"});
  driver.PickComboItem(assigned, L"Cy");
  driver.Tap(FormItem(kSave));

  RecordValues saved = qv::ReadAllRecords(qv::AccountsStore).at(0);
  EXPECT_EQ(saved[0], L"4");
  EXPECT_EQ(saved[2], L"Wholesaler");
  EXPECT_EQ(saved[3], L"banking");  // shown as the offered "Banking", untouched: kept as stored
  EXPECT_EQ(saved[13], L"1 Main St\r\nLeeds");
  EXPECT_EQ(saved[23], L"Field");
  EXPECT_EQ(saved[24], L"Cy");
  EXPECT_EQ(saved[25], L"Good customer");
}

TEST_F(AccountScreens, ManyAccountsAreAllListedAndClearUnlinksEveryContact) {
  std::vector<RecordValues> accounts, contacts;
  for (int i = 1; i <= 600; ++i) {
    accounts.push_back(AccountRecord(std::to_wstring(i), L"Account " + std::to_wstring(i)));
    RecordValues c(31);
    c[0] = std::to_wstring(i);
    c[2] = L"Contact " + std::to_wstring(i);
    c[5] = L"Account " + std::to_wstring(i);
    contacts.push_back(c);
  }
  Add(qv::AccountsStore, accounts);
  Add(qv::ContactsStore, contacts);
  OpenAccounts();
  EXPECT_EQ(ListView_GetItemCount(ListItem(kList)), 600);
  driver.AnswerMessageBox(IDYES);
  driver.Tap(ListItem(kClear));
  std::vector<std::wstring> links;
  for (const RecordValues& c : qv::ReadAllRecords(qv::ContactsStore)) links.push_back(c[5]);
  EXPECT_EQ(links, std::vector<std::wstring>(600, L"Unfiled"));
}

TEST_F(AccountScreens, ExportsFollowTheirFormats) {
  RecordValues plain = AccountRecord(L"1", L"Acme");
  plain[4] = L"1M";
  plain[25] = L"Notes";
  Add(qv::AccountsStore, {plain});
  OpenAccounts();
  auto dir = driver.DeviceFolder().parent_path();

  // The row's HTML: the browser gets the path as its one argument; the panel goes down.
  auto html = dir / "one file.htm";
  RowCommand(0, 7103, [&] { driver.AnswerSaveFile(html.wstring()); });
  const auto& dialog = driver.FileDialogs().back();
  EXPECT_EQ(dialog.title, L"HTML Files");
  EXPECT_EQ(dialog.filters.at(0).name, L"HTML Files(*.htm)");
  EXPECT_EQ(dialog.filters.at(0).pattern, L"*.htm");
  EXPECT_EQ(dialog.proposedName, L"");
  std::string bytes = FileBytes(html);
  EXPECT_EQ(bytes.rfind("<html><body bgcolor=#c0f0b0><table border=1 width=340 bgcolor=yellow>", 0), 0u);
  EXPECT_NE(bytes.find("<td><b>1M</b></td>"), std::string::npos);
  ASSERT_EQ(driver.StartedPrograms().size(), 1u);
  EXPECT_EQ(driver.StartedPrograms()[0].application, L"\\windows\\iexplore.exe");
  EXPECT_EQ(driver.StartedPrograms()[0].commandLine, html.wstring());

  // The listed text goes to the word processor.
  auto text = dir / "listed.txt";
  driver.AnswerPopupMenu(7107);
  driver.AnswerSaveFile(text.wstring());
  driver.Tap(ListItem(kExport));
  EXPECT_EQ(FileBytes(text).rfind("***Acme***\nType : \nIndustry : Unfiled\nRevenue : 1M\n", 0), 0u);
  EXPECT_EQ(driver.StartedPrograms().back().application, L"\\windows\\pword.exe");

  // The row's CSV: the path in a box without an icon.
  auto csv = dir / "one.csv";
  RowCommand(0, 7105, [&] {
    driver.AnswerSaveFile(csv.wstring());
    driver.AnswerMessageBox(IDOK);
  });
  EXPECT_EQ(driver.MessageBoxes().back().text, csv.wstring());
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), 0u);
  EXPECT_EQ(FileBytes(csv).rfind("\"***Acme***\",\n\"Type\",\"\",\n", 0), 0u);

  // A cancelled dialog does nothing; an unwritable path says so and nothing follows.
  RowCommand(0, 7104, [&] { driver.CancelFileDialog(); });
  std::size_t started = driver.StartedPrograms().size();
  std::size_t boxes = driver.MessageBoxes().size();
  RowCommand(0, 7103, [&] {
    driver.AnswerSaveFile(L"/nonexistent-folder/out.htm");
    driver.AnswerMessageBox(IDOK);
  });
  ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONEXCLAMATION);
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  EXPECT_EQ(driver.StartedPrograms().size(), started);
  EXPECT_EQ(Shown(), qv::AccountListWindow);
}

// The popups as the list builds them: each item with its command from the module's base of
// 7100, separators between items, opened at the tap point, top-aligned and centred on it.
TEST_F(AccountScreens, PopupsCarryTheModuleCommands) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  OpenAccounts();
  using Item = qv::testing::PopupItem;
  auto items = [&] { return qv::testing::LastPopupItems(driver); };
  driver.DismissPopupMenu();
  ce::test::TapListRow(ListItem(kList), 0);
  ASSERT_EQ(driver.PopupMenus().size(), 1u);
  EXPECT_EQ(items(), (std::vector<Item>{{7100, L"Edit"}, {0, L""}, {7101, L"Delete"}, {0, L""},
                                        {7102, L"View"}, {0, L""}, {7103, L"HTML"}, {0, L""},
                                        {7104, L"Text"}, {0, L""}, {7105, L"CSV"}}));
  EXPECT_EQ(driver.PopupMenus().back().flags, static_cast<UINT>(TPM_CENTERALIGN | TPM_TOPALIGN));
  EXPECT_EQ(driver.PopupMenus().back().owner, qv::AccountListWindow);
  // The dismissed popup keeps the tapped pair.
  EXPECT_EQ(qv::AccountSelectedName, L"Acme");
  EXPECT_EQ(qv::AccountSelectedNumber, L"1");

  driver.DismissPopupMenu();
  driver.Tap(ListItem(kExport));
  ASSERT_EQ(driver.PopupMenus().size(), 2u);
  EXPECT_EQ(items(), (std::vector<Item>{{7106, L"HTML"}, {0, L""}, {7107, L"Text"}, {0, L""}, {7108, L"CSV"}}));
  EXPECT_EQ(driver.PopupMenus().back().flags, static_cast<UINT>(TPM_CENTERALIGN | TPM_TOPALIGN));
  EXPECT_EQ(Shown(), qv::AccountListWindow);
}

// Every export command through the list, byte for byte: its dialog, its file, what follows it,
// and the input panel (only the single CSV export leaves it up).
TEST_F(AccountScreens, EachExportCommandWritesItsFile) {
  using qv::testing::CsvBlock;
  using qv::testing::HtmlBlock;
  using qv::testing::HtmlFile;
  using qv::testing::TextBlock;
  Add(qv::AccountsStore, {qv::testing::PlainAccount(L"1", L"Zeta"), qv::testing::PlainAccount(L"2", L"alpha")});
  struct Case {
    UINT command;
    bool listed;
    const wchar_t* file;
    const wchar_t* title;
    const wchar_t* filterName;
    const wchar_t* pattern;
    std::string expected;
    const wchar_t* viewer;  // nullptr: the path is shown in a box
    bool panelStaysUp;
  };
  const Case cases[] = {
      {7103, false, L"one.htm", L"HTML Files", L"HTML Files(*.htm)", L"*.htm", HtmlFile(HtmlBlock("Zeta")),
       L"\\windows\\iexplore.exe", false},
      {7104, false, L"one.txt", L"Text Files", L"Text Files(*.txt)", L"*.txt", TextBlock("Zeta"),
       L"\\windows\\pword.exe", false},
      {7105, false, L"one", L"CSV Files", L"CSV Files(*.csv)", L"*.csv", CsvBlock("Zeta"), nullptr, true},
      {7106, true, L"all.htm", L"HTML Files", L"HTML Files(*.htm)", L"*.htm",
       HtmlFile(HtmlBlock("alpha") + HtmlBlock("Zeta")), L"\\windows\\iexplore.exe", false},
      {7107, true, L"all", L"Text Files", L"Text Files(*.txt)", L"*.txt", TextBlock("alpha") + TextBlock("Zeta"),
       L"\\windows\\pword.exe", false},
      {7108, true, L"all.csv", L"CSV Files", L"CSV Files(*.csv)", L"*.csv", CsvBlock("alpha") + CsvBlock("Zeta"),
       nullptr, false},
  };
  OpenAccounts();
  ASSERT_EQ(ListedNames(), (std::vector<std::wstring>{L"alpha", L"Zeta"}));
  const auto dir = driver.DeviceFolder().parent_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::wstring path = (dir / c.file).wstring();
    SHSipPreference(qv::AccountListWindow, SIP_UP);
    const std::size_t started = driver.StartedPrograms().size();
    const std::size_t boxes = driver.MessageBoxes().size();
    auto answers = [&] {
      driver.AnswerSaveFile(path);
      if (c.viewer == nullptr) driver.AnswerMessageBox(IDOK);
    };
    if (c.listed) {
      ExportCommand(c.command, answers);
    } else {
      RowCommand(1, c.command, answers);
    }
    const ce::test::ShownFileDialog& dialog = driver.FileDialogs().back();
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.title, c.title);
    ASSERT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].name, c.filterName);
    EXPECT_EQ(dialog.filters[0].pattern, c.pattern);
    EXPECT_EQ(dialog.flags, static_cast<DWORD>(OFN_EXPLORER));
    EXPECT_EQ(dialog.proposedName, L"");
    EXPECT_EQ(FileBytes(dir / c.file), c.expected);
    if (c.viewer != nullptr) {
      ASSERT_EQ(driver.StartedPrograms().size(), started + 1);
      EXPECT_EQ(driver.StartedPrograms().back().application, c.viewer);
      EXPECT_EQ(driver.StartedPrograms().back().commandLine, path);
      EXPECT_EQ(driver.MessageBoxes().size(), boxes);
    } else {
      EXPECT_EQ(driver.StartedPrograms().size(), started);
      ASSERT_EQ(driver.MessageBoxes().size(), boxes + 1);
      EXPECT_EQ(driver.MessageBoxes().back().text, path);
      EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
      EXPECT_EQ(driver.MessageBoxes().back().type, static_cast<UINT>(MB_OK));
    }
    EXPECT_EQ(driver.InputPanelUp(), c.panelStaysUp);
    EXPECT_EQ(Shown(), qv::AccountListWindow);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"alpha", L"Zeta"}));
  }
}

// An export whose file took its place but whose folder the disk did not flush afterwards (fsync
// failing) says so in a box, and only once that is answered goes on as any written export: the
// viewer opens the file, or the path is shown.
TEST_F(AccountScreens, AnExportTheDiskDidNotConfirmSaysSoAndThenOpens) {
  Add(qv::AccountsStore, {qv::testing::PlainAccount(L"1", L"Zeta")});
  const struct {
    UINT command;
    bool listed;
    const wchar_t* file;
    const wchar_t* viewer;  // nullptr: the path is shown in a box
  } cases[] = {
      {7103, false, L"one.htm", L"\\windows\\iexplore.exe"},
      {7104, false, L"one.txt", L"\\windows\\pword.exe"},
      {7106, true, L"all.htm", L"\\windows\\iexplore.exe"},
      {7107, true, L"all.txt", L"\\windows\\pword.exe"},
      {7108, true, L"all.csv", nullptr},
  };
  OpenAccounts();
  const auto dir = driver.DeviceFolder().parent_path();
  qv::testing::FlushFault fault(dir, EBADF);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::wstring path = (dir / c.file).wstring();
    qv::testing::WriteFileBytes(path, "an earlier export");
    const std::size_t started = driver.StartedPrograms().size();
    const std::size_t boxes = driver.MessageBoxes().size();
    auto answers = [&] {
      driver.AnswerSaveFile(path);
      driver.AnswerMessageBox(IDOK, [&] {
        EXPECT_NE(FileBytes(path), "an earlier export") << "the new file is in place while the box is up";
        EXPECT_EQ(driver.StartedPrograms().size(), started) << "no viewer before the box is answered";
      });
      if (c.viewer == nullptr) driver.AnswerMessageBox(IDOK);
    };
    if (c.listed) {
      ExportCommand(c.command, answers);
    } else {
      RowCommand(0, c.command, answers);
    }
    ASSERT_EQ(driver.MessageBoxes().size(), boxes + (c.viewer ? 1 : 2));
    const ce::test::ShownMessageBox& box = driver.MessageBoxes()[boxes];
    EXPECT_EQ(box.text, L"The file " + path + L" was written, but the disk did not confirm that it is stored safely.");
    EXPECT_EQ(box.caption, L"Quorvel Manager");
    EXPECT_EQ(box.Icon(), MB_ICONEXCLAMATION);
    EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_OK));
    if (c.viewer != nullptr) {
      ASSERT_EQ(driver.StartedPrograms().size(), started + 1);
      EXPECT_EQ(driver.StartedPrograms().back().application, c.viewer);
      EXPECT_EQ(driver.StartedPrograms().back().commandLine, path);
    } else {
      EXPECT_EQ(driver.StartedPrograms().size(), started);
      EXPECT_EQ(driver.MessageBoxes().back().text, path);
    }
    EXPECT_EQ(Shown(), qv::AccountListWindow);
  }
}

// A list without rows exports an HTML frame and empty text and CSV files; what follows a file
// follows it as usual.
TEST_F(AccountScreens, ListedExportsOfAnEmptyList) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  OpenAccounts();
  driver.Tap(ListItem(kSearch));
  driver.Type(L"q");
  ASSERT_TRUE(ListedNames().empty());
  const struct {
    UINT command;
    const wchar_t* file;
    std::string expected;
  } cases[] = {{7106, L"empty.htm", "<html><body bgcolor=#c0f0b0></body></html>"},
               {7107, L"empty.txt", ""},
               {7108, L"empty.csv", ""}};
  const auto dir = driver.DeviceFolder().parent_path();
  for (const auto& c : cases) {
    const std::size_t started = driver.StartedPrograms().size();
    const std::size_t boxes = driver.MessageBoxes().size();
    driver.AnswerPopupMenu(c.command);
    driver.AnswerSaveFile((dir / c.file).wstring());
    if (c.command == 7108) driver.AnswerMessageBox(IDOK);
    driver.Tap(ListItem(kExport));
    ASSERT_TRUE(std::filesystem::exists(dir / c.file)) << c.command;
    EXPECT_EQ(FileBytes(dir / c.file), c.expected) << c.command;
    EXPECT_EQ(driver.StartedPrograms().size() + driver.MessageBoxes().size(), started + boxes + 1) << c.command;
  }
}

// From home the list opens on "All" but still applies a search text left from before (here by
// a reminder tick that closed the list); the list's Cancel then forgets the search as well.
TEST_F(AccountScreens, HomeResetsTheFilterButKeepsTheSearch) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Bank One", L"Banking"), AccountRecord(L"2", L"Shop", L"Retail"),
                          AccountRecord(L"3", L"Bazaar", L"Retail")});
  OpenAccounts();
  driver.PickComboItem(ListItem(kIndustryFilter), L"Retail");
  driver.Tap(ListItem(kSearch));
  driver.Type(L"b");
  EXPECT_EQ(ListedNames(), std::vector<std::wstring>{L"Bazaar"});
  qv::CloseModuleScreens(2);
  qv::ReturnHome();
  OpenAccounts();
  EXPECT_EQ(driver.ComboSelection(ListItem(kIndustryFilter)), 0);
  EXPECT_EQ(driver.Text(ListItem(kSearch)), L"b");
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Bank One", L"Bazaar"}));
  driver.Tap(ListItem(kListCancel));
  EXPECT_EQ(qv::AccountSearchText, L"");
  OpenAccounts();
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Bank One", L"Bazaar", L"Shop"}));
}

// After a Delete, whatever the answer, "Clear" and "Export" follow the store, not the rows shown.
TEST_F(AccountScreens, DeleteSetsClearAndExportByWhatTheStoreHolds) {
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Bank One", L"Banking"), AccountRecord(L"2", L"Shop", L"Retail")});
  OpenAccounts();
  driver.PickComboItem(ListItem(kIndustryFilter), L"Banking");
  for (int answer : {IDNO, IDYES}) {
    RowCommand(0, 7101, [&] { driver.AnswerMessageBox(answer); });
    EXPECT_TRUE(driver.Enabled(ListItem(kClear))) << answer;
    EXPECT_TRUE(driver.Enabled(ListItem(kExport))) << answer;
  }
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore), std::vector<RecordValues>{AccountRecord(L"2", L"Shop", L"Retail")});
  // No to Clear changes nothing.
  driver.AnswerMessageBox(IDNO);
  driver.Tap(ListItem(kClear));
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore).size(), 1u);
  EXPECT_TRUE(driver.Enabled(ListItem(kClear)));
}

// Each field of a new account on its tab, taking at most its limit; the type box offers the ten
// types in their order with none chosen; the list shows one visible column and the hidden number.
TEST_F(AccountScreens, EveryFieldSitsOnItsTabAndTakesItsLimit) {
  OpenAccounts();
  ASSERT_EQ(Shown(), qv::AccountFormWindow);
  EXPECT_EQ(TabCtrl_GetCurSel(FormItem(kTabs)), 0);
  EXPECT_EQ(SendMessageW(FormItem(kTabs), TCM_GETITEMCOUNT, 0, 0), 5);
  EXPECT_EQ(driver.ComboItems(FormItem(1066)),
            (std::vector<std::wstring>{L"Analyst", L"Competitor", L"Customer", L"Integrator", L"Investor",
                                       L"Partner", L"Press", L"Prospect", L"Reseller", L"Other"}));
  EXPECT_EQ(driver.ComboSelection(FormItem(1066)), -1);
  EXPECT_EQ(driver.Text(FormItem(1066)), L"");
  struct Field {
    int tab, id, limit, property;
  };
  const Field fields[] = {
      {0, 1001, 50, 2},   {0, 1066, 50, 3},   {0, 1068, 50, 5},   {0, 1069, 50, 6},   {0, 1070, 50, 7},
      {1, 1077, 50, 8},   {1, 1078, 50, 9},   {1, 1079, 50, 10},  {1, 1080, 50, 11},  {1, 1081, 50, 12},
      {1, 1082, 50, 13},  {2, 1089, 150, 14}, {2, 1090, 50, 15},  {2, 1091, 50, 16},  {2, 1092, 50, 17},
      {2, 1093, 50, 18},  {3, 1094, 150, 19}, {3, 1095, 50, 20},  {3, 1096, 50, 21},  {3, 1097, 50, 22},
      {3, 1098, 50, 23},  {4, 1111, 500, 26},
  };
  for (const Field& f : fields) {
    ce::test::SwitchTab(FormItem(kTabs), f.tab);
    ASSERT_TRUE(driver.Visible(FormItem(f.id))) << f.id;
    for (const Field& other : fields) {
      if (other.tab == f.tab) continue;
      EXPECT_FALSE(driver.Visible(FormItem(other.id))) << other.id << " on tab " << f.tab;
    }
    driver.Tap(FormItem(f.id));
    // Each field gets its own letter, so the saved record shows where each text went.
    driver.Type(std::wstring(static_cast<std::size_t>(f.limit) + 3, static_cast<wchar_t>(L'a' + f.property - 2)));
    EXPECT_EQ(driver.Text(FormItem(f.id)).size(), static_cast<std::size_t>(f.limit)) << f.id;
  }
  driver.Tap(FormItem(kSave));
  ASSERT_EQ(Shown(), qv::AccountListWindow);
  RecordValues saved = qv::ReadAllRecords(qv::AccountsStore).at(0);
  ASSERT_EQ(saved.size(), 26u);
  for (const Field& f : fields) {
    EXPECT_EQ(saved[static_cast<std::size_t>(f.property) - 1],
              std::wstring(static_cast<std::size_t>(f.limit), static_cast<wchar_t>(L'a' + f.property - 2)))
        << f.property;
  }
  EXPECT_EQ(saved[3], L"Unfiled");
  EXPECT_EQ(SendMessageW(ListItem(kList), LVM_GETCOLUMNWIDTH, 0, 0), 240);
  EXPECT_EQ(SendMessageW(ListItem(kList), LVM_GETCOLUMNWIDTH, 1, 0), 0);
}

// The seeded industries, never a category, in alphabetical order: after "All" and "Unfiled" in
// the list's filter, after "Unfiled" in the form's industry box.
TEST_F(AccountScreens, TheIndustryChoicesAreTheSeededIndustries) {
  const std::vector<std::wstring> industries{
      L"Apparel", L"Banking", L"Biotechnology", L"Chemicals", L"Communications", L"Construction",
      L"Consulting", L"Education", L"Electronics", L"Energy", L"Engineering", L"Entertainment",
      L"Environmental", L"Finance", L"Government", L"Healthcare", L"Hospitality", L"Insurance",
      L"Machinery", L"Manufacturing", L"Media", L"Not For Profit", L"Other", L"Recreation", L"Retail",
      L"Shipping", L"Technology", L"Telecommunications", L"Transportation", L"Utilities"};
  OpenAccounts();
  std::vector<std::wstring> box{L"Unfiled"};
  box.insert(box.end(), industries.begin(), industries.end());
  EXPECT_EQ(driver.ComboItems(FormItem(kIndustry)), box);
  EXPECT_EQ(driver.ComboSelection(FormItem(kIndustry)), 0);
  TypeName(L"Acme");
  driver.Tap(FormItem(kSave));
  std::vector<std::wstring> filter{L"All", L"Unfiled"};
  filter.insert(filter.end(), industries.begin(), industries.end());
  EXPECT_EQ(driver.ComboItems(ListItem(kIndustryFilter)), filter);
  EXPECT_EQ(driver.ComboSelection(ListItem(kIndustryFilter)), 0);
  EXPECT_EQ(qv::AccountIndustryFilterText, L"All");
}

// Makes the object store refuse one kind of write ("INSERT", "UPDATE" or "DELETE") into one
// store from now on, as a full disk would; a trigger put in by a second connection.
void RefuseWrites(const std::filesystem::path& deviceFolder, const char* write, const std::wstring& store) {
  const std::string name(store.begin(), store.end());
  const std::string sql = std::string("CREATE TRIGGER refuse BEFORE ") + write + " ON records WHEN " +
                          (std::string(write) == "DELETE" ? "OLD" : "NEW") +
                          ".store = (SELECT id FROM stores WHERE name = '" + name +
                          "') BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
  qv::testing::RunSqlOnFile(deviceFolder / "quorvel.db", sql);
}

// A Save, Delete or Clear whose writes fail, or that finds the records file held by another
// program, says so and changes nothing: neither the account store nor any holder; a refused
// Save keeps the form with what was typed.
enum class Act { NewAccount, Rename, Delete, Clear };
struct FailedWrite {
  const char* name;
  Act act;
  const char* write;  // the write that fails; nullptr: the file is held by another program
  const wchar_t* store;
  const wchar_t* message;
};

class AccountWriteFailures : public AccountScreens, public ::testing::WithParamInterface<FailedWrite> {};

TEST_P(AccountWriteFailures, SayWhatFailedAndChangeNothing) {
  const FailedWrite& c = GetParam();
  Add(qv::AccountsStore, {AccountRecord(L"1", L"Acme")});
  SeedHolders();
  OpenAccounts();
  std::optional<qv::testing::HeldRecordsFile> held;
  if (c.write)
    RefuseWrites(driver.DeviceFolder(), c.write, c.store);
  else
    held.emplace(driver.DeviceFolder() / "quorvel.db");
  const bool onForm = c.act == Act::NewAccount || c.act == Act::Rename;
  if (onForm) {
    if (c.act == Act::NewAccount) {
      driver.Tap(ListItem(kNew));
    } else {
      RowCommand(0, 7100);
    }
    TypeName(L"Acme Ltd");
    driver.AnswerMessageBox(IDOK);
    driver.Tap(FormItem(kSave));
  } else {
    auto answers = [&] {
      driver.AnswerMessageBox(IDYES);
      driver.AnswerMessageBox(IDOK);
    };
    if (c.act == Act::Delete) {
      RowCommand(0, 7101, answers);
    } else {
      answers();
      driver.Tap(ListItem(kClear));
    }
  }
  if (held) {
    EXPECT_TRUE(held->Met());
  }
  ASSERT_FALSE(driver.MessageBoxes().empty());
  EXPECT_EQ(driver.MessageBoxes().back().text, c.message);
  EXPECT_EQ(driver.MessageBoxes().back().Icon(), MB_ICONEXCLAMATION);
  EXPECT_EQ(driver.MessageBoxes().back().caption, L"Quorvel Manager");
  if (onForm) {
    ASSERT_EQ(Shown(), qv::AccountFormWindow);
    EXPECT_EQ(driver.Text(FormItem(kName)), L"Acme Ltd");
  } else {
    EXPECT_EQ(Shown(), qv::AccountListWindow);
  }
  EXPECT_EQ(qv::ReadAllRecords(qv::AccountsStore), std::vector<RecordValues>{AccountRecord(L"1", L"Acme")});
  EXPECT_EQ(AccountHoldings(), AccountHoldingsWith(L"Acme"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountWriteFailures,
    ::testing::Values(
        FailedWrite{"new_account", Act::NewAccount, "INSERT", qv::AccountsStore,
                    L"The record could not be saved. Nothing was written."},
        FailedWrite{"rename_into_the_last_holder", Act::Rename, "UPDATE", qv::OrdersStore,
                    L"The record could not be saved. Nothing was written."},
        FailedWrite{"delete_into_the_last_holder", Act::Delete, "UPDATE", qv::OrdersStore,
                    L"The record could not be deleted."},
        FailedWrite{"clear_into_the_tasks", Act::Clear, "UPDATE", qv::TasksStore,
                    L"The records could not be deleted."},
        FailedWrite{"new_account_in_a_held_file", Act::NewAccount, nullptr, nullptr,
                    L"The record could not be saved. Nothing was written."},
        FailedWrite{"rename_in_a_held_file", Act::Rename, nullptr, nullptr,
                    L"The record could not be saved. Nothing was written."},
        FailedWrite{"delete_in_a_held_file", Act::Delete, nullptr, nullptr,
                    L"The record could not be deleted."},
        FailedWrite{"clear_in_a_held_file", Act::Clear, nullptr, nullptr,
                    L"The records could not be deleted."}),
    [](const ::testing::TestParamInfo<FailedWrite>& info) { return std::string(info.param.name); });

}  // namespace
