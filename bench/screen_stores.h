// The stores that the screen benchmarks run on: every module store, the teams, the members and
// the industry and category names filled with `size` records each, their names spread over the
// alphabet in a store order unlike their sorted order (case twins and accented letters among
// them), every name box of the forms and list filters naming records of its source store.
// Beside them, the same rows in plain SQLite tables for the sqlite3 shell, the anchor.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/testing/driver.h"

#include "screens/module_params.h"

namespace bench {

// The program that the screen and idle benchmarks run through the driver, one at a time: asking
// for the program of another name ends the one before and starts this one in a device folder of
// its own, after `prepare` (given the new driver) filled its stores.
ce::test::Driver& BenchProgram(const std::string& name,
                               const std::function<void(ce::test::Driver&)>& prepare);
// Ends the program, if any; called at the end of main, while Qt still runs.
void EndBenchProgram();

// The i-th name of a store (0 <= i < size): unique in its store.
std::wstring StoreName(const std::wstring& store, int i);

// Fills the stores of the device folder in use (XDG_DATA_HOME), in one transaction.
void FillStores(int size);
// Fills only the appointments, each carrying both alarms at minutes of days other than the
// benchmarks' clock's day, so that every alarm text is read and none is due.
void FillAppointmentsWithAlarms(int size);

// Writes the module stores' rows into `file` as tables m<module code>(p1, ..., pN) of text.
void WriteAnchorTables(const std::filesystem::path& file);

// The shell's query that lists what the module's list shows when every filter lets all pass,
// ordered by the lower-case sort property.
std::string AnchorListQuery(const qv::ModuleScreenParams& module);

// Runs the sqlite3 shell on `file` with `sql`, its output thrown away; the wall seconds it took,
// or a negative number when it could not be run.
double RunShell(const std::filesystem::path& file, const std::string& sql);

}  // namespace bench
