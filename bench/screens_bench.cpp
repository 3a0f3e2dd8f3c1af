// The screens at the sizes a real user reaches, through the test driver as a user taps them:
// every list opened from home (or the Tools menu) and every form opened New and Edit from its
// list, with 10 000 and 100 000 records in every store and as many names in the boxes; the
// keystroke refill of the Accounts list; and beside them the sqlite3 shell ordering the same
// rows by a folded key. Each figure is the wall time from the tap until the program is idle
// with the screen drawn. Run by hand (the 100 000 runs take a few minutes to set up):
//   build/bench/quorvel_bench --benchmark_filter=Screens
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "bench/screen_stores.h"
#include "platform/testing/commctrl_driver.h"
#include "platform/resources.h"
#include "platform/testing/driver.h"
#include "reference/lookup.h"
#include "screens/list_fill.h"
#include "screens/module_table.h"
#include "screens/screens.h"
#include "store/store.h"

namespace {

constexpr int kHomeList = 1001;
constexpr int kSizes[] = {10000, 100000};

// The program running on stores of one size; a benchmark of another size starts it afresh.
struct SizedProgram {
  ce::test::Driver* driver;
  std::filesystem::path anchor;
};

SizedProgram ProgramOfSize(int size) {
  ce::test::Driver& driver =
      bench::BenchProgram("screens " + std::to_string(size), [size](ce::test::Driver& made) {
        bench::FillStores(size);
        bench::WriteAnchorTables(made.DeviceFolder() / "anchor.db");
        made.Start(WinMain, ProgramResources());
      });
  return {&driver, driver.DeviceFolder() / "anchor.db"};
}

// Runs the tap, paints the screen then shown, and gives the seconds both took.
double Timed(ce::test::Driver& driver, const std::function<void()>& tap) {
  const auto start = std::chrono::steady_clock::now();
  tap();
  if (QWidget* shown = ce::test::Driver::WidgetOf(driver.ShownDialog())) shown->repaint();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ce::HWND ScreenWindow(int dialogId) { return *qv::FindScreen(dialogId)->window; }

// ---- the module lists and forms -------------------------------------------------------------

struct ModuleScreen {
  const char* name;
  int code;
  int homeRow;
};
const ModuleScreen kModules[] = {
    {"Accounts", 2, 0}, {"Contacts", 1, 1}, {"Leads", 3, 2},  {"Opportunities", 4, 3},
    {"Quotes", 5, 4},   {"Orders", 11, 5},  {"Products", 10, 6}, {"Cases", 7, 7},
    {"Tasks", 8, 8},    {"Appointments", 9, 9},
};

void TapHomeRow(int row) { ce::test::TapListRow(ce::GetDlgItem(qv::HomeWindow, kHomeList), row); }

void OpenModuleList(benchmark::State& state, const ModuleScreen& module, int size) {
  SizedProgram program = ProgramOfSize(size);
  const qv::ModuleScreenParams& m = *qv::FindModuleParams(module.code);
  for (auto _ : state) {
    state.SetIterationTime(Timed(*program.driver, [&] { TapHomeRow(module.homeRow); }));
    program.driver->Tap(ScreenWindow(m.listDialogId), m.cancelId);
  }
}

// From the list: "New" (mode 0) or the first row's "Edit" (mode 1); the form's Cancel goes back.
void OpenModuleForm(benchmark::State& state, const ModuleScreen& module, int size, int mode) {
  SizedProgram program = ProgramOfSize(size);
  ce::test::Driver& driver = *program.driver;
  const qv::ModuleScreenParams& m = *qv::FindModuleParams(module.code);
  TapHomeRow(module.homeRow);
  for (auto _ : state) {
    const ce::HWND list = ScreenWindow(m.listDialogId);
    state.SetIterationTime(Timed(driver, [&] {
      if (mode == 0) {
        driver.Tap(list, m.newId);
      } else {
        driver.AnswerPopupMenu(static_cast<ce::UINT>(m.listCommandBase));
        ce::test::TapListRow(ce::GetDlgItem(list, m.listViewId), 0);
      }
    }));
    driver.Tap(ScreenWindow(m.formDialogId), m.formCancelId);
  }
  driver.Tap(ScreenWindow(m.listDialogId), m.cancelId);
}

// ---- the lookup lists -----------------------------------------------------------------------

struct LookupScreen {
  const char* name;
  int dialogId;
  const qv::LookupScreenParams* params;
  std::function<void(ce::test::Driver&)> open;
};

void OpenLookupList(benchmark::State& state, const LookupScreen& screen, int size) {
  SizedProgram program = ProgramOfSize(size);
  for (auto _ : state) {
    state.SetIterationTime(Timed(*program.driver, [&] { screen.open(*program.driver); }));
    program.driver->Tap(ScreenWindow(screen.dialogId), screen.params->cancelButtonId);
  }
}

// ---- the dropped lists ----------------------------------------------------------------------

// The account box of the Contacts form (`inForm`) or the account filter of the Contacts list,
// each holding as many names as there are accounts: a tap on the box's arrow drops its list,
// timed until the list is drawn; closing it again is not timed.
void DropAccountList(benchmark::State& state, int size, bool inForm) {
  constexpr int kFormAccountBox = 1009;
  SizedProgram program = ProgramOfSize(size);
  ce::test::Driver& driver = *program.driver;
  const qv::ModuleScreenParams& m = *qv::FindModuleParams(1);
  TapHomeRow(1);
  ce::HWND screen = ScreenWindow(m.listDialogId);
  if (inForm) {
    driver.Tap(screen, m.newId);
    screen = ScreenWindow(m.formDialogId);
  }
  const ce::HWND box = ce::GetDlgItem(screen, inForm ? kFormAccountBox : m.filters[0].controlId);
  auto* combo = qobject_cast<QComboBox*>(ce::test::Driver::WidgetOf(box));
  if (!combo) {
    state.SkipWithError("the account box is no combo box");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    driver.TapAt(box, ce::POINT{combo->width() - 4, combo->height() / 2});
    QWidget* dropped = combo->view()->window();
    if (!dropped->isVisible()) {
      state.SkipWithError("the tap dropped no list");
      break;
    }
    dropped->repaint();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ce::SendMessageW(box, ce::CB_SHOWDROPDOWN, ce::FALSE, 0);
    driver.Pump();
  }
  driver.Tap(screen, inForm ? m.formCancelId : m.cancelId);
  if (inForm) driver.Tap(ScreenWindow(m.listDialogId), m.cancelId);
}

// ---- the keystroke refill of the Accounts list ----------------------------------------------

// Adds a record to a store that no screen reads: the object store has changed, so the next fill
// reads its store again, as the first refill after a user's change does.
void ChangeTheStores() {
  const std::wstring store = L"Bench_Changes";
  qv::CreateStore(store);
  qv::StoreHandle handle = qv::OpenStore(store);
  qv::WriteNewRecord(handle, {L"change"});
  qv::CloseStore(handle);
}

// One keystroke into the search edit: a letter that some names start with, then the backspace
// that empties the search and lists every row again. Each is timed alone. A refill takes its rows
// from the pass that the list's last fill made while the store and the filters are unchanged;
// with `readStore`, the stores are changed before each timed keystroke, so that its refill reads
// the whole store again.
void AccountSearchKeystroke(benchmark::State& state, int size, bool backspace, bool readStore) {
  SizedProgram program = ProgramOfSize(size);
  ce::test::Driver& driver = *program.driver;
  const qv::ModuleScreenParams& m = *qv::FindModuleParams(2);
  TapHomeRow(0);
  const ce::HWND list = ScreenWindow(m.listDialogId);
  driver.Tap(list, m.searchEditId);
  for (auto _ : state) {
    if (backspace) {
      driver.Type(L"b");
      if (readStore) ChangeTheStores();
      state.SetIterationTime(Timed(driver, [&] { driver.PressKey(ce::VK_BACK); }));
    } else {
      if (readStore) ChangeTheStores();
      state.SetIterationTime(Timed(driver, [&] { driver.Type(L"b"); }));
      driver.PressKey(ce::VK_BACK);
    }
  }
  driver.Tap(list, m.cancelId);
}

// The fill alone, without the window, after a change of the stores: one pass over the accounts,
// every row listed and sorted.
void AccountRowsFill(benchmark::State& state, int size) {
  ProgramOfSize(size);
  const qv::ModuleScreenParams& m = *qv::FindModuleParams(2);
  for (auto _ : state) {
    ChangeTheStores();
    const auto start = std::chrono::steady_clock::now();
    const qv::ListRows rows = qv::FillModuleRows(m, false);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::DoNotOptimize(rows.size());
  }
}

// ---- the anchor ---------------------------------------------------------------------------

void ShellOrderBy(benchmark::State& state, const ModuleScreen& module, int size) {
  SizedProgram program = ProgramOfSize(size);
  const std::string sql = bench::AnchorListQuery(*qv::FindModuleParams(module.code));
  for (auto _ : state) {
    const double seconds = bench::RunShell(program.anchor, sql);
    if (seconds < 0) {
      state.SkipWithError("the sqlite3 shell could not be run");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void Register(const std::string& name, int iterations, std::function<void(benchmark::State&)> run) {
  benchmark::RegisterBenchmark(name.c_str(), [run](benchmark::State& state) { run(state); })
      ->UseManualTime()
      ->Iterations(iterations)
      ->Unit(benchmark::kMillisecond);
}

// Every benchmark of one size runs before any of the next, so each size is set up once.
int RegisterAll() {
  const LookupScreen lookups[] = {
      {"Teams", qv::IDD_TEAMS, &qv::TeamScreenParams, [](ce::test::Driver&) { TapHomeRow(10); }},
      {"Industries", qv::IDD_INDUSTRIES, &qv::IndustryScreenParams,
       [](ce::test::Driver& d) { d.TapMenuBarItem(qv::IDM_TOOLS, qv::IDM_INDUSTRY); }},
      {"Categories", qv::IDD_CATEGORIES, &qv::CategoryScreenParams,
       [](ce::test::Driver& d) { d.TapMenuBarItem(qv::IDM_TOOLS, qv::IDM_CATEGORY); }},
  };
  for (int size : kSizes) {
    const std::string at = "/" + std::to_string(size);
    const int iterations = size > 10000 ? 3 : 10;
    for (const ModuleScreen& module : kModules) {
      const std::string name = module.name;
      Register("ScreensOpenList/" + name + at, iterations,
               [=](benchmark::State& s) { OpenModuleList(s, module, size); });
      Register("ScreensShellOrderBy/" + name + at, iterations,
               [=](benchmark::State& s) { ShellOrderBy(s, module, size); });
      Register("ScreensOpenFormNew/" + name + at, iterations,
               [=](benchmark::State& s) { OpenModuleForm(s, module, size, 0); });
      Register("ScreensOpenFormEdit/" + name + at, iterations,
               [=](benchmark::State& s) { OpenModuleForm(s, module, size, 1); });
    }
    for (const LookupScreen& lookup : lookups)
      Register(std::string("ScreensOpenList/") + lookup.name + at, iterations,
               [=](benchmark::State& s) { OpenLookupList(s, lookup, size); });
    Register("ScreensDropList/ContactAccountBox" + at, iterations,
             [=](benchmark::State& s) { DropAccountList(s, size, true); });
    Register("ScreensDropList/ContactAccountFilter" + at, iterations,
             [=](benchmark::State& s) { DropAccountList(s, size, false); });
    Register("ScreensAccountRows" + at, iterations * 3,
             [=](benchmark::State& s) { AccountRowsFill(s, size); });
    Register("ScreensKeystrokeRefill/Letter" + at, iterations * 3,
             [=](benchmark::State& s) { AccountSearchKeystroke(s, size, false, false); });
    Register("ScreensKeystrokeRefill/EveryRow" + at, iterations * 3,
             [=](benchmark::State& s) { AccountSearchKeystroke(s, size, true, false); });
    Register("ScreensKeystrokeRefill/LetterReadingStore" + at, iterations * 3,
             [=](benchmark::State& s) { AccountSearchKeystroke(s, size, false, true); });
    Register("ScreensKeystrokeRefill/EveryRowReadingStore" + at, iterations * 3,
             [=](benchmark::State& s) { AccountSearchKeystroke(s, size, true, true); });
  }
  return 0;
}
const int registered = RegisterAll();

}  // namespace
