// The screen framework: the screens' window variables and the catalogue in which the program's
// wiring lists them (app/catalogue.cpp), the one way a screen is opened (OpenScreen), the
// full-screen set-up, the input panel, and the custom-draw contract by which every list view
// paints its rows in its colour page.
#pragma once
#include <span>

#include "platform/commctrl.h"
#include "platform/windows.h"
#include "screens/program_state.h"

namespace qv {

using namespace ce;

// Each screen's window lives in a variable of its own: the last window opened for it.
inline HWND AboutWindow, HomeWindow, ContactFormWindow, ContactListWindow, TeamListWindow,
    MemberListWindow, RecordViewWindow, AccountFormWindow, AccountListWindow, LeadListWindow,
    LeadFormWindow, OpportunityListWindow, OpportunityFormWindow, QuoteListWindow,
    QuoteFormWindow, CaseListWindow, CaseFormWindow, TaskListWindow, TaskFormWindow,
    AppointmentListWindow, AppointmentFormWindow, ProductFormWindow, CategoryListWindow,
    IndustryListWindow, ProductListWindow, OrderListWindow, OrderFormWindow, HelpWindow,
    ColorSchemeWindow, ChangePasswordWindow, LoginWindow, ReminderListWindow;

// Dialog template ids of the screens that the framework and the main window open by name.
constexpr int IDD_ABOUT = 103;
constexpr int IDD_HOME = 104;
constexpr int IDD_TEAMS = 109;
constexpr int IDD_CATEGORIES = 159;
constexpr int IDD_INDUSTRIES = 160;
constexpr int IDD_HELP = 166;
constexpr int IDD_COLOR_SCHEME = 168;
constexpr int IDD_CHANGE_PASSWORD = 188;
constexpr int IDD_LOGIN = 189;
constexpr int IDD_REMINDER_LIST = 190;

// One row of the catalogue: a screen, its dialog procedure and its window variable.
struct ScreenRow {
  int dialogId;
  const wchar_t* screen;   // what the screen is, for people
  DLGPROC procedure;
  HWND* window;            // the screen's window variable
  int listViewId;          // 0 when the screen has no list view
  ColorPage page;          // the colour page of its list rows (unused without a list view)
};
// Makes `rows` the catalogue in which the screens are found; it must outlive every screen.
void UseScreenCatalogue(std::span<const ScreenRow> rows);

// The catalogue row of a dialog id, or nullptr.
const ScreenRow* FindScreen(int dialogId);
// Whether the dialog id is a screen of the catalogue that has a procedure.
bool ScreenAvailable(int dialogId);
// Creates the screen from its dialog template, owned by `owner` (the main window); its set-up
// runs inside this call. The caller keeps the window in the screen's variable.
HWND OpenScreen(int dialogId, DLGPROC procedure, HWND owner);
// Opens a screen of the catalogue by its row and keeps its window in the row's variable.
// Returns none for a dialog id that is not such a screen.
HWND OpenCatalogueScreen(int dialogId, HWND owner);
// Opens the home screen, owned by the main window, into HomeWindow.
void OpenHomeScreen();
// Destroys the window of every screen but the reminder list, without asking anything.
void CloseEveryScreenButReminderList();

// The first step of every screen's set-up: full-screen above the menu bar, input panel down.
void FullScreenSetUp(HWND dialog);
void RaiseInputPanel(HWND screen);
void LowerInputPanel(HWND screen);

// The custom-draw contract.
extern HWND CurrentListView;   // the list view of the screen now shown
extern HFONT RowFont;          // the font the custom-draw routines select for a row
// Releases RowFont at the end of the run; the next run starts with the home's description.
void ReleaseRowFont();
using CustomDrawRoutine = LRESULT (*)(LPARAM customDraw);
LRESULT CustomDrawMainPage(LPARAM customDraw);
LRESULT CustomDrawSubDetailsList(LPARAM customDraw);
LRESULT CustomDrawViewPage(LPARAM customDraw);
LRESULT CustomDrawToolsPage(LPARAM customDraw);
// Answers a screen's WM_NOTIFY by the contract: for NM_CUSTOMDRAW from list view
// `listViewId` that is CurrentListView, paints with `routine`, stores its result as the
// dialog's message result and returns TRUE; FALSE for every other notification.
BOOL AnswerCustomDraw(HWND dialog, WPARAM wParam, LPARAM lParam, int listViewId,
                      CustomDrawRoutine routine);

BOOL HomeDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the home screen uses of the list and form families (ModuleCode, from-home flag; mode 0
// new, 1 edit).
void OpenModuleList(int moduleCode, bool fromHome);
void OpenModuleForm(int moduleCode, int mode);

}  // namespace qv
