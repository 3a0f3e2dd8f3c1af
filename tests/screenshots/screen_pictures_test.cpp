// Pictures of every screen and of every tab of every form, with realistic records, saved as
// build/screens/<name>.png for people to look at. Each picture starts a fresh run of the
// program; the test only checks that the screen opened and the picture was written.
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/password.h"
#include "app/reminders.h"
#include "core/password_protection.h"
#include "modules/customers/accounts/accounts.h"
#include "modules/customers/contacts/contacts.h"
#include "modules/customers/leads/leads.h"
#include "modules/sales/opportunities/opportunities.h"
#include "modules/sales/orders/orders.h"
#include "modules/sales/products/products.h"
#include "modules/sales/quotes/quotes.h"
#include "modules/service/appointments/appointments.h"
#include "modules/service/cases/cases.h"
#include "modules/service/tasks/tasks.h"
#include "platform/objectstore.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/testing/driver.h"
#include "reference/lookup.h"
#include "screens/list_family.h"
#include "screens/module_params.h"
#include "screens/screens.h"
#include "store/catalogue.h"
#include "store/store.h"
#include "tests/store/device_folder_fixture.h"

namespace qv {
namespace {

using ce::test::Driver;
using ce::test::TapListRow;

using testing::DeviceFolderTest;

// Creates the store and writes the records in order (into the running driver's device folder).
void Fill(const wchar_t* store, const std::vector<RecordValues>& records) {
  // Forwards to the store fixture's static helper, since ScreenPictures derives from the plain
  // gtest fixture and does not inherit it.
  DeviceFolderTest::Fill(store, records);
}

// The records a user of a few weeks would have: long and short names, every field filled.
void SeedRecords() {
  // Records refer to each other by text: a member carries the team's name, and the accounts below
  // repeat team and member names. Change a name here and the records that mention it need the same
  // change.
  Fill(TeamsStore, {{L"1", L"Sales"}, {L"2", L"Field Support"}});
  Fill(MembersStore, {{L"1", L"Sales", L"Maria Anders"}, {L"2", L"Sales", L"Thomas Hardy"},
                      {L"3", L"Field Support", L"Yoshi Tannamuri"}});
  // Values stand in property order, so an empty property still needs its L"" to keep the later
  // ones in place. The first record is the one with every field filled, because the form and
  // record view pictures open the first row of the list.
  Fill(AccountsStore,
       {{L"1", L"Adventure Works Cycles", L"Customer", L"Retail", L"2,500,000", L"Public", L"120",
         L"(206) 555-0100", L"(206) 555-0101", L"(206) 555-0199", L"orders@northwind.example",
         L"sales@northwind.example", L"www.northwind.example", L"4110 Old Redmond Rd.",
         L"Redmond", L"WA", L"98052", L"USA", L"1 Microsoft Way, Dock 4", L"Redmond", L"WA",
         L"98052", L"USA", L"Sales", L"Maria Anders",
         L"Long-standing retail customer; renews every spring."},
        {L"2", L"Contoso Pharmaceuticals International Ltd.", L"Prospect", L"Healthcare",
         L"", L"Private", L"4000", L"+44 20 7946 0958", L"", L"", L"info@contoso.example", L"",
         L"", L"", L"London", L"", L"EC1A 1BB", L"United Kingdom", L"", L"", L"", L"", L"",
         L"Field Support", L"Yoshi Tannamuri", L""},
        {L"3", L"Wide World Importers", L"Partner", L"Transportation", L"", L"", L"", L"",
         L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
         L""}});
  // The sixth value is the account's name, spelled as in the account records above.
  Fill(ContactsStore,
       {{L"1", L"Mrs.", L"Ann Devon", L"Ann", L"Devon", L"Adventure Works Cycles", L"Cold Call",
         L"Purchasing Manager", L"Purchasing", L"02/14/1970", L"(206) 555-0150",
         L"(206) 555-0151", L"(206) 555-0152", L"(206) 555-0153", L"ann.devon@northwind.example",
         L"ann@home.example", L"Peter Franken", L"(206) 555-0154", L"4110 Old Redmond Rd.",
         L"Redmond", L"WA", L"98052", L"USA", L"12 Orchard Lane", L"Kirkland", L"WA", L"98033",
         L"USA", L"Sales", L"Thomas Hardy", L"Prefers e-mail before 10 am."},
        {L"2", L"Mr.", L"Christopher Montgomery-Whitfield", L"Christopher",
         L"Montgomery-Whitfield", L"Contoso Pharmaceuticals International Ltd.",
         L"Existing Customer", L"Director of Clinical Operations", L"", L"", L"", L"", L"",
         L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
         L""}});
  Fill(LeadsStore,
       {{L"1", L"Self Generated", L"Met at the spring trade fair", L"Ann Devon", L"Mrs.",
         L"Helen Bennett", L"Helen", L"Bennett", L"Wide World Importers", L"Fleet Manager",
         L"Operations", L"In Process", L"Wants a quote by March", L"(425) 555-0170",
         L"(425) 555-0171", L"(425) 555-0172", L"(425) 555-0173", L"helen@blueyonder.example",
         L"hb@home.example", L"1 Airport Way", L"Seattle", L"WA", L"98158", L"USA",
         L"PO Box 42", L"Seattle", L"WA", L"98101", L"USA", L"Sales", L"Maria Anders",
         L"Call after the board meeting."},
        {L"2", L"Cold Call", L"", L"", L"Mr.", L"Jonas Bergulfsen", L"Jonas", L"Bergulfsen",
         L"Unfiled", L"", L"", L"New", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
         L"", L"", L"", L"", L"", L"", L"", L"", L""}});
}

// What the reminder list shows on a start with birthdays and due dates today.
void SeedDueReminders() {
  // The tenth value is the birth date. Its month and day match the test's clock, 14 February 2006,
  // so the contact has a birthday on the day the program starts.
  Fill(ContactsStore, {{L"1", L"", L"Ann Devon", L"Ann", L"Devon", L"Unfiled", L"", L"", L"",
                        L"02/14/1970", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
                        L"", L"", L"", L"", L"", L"", L"", L"", L"", L""}});
  // Filled by index, which is one less than the property number: task[2] is property 3, the due
  // date. It has to equal the date the test gives to SetClock, or the task is not due at start-up.
  RecordValues task(12);
  task[0] = L"1";
  task[1] = L"Call Northwind about the renewal";
  task[2] = L"02/14/2006";
  Fill(TasksStore, {task});
}

void SetMasterPassword() {
  // This runs before the program starts, so the password store has to be created here before a
  // password can be written. ASSERT_TRUE needs a function returning void, and on failure it leaves
  // only this helper, not the test that called it.
  CreateStore(PasswordStore);
  ASSERT_TRUE(ChangeMasterPassword(L"secret1", L"name of your pet", L"rex"));
}

// Looks the list up at each call, because each picture starts the program anew and a handle kept
// from an earlier run would not belong to the current home window.
HWND HomeList() { return GetDlgItem(HomeWindow, 1001); }

// A module's list from its home row, then its first record in the form (popup "Edit") or the
// record view (popup "View").
void OpenList(int homeRow) { TapListRow(HomeList(), homeRow); }
void PickOnFirstRow(Driver& driver, const ModuleScreenParams& m, int offset) {
  // The answer has to be set before the tap, as the tap is what brings up the popup menu. The
  // command is the module's base plus the offset, 0 for "Edit" and 2 for "View".
  driver.AnswerPopupMenu(static_cast<UINT>(m.listCommandBase + offset));
  // The module's list must already be open, with at least one record in it, for its first row to
  // be tapped.
  TapListRow(GetDlgItem(*FindScreen(m.listDialogId)->window, m.listViewId), 0);
}

// One row of the picture table. `window` points to the program's window variable instead of
// holding its value, because the table is built before any screen exists; the handle is read once
// `open` has run.
struct Picture {
  const char* name;
  std::function<void()> beforeStart;  // seeds what start-up reads
  std::function<void(Driver&)> open;  // from home
  HWND* window;                       // the screen that must be shown
  int tabControl = 0;                 // not 0: one picture per tab, "<name>_tab<n>.png"
};

std::filesystem::path PictureFile(const std::string& name) {
  return std::filesystem::path(QV_BUILD_DIR) / "screens" / (name + ".png");
}

class ScreenPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lets go of any object store left open earlier in this process, before the first picture sets
    // up its own device folder.
    ce::CloseObjectStore();
    // List state and selection live in program variables that outlast a run within this process,
    // so they are cleared for the modules whose lists and records are opened here.
    for (const ModuleScreenParams* m : {&AccountScreenParams, &ContactScreenParams, &LeadScreenParams}) {
      ResetRememberedListState(*m);
      m->selectedKey->clear();
      m->selectedNumber->clear();
    }
    // These program variables are also reset by hand, so that reminders, a password text or a
    // member number left from an earlier test cannot show up in the pictures.
    ReminderListShown = 0;
    DueReminderCount = 0;
    DueReminderRows.clear();
    MasterPasswordText.clear();
    MemberNumberCounter = L"0";
    // libsodium's minimum cost keeps the password hashing for the login picture quick. TearDown
    // puts the interactive limits back for tests that follow in the same process.
    SetSecretHashLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
    // The name "x" only serves to form a path; parent_path() drops it again and leaves the screens
    // folder, which is created if it is not there yet.
    std::filesystem::create_directories(PictureFile("x").parent_path());
  }
  void TearDown() override {
    UseInteractiveSecretHashLimits();
    ce::CloseObjectStore();
  }
};

