// The idle program: home shown, 100 000 appointments each carrying both alarms (none due), and
// the reminder timer ticking as it does before a reminder list has once been closed (every
// 100 ms). IdleHome lets a whole minute of the layer's clock pass per iteration (600 ticks, one
// of them the first of its minute, which reads the appointments again); its figure is the CPU
// time per second of that minute, so 10 ms is 1% of a core. IdleTickAfterAWrite is the one tick
// after a record was written elsewhere, which reads the appointments again too. No anchor: the
// sqlite3 shell does not idle. Run by hand: build/bench/quorvel_bench --benchmark_filter=Idle
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>

#include "app/app.h"
#include "bench/screen_stores.h"
#include "platform/resources.h"
#include "platform/testing/driver.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace {

constexpr int kAppointments = 100000;
constexpr int kTickPeriod = 100;  // ms: the shortest timer period, which the 1 ms timer gets
constexpr int kTicksPerMinute = 60'000 / kTickPeriod;

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The program at home on the appointments, made once for the run.
ce::test::Driver& IdleProgram() {
  return bench::BenchProgram("idle", [](ce::test::Driver& made) {
    bench::FillAppointmentsWithAlarms(kAppointments);
    made.Start(WinMain, ProgramResources());
  });
}

void IdleHome(benchmark::State& state) {
  ce::test::Driver& driver = IdleProgram();
  driver.AdvanceClock(kTickPeriod);  // the first tick reads the store once
  for (auto _ : state) {
    const double start = ProcessSeconds();
    for (int tick = 0; tick < kTicksPerMinute; ++tick) driver.AdvanceClock(kTickPeriod);
    state.SetIterationTime((ProcessSeconds() - start) / 60);
  }
}
BENCHMARK(IdleHome)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void IdleTickAfterAWrite(benchmark::State& state) {
  ce::test::Driver& driver = IdleProgram();
  int written = 0;
  for (auto _ : state) {
    qv::StoreHandle tasks = qv::OpenStore(qv::TasksStore);
    qv::WriteNewRecord(tasks, {std::to_wstring(++written), L"Call back"});
    qv::CloseStore(tasks);
    const double start = ProcessSeconds();
    driver.AdvanceClock(kTickPeriod);
    state.SetIterationTime(ProcessSeconds() - start);
  }
}
BENCHMARK(IdleTickAfterAWrite)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
