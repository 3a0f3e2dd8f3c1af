// Stand-ins for services that other parts of the program provide: each definition here goes
// away when its own part is merged. None of them makes a screen.
#include "app/app.h"
#include "screens/screens.h"

namespace qv {

// The reminders: nothing is ever due until they are built.
int DueReminderCount;
int ReminderListShown;
void DueReminderScan() {}
void DueAlarmScan() {}

// The master password: none is set until it is built.
std::wstring MasterPasswordText;
void ReadMasterPassword() {}

}  // namespace qv