TEST_F(ScreenPictures, EveryScreenAndEveryFormTab) {
  const ModuleScreenParams& accounts = AccountScreenParams;
  const ModuleScreenParams& contacts = ContactScreenParams;
  const ModuleScreenParams& leads = LeadScreenParams;
  // These helpers build the `open` step of a table row. They capture commands and row numbers by
  // value, because the returned function runs long after the helper has ended.
  auto menu = [](UINT command) { return [command](Driver& d) { d.TapMenuBarButton(command); }; };
  auto tools = [](UINT item) { return [item](Driver& d) { d.TapMenuBarItem(IDM_TOOLS, item); }; };
  auto list = [](int row) { return [row](Driver&) { OpenList(row); }; };
  // Holds the module parameters by reference, which works because the callers pass references to
  // the program's own parameter objects and not temporaries.
  auto pick = [](const ModuleScreenParams& m, int row, int offset) {
    return [&m, row, offset](Driver& d) {
      OpenList(row);
      PickOnFirstRow(d, m, offset);
    };
  };
  constexpr int kEdit = 0, kView = 2;
  // What a tap on a home row opens depends on the records: row 0 shows the account list when
  // accounts exist and an empty account form when there are none. That is why "account_list" and
  // "new_account_form" tap the same row, and why the latter's name is compared in the loop below;
  // renaming it needs a change in both places.
  const Picture pictures[] = {
      {"home", {}, [](Driver&) {}, &HomeWindow},
      {"about", {}, menu(IDM_ABOUT), &AboutWindow},
      {"help", {}, menu(IDM_HELP), &HelpWindow},
      {"color_scheme", {}, menu(IDM_COLORS), &ColorSchemeWindow},
      {"change_password", {}, menu(IDM_PASSWORD), &ChangePasswordWindow},
      {"login", SetMasterPassword, [](Driver&) {}, &LoginWindow},
      {"reminder_list", SeedDueReminders, [](Driver&) {}, &ReminderListWindow},
      {"teams", {}, [](Driver&) { TapListRow(HomeList(), 10); }, &TeamListWindow},
      {"members", {},
       [](Driver& d) {
         // Row 10 opens the teams. The popup answer is then set, and the tap on the first team,
         // one of the seeded records, leads on to its members.
         TapListRow(HomeList(), 10);
         d.AnswerPopupMenu(1009);
         TapListRow(GetDlgItem(TeamListWindow, TeamScreenParams.listViewId), 0);
       },
       &MemberListWindow},
      {"industries", {}, tools(IDM_INDUSTRY), &IndustryListWindow},
      {"categories", {}, tools(IDM_CATEGORY), &CategoryListWindow},
      {"account_list", {}, list(0), &AccountListWindow},
      {"contact_list", {}, list(1), &ContactListWindow},
      {"lead_list", {}, list(2), &LeadListWindow},
      {"account_form", {}, pick(accounts, 0, kEdit), &AccountFormWindow, accounts.tabControlId},
      {"contact_form", {}, pick(contacts, 1, kEdit), &ContactFormWindow, contacts.tabControlId},
      {"lead_form", {}, pick(leads, 2, kEdit), &LeadFormWindow, leads.tabControlId},
      {"new_account_form", {}, [](Driver&) { TapListRow(HomeList(), 0); }, &AccountFormWindow},
      {"record_view_contact", {}, pick(contacts, 1, kView), &RecordViewWindow},
      {"record_view_lead", {}, pick(leads, 2, kView), &RecordViewWindow},
      // The other modules' forms, opened empty from home (their stores hold no record).
      {"new_opportunity_form", {}, list(3), &OpportunityFormWindow, OpportunityScreenParams.tabControlId},
      {"new_quote_form", {}, list(4), &QuoteFormWindow, QuoteScreenParams.tabControlId},
      {"new_order_form", {}, list(5), &OrderFormWindow, OrderScreenParams.tabControlId},
      {"new_product_form", {}, list(6), &ProductFormWindow, ProductScreenParams.tabControlId},
      {"new_case_form", {}, list(7), &CaseFormWindow, CaseScreenParams.tabControlId},
      {"new_task_form", {}, list(8), &TaskFormWindow, TaskScreenParams.tabControlId},
      {"new_appointment_form", {}, list(9), &AppointmentFormWindow, AppointmentScreenParams.tabControlId},
  };
  // Each pass has its own Driver, destroyed at the end of the pass, so no picture depends on the
  // one before it. The trace adds the picture's name to a failure message.
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.name);
    // Closed before the new driver is made, so that the store opened during the previous picture
    // is not carried over into this one.
    ce::CloseObjectStore();
    Driver driver;
    // The clock is set before Start because the reminder scan belongs to start-up and compares the
    // seeded dates with this moment.
    driver.SetClock(2006, 2, 14, 9, 0, 0);
    // Seeding comes before Start for the login and reminder pictures, since the program decides
    // while starting whether to show those screens.
    if (p.beforeStart) p.beforeStart();
    driver.Start(WinMain, ProgramResources());
    // The module records go in after start-up has made and seeded the stores; the new account
    // form is opened from an empty account store.
    if (!p.beforeStart && std::string(p.name) != "new_account_form") SeedRecords();
    p.open(driver);
    // Only now is the window variable read, after `open` has run. A wrong screen ends the whole
    // test here, so the pictures after it are not taken, whereas a picture that cannot be saved
    // lets the loop go on.
    ASSERT_EQ(driver.ShownDialog(), *p.window);
    if (p.tabControl == 0) {
      EXPECT_TRUE(driver.SavePng(PictureFile(p.name)));
      continue;
    }
    HWND tabs = GetDlgItem(*p.window, p.tabControl);
    // The number of tabs is asked of the control itself, so a tab added to a form gets its picture
    // without a change to the table.
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int tab = 0; tab < count; ++tab) {
      // The tab is switched before saving, and tabs count from 0: the first picture of the account
      // form is account_form_tab0.png.
      ce::test::SwitchTab(tabs, tab);
      EXPECT_TRUE(driver.SavePng(PictureFile(std::string(p.name) + "_tab" + std::to_string(tab))));
    }
  }
}

}  // namespace
}  // namespace qv
