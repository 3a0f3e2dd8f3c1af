// How screens are found, opened, closed and set up, the input panel, and the custom-draw
// routines that paint every list view's rows in the colours of its colour page. The screens and
// the modules are found in the catalogue and the table that the program's wiring handed over.
#include <cstring>

#include "platform/aygshell.h"
#include "screens/module_table.h"
#include "screens/screens.h"

namespace qv {

HWND CurrentListView;
HFONT RowFont;

namespace {

// What the program's wiring handed over: its screens and the modules the families drive.
std::span<const ScreenRow> Catalogue;
std::span<const ModuleScreenParams* const> Modules;

// The row font description: height 13, width 5, weight 600; the face name is set by every
// routine but the home's, and then stays for the rest of the run.
LOGFONTW RowFontDescription = [] {
  LOGFONTW font{};
  font.lfHeight = 13;
  font.lfWidth = 5;
  font.lfWeight = 600;
  return font;
}();
LOGFONTW RowFontMadeFrom{};  // the description RowFont was made from

bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
         std::wcscmp(a.lfFaceName, b.lfFaceName) == 0;
}

// The font for the next row: made once per description, the previous one released.
HFONT RowFontFor(const LOGFONTW& description) {
  if (RowFont != nullptr && SameFont(description, RowFontMadeFrom)) return RowFont;
  if (RowFont != nullptr) DeleteObject(RowFont);
  RowFont = CreateFontIndirectW(&description);
  RowFontMadeFrom = description;
  return RowFont;
}

// The body of the four routines: every row announced, even rows in "Back I"/"Fore I",
// odd rows in "Back II"/"Fore II" of the page, each read from the live scheme now.
LRESULT CustomDrawPage(LPARAM customDraw, ColorPage page, bool namesFace) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(customDraw);
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
      if (namesFace) std::wcscpy(RowFontDescription.lfFaceName, L"MS Sans MS");
      SelectObject(draw->nmcd.hdc, RowFontFor(RowFontDescription));
      bool even = draw->nmcd.dwItemSpec % 2 == 0;
      draw->clrText = SchemeColor(page, even ? ForeI : ForeII);
      draw->clrTextBk = SchemeColor(page, even ? BackI : BackII);
      return CDRF_NEWFONT;
    }
    default:
      return CDRF_DODEFAULT;
  }
}

}  // namespace

void UseScreenCatalogue(std::span<const ScreenRow> rows) { Catalogue = rows; }
void UseModuleTable(std::span<const ModuleScreenParams* const> modules) { Modules = modules; }

const ScreenRow* FindScreen(int dialogId) {
  for (const ScreenRow& row : Catalogue) {
    if (row.dialogId == dialogId) return &row;
  }
  return nullptr;
}

bool ScreenAvailable(int dialogId) {
  const ScreenRow* row = FindScreen(dialogId);
  return row != nullptr && row->procedure != nullptr;
}

const ModuleScreenParams* FindModuleParams(int moduleCode) {
  for (const ModuleScreenParams* module : Modules)
    if (module->moduleCode == moduleCode) return module;
  return nullptr;
}

void ReleaseRowFont() {
  DeleteObject(RowFont);
  RowFont = nullptr;
  RowFontDescription.lfFaceName[0] = L'\0';
}

HWND OpenScreen(int dialogId, DLGPROC procedure, HWND owner) {
  HRSRC found = FindResourceW(AppInstance, MAKEINTRESOURCEW(dialogId), RT_DIALOG);
  HGLOBAL loaded = LoadResource(AppInstance, found);
  return CreateDialogIndirectParamW(AppInstance, static_cast<LPCDLGTEMPLATEW>(LockResource(loaded)),
                                    owner, procedure, 0);
}

HWND OpenCatalogueScreen(int dialogId, HWND owner) {
  const ScreenRow* row = FindScreen(dialogId);
  if (row == nullptr || row->procedure == nullptr) return nullptr;
  *row->window = OpenScreen(dialogId, row->procedure, owner);
  return *row->window;
}

void OpenHomeScreen() { HomeWindow = OpenScreen(IDD_HOME, HomeDlgProc, MainWindow); }

void CloseEveryScreenButReminderList() {
  for (const ScreenRow& row : Catalogue) {
    if (row.window != &ReminderListWindow) DestroyWindow(*row.window);
  }
}

void FullScreenSetUp(HWND dialog) {
  SHINITDLGINFO info{};
  info.dwMask = SHIDIM_FLAGS;
  info.hDlg = dialog;
  info.dwFlags = SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIPDOWN;
  SHInitDialog(&info);
}

void RaiseInputPanel(HWND screen) { SHSipPreference(screen, SIP_UP); }
void LowerInputPanel(HWND screen) { SHSipPreference(screen, SIP_DOWN); }

LRESULT CustomDrawMainPage(LPARAM customDraw) { return CustomDrawPage(customDraw, MainPage, false); }
LRESULT CustomDrawSubDetailsList(LPARAM customDraw) {
  return CustomDrawPage(customDraw, SubDetailsList, true);
}
LRESULT CustomDrawViewPage(LPARAM customDraw) { return CustomDrawPage(customDraw, ViewPage, true); }
LRESULT CustomDrawToolsPage(LPARAM customDraw) { return CustomDrawPage(customDraw, ToolsPage, true); }

BOOL AnswerCustomDraw(HWND dialog, WPARAM wParam, LPARAM lParam, int listViewId,
                      CustomDrawRoutine routine) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (static_cast<int>(wParam) != listViewId || header->hwndFrom != CurrentListView ||
      header->code != NM_CUSTOMDRAW) {
    return FALSE;
  }
  SetWindowLongW(dialog, DWL_MSGRESULT, routine(lParam));
  return TRUE;
}

}  // namespace qv
