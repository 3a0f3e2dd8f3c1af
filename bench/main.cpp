// The benchmark program's entry; the benchmarks live in the other files of this folder. The
// program they ran through the driver is ended before main returns, while Qt still runs.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "bench/screen_stores.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qv::UseProgramScreens();  // the stores are filled before the program starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::EndBenchProgram();
  return 0;
}
