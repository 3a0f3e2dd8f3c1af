// The modal calls: popup menus, message boxes, the file dialogs and the colour chooser. Each
// runs inside a ModalScope, so that timer ticks wait until it has returned. In the real program
// each is a Qt window with its own nested loop, placed with the program window (a menu inside
// it, a box or dialog centred over it); under the test driver each takes the answer the test
// queued, unless the test asked to see the real windows. A popup menu's choice is posted to its
// owner as WM_COMMAND after it has closed. The file dialogs start in the user's documents folder
// and then where the last one was left, wide enough to show that folder. While the program ends
// on a termination request, the open windows are closed and a new call returns its cancel
// answer at once; once the display is gone, a new call ends the program instead of showing.
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleOptionComboBox>

#include <cmath>

#include "platform/commdlg.h"
#include "platform/core.h"
#include "platform/desktop.h"

namespace ce::detail {
namespace {

struct MenuItem {
  UINT flags = 0;
  UINT_PTR id = 0;
  std::wstring text;
};

struct MenuState {
  std::map<std::uintptr_t, std::vector<MenuItem>> menus;
};

MenuState& Menus() {
  static MenuState state;
  return state;
}

bool modalCallsShownUnderTest = false;

// Whether a modal call returns at once with its cancel answer, without showing: while the program
// ends on request. On a display that is gone the program ends here.
bool ModalCallRefused() {
  EndIfDisplayGone();
  return ProgramEnding();
}

// The least size of a file dialog in device pixels, half as wide again as the program window:
// 720 x 480 screen pixels at the usual zoom of 2.
constexpr QSize kFileDialogLeast(360, 240);

// The folder the last file dialog was left in; empty before the first.
QString& LastFileDialogFolder() {
  static QString folder;
  return folder;
}

std::vector<MenuItem>* MenuOf(HMENU menu) {
  auto& menus = Menus().menus;
  auto it = menus.find(HandleNumber(menu));
  return it == menus.end() ? nullptr : &it->second;
}

UINT RealPopupMenu(POINT screenPoint, UINT flags, const std::vector<PopupItem>& items) {
  QMenu menu(DeviceScreen());
  for (const PopupItem& item : items) {
    if (item.separator) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(ToQ(item.text));
    action->setData(item.command);
    action->setEnabled(item.enabled);
  }
  // The flags name the side of the point the menu prefers; it keeps inside the program window.
  PopupRule rule;
  if (flags & TPM_CENTERALIGN) rule.across = PopupRule::Across::Centred;
  else if (flags & TPM_RIGHTALIGN) rule.across = PopupRule::Across::FromRight;
  if (flags & TPM_BOTTOMALIGN) rule.down = PopupRule::Down::Above;
  else if (flags & TPM_VCENTERALIGN) rule.down = PopupRule::Down::Centred;
  QPoint at = DeviceScreen()->mapToGlobal(QPoint(screenPoint.x, screenPoint.y - kTitleStrip));
  QRect place = PlacePopup(QRect(at, QSize(0, 0)), menu.sizeHint(), ProgramWindowRect(), rule);
  QAction* chosen = menu.exec(place.topLeft());
  return chosen ? chosen->data().toUInt() : 0;
}

// Qt reads a filter's patterns from the last parentheses of its text. The dialog shows only the
// text before them: the program's filter name, which already says what it lists.
QString FilterText(const std::pair<std::wstring, std::wstring>& filter) {
  return ToQ(filter.first) + QStringLiteral(" (") + ToQ(filter.second).replace(QLatin1Char(';'), QLatin1Char(' ')) +
         QLatin1Char(')');
}

// The folder where a file dialog starts: where the last one was left, else the user's documents
// folder, else home.
QString FileDialogFolder() {
  const QString& last = LastFileDialogFolder();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// How much wider the folder box ("Look in") must be to show its folder whole: the box draws
// the folder's icon and a gap of 4 pixels before the text in its field.
int FolderBoxShortfall(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  const qreal text = QFontMetricsF(box.font()).horizontalAdvance(box.currentText());
  const int wanted = static_cast<int>(std::ceil(text)) + box.iconSize().width() + 4;
  return std::max(0, wanted - field.width());
}

// A file dialog opens at least as large as the program window and kFileDialogLeast, as large as
// it needs to be, and wide enough for its folder box to show the folder it starts in; never
// larger than the screen.
void SizeFileDialog(QFileDialog& dialog) {
  QSize size = ProgramWindowRect().size().expandedTo(kFileDialogLeast).expandedTo(dialog.minimumSizeHint());
  dialog.resize(size);
  if (QLayout* layout = dialog.layout()) layout->activate();
  if (auto* folder = dialog.findChild<QComboBox*>(QStringLiteral("lookInCombo")))
    size.rwidth() += FolderBoxShortfall(*folder);
  if (QScreen* screen = DeviceScreen()->screen()) size = size.boundedTo(screen->availableGeometry().size());
  dialog.resize(size);
}

std::optional<std::wstring> RealFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(DeviceScreen(), ToQ(request.title), FileDialogFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
  QStringList filters;
  for (const auto& f : request.filters) filters << FilterText(f);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.proposedName.empty()) dialog.selectFile(ToQ(request.proposedName));
  DressModalWindow(&dialog);
  SizeFileDialog(dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  LastFileDialogFolder() = dialog.directory().absolutePath();
  if (!accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return FromQ(dialog.selectedFiles().first());
}

BOOL FileDialog(OPENFILENAMEW* ofn, bool save) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0 || ModalCallRefused()) return FALSE;
  FileDialogRequest request;
  request.save = save;
  request.owner = ofn->hwndOwner;
  request.title = ofn->lpstrTitle ? ofn->lpstrTitle : L"";
  request.flags = ofn->Flags;
  request.proposedName = ofn->lpstrFile;
  for (LPCWSTR p = ofn->lpstrFilter; p && *p;) {
    std::wstring name = p;
    p += name.size() + 1;
    std::wstring pattern = p;
    p += pattern.size() + 1;
    request.filters.emplace_back(name, pattern);
  }
  std::optional<std::wstring> chosen;
  {
    ModalScope modal;
    TestHost* host = AnsweringHost();
    chosen = host ? host->FileDialog(request) : RealFileDialog(request);
  }
  if (!chosen || chosen->empty() || chosen->size() + 1 > ofn->nMaxFile) return FALSE;
  CopyTextOut(*chosen, ofn->nMaxFile, reinterpret_cast<LPARAM>(ofn->lpstrFile));
  size_t slash = chosen->find_last_of(L"/\\");
  size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
  size_t dot = chosen->find_last_of(L'.');
  ofn->nFileOffset = static_cast<WORD>(nameStart);
  ofn->nFileExtension = dot == std::wstring::npos || dot < nameStart ? 0 : static_cast<WORD>(dot + 1);
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
    CopyTextOut(std::wstring_view(*chosen).substr(nameStart), ofn->nMaxFileTitle,
                reinterpret_cast<LPARAM>(ofn->lpstrFileTitle));
  return TRUE;
}

}  // namespace

UINT RunPopupMenu(HWND owner, POINT screenPoint, UINT flags, const std::vector<PopupItem>& items) {
  if (ModalCallRefused()) return 0;
  ModalScope modal;
  if (TestHost* host = AnsweringHost()) return host->PopupMenu(owner, screenPoint, flags, items);
  return RealPopupMenu(screenPoint, flags, items);
}

void ResetMenus() { Menus().menus.clear(); }

int CancelAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return IDOK;  // the box has one button, OK
  }
}

// A popup lies above the modal window it opened from; a window that does not close when asked
// ends the pass rather than be asked again.
void CloseModalWindows() {
  QWidget* previous = nullptr;
  for (;;) {
    QWidget* open = QApplication::activePopupWidget();
    if (!open) open = QApplication::activeModalWidget();
    if (!open || open == previous) return;
    previous = open;
    if (auto* dialog = qobject_cast<QDialog*>(open)) dialog->reject();
    else open->close();
  }
}

void ShowModalCallsUnderTest(bool show) { modalCallsShownUnderTest = show; }

TestHost* AnsweringHost() { return modalCallsShownUnderTest ? nullptr : CurrentTestHost(); }

void ResetModalCalls() {
  modalCallsShownUnderTest = false;
  LastFileDialogFolder().clear();
}

}  // namespace ce::detail

namespace ce {
using namespace detail;

HMENU CreatePopupMenu() {
  auto menu = NewHandle<HMENU>();
  Menus().menus[HandleNumber(menu)];
  return menu;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR text) {
  auto* items = MenuOf(menu);
  if (!items) return FALSE;
  items->push_back({flags, idNewItem, text && !(flags & MF_SEPARATOR) ? text : L""});
  return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  auto* items = MenuOf(menu);
  if (!items) return FALSE;
  MenuItem* target = nullptr;
  if (enable & MF_BYPOSITION) {
    if (item < items->size()) target = &(*items)[item];
  } else {
    for (auto& i : *items)
      if (i.id == item) target = &i;
  }
  if (!target) return -1;
  BOOL previous = target->flags & (MF_GRAYED | MF_DISABLED);
  target->flags = (target->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

HMENU GetSubMenu(HMENU menu, int position) {
  auto* items = MenuOf(menu);
  if (!items || position < 0 || position >= static_cast<int>(items->size())) return nullptr;
  const MenuItem& item = (*items)[static_cast<size_t>(position)];
  return (item.flags & MF_POPUP) ? reinterpret_cast<HMENU>(item.id) : nullptr;
}

int GetMenuItemCount(HMENU menu) {
  auto* items = MenuOf(menu);
  return items ? static_cast<int>(items->size()) : -1;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  auto* items = MenuOf(menu);
  if (!items || !FromHandle(owner)) return FALSE;
  std::vector<PopupItem> shown;
  for (const MenuItem& item : *items)
    shown.push_back({static_cast<UINT>(item.id), item.text, (item.flags & MF_SEPARATOR) != 0,
                     !(item.flags & (MF_GRAYED | MF_DISABLED))});
  UINT chosen = RunPopupMenu(owner, {x, y}, flags, shown);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (!chosen) return FALSE;
  PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

BOOL DestroyMenu(HMENU menu) { return Menus().menus.erase(HandleNumber(menu)) ? TRUE : FALSE; }

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (ModalCallRefused()) return CancelAnswer(type);
  std::wstring body = text ? text : L"";
  std::wstring title = caption ? caption : L"Error";
  ModalScope modal;
  if (TestHost* host = AnsweringHost()) return host->MessageBox(owner, body, title, type);

  QMessageBox box(DeviceScreen());
  box.setWindowTitle(ToQ(title));
  // The text is shown as it stands, as a desktop message box shows it: a name or path that
  // looks like markup is not drawn as HTML.
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQ(body));
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Choice { QMessageBox::StandardButton button; int id; };
  std::vector<Choice> choices;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_YESNOCANCEL:
      choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons buttons;
  for (const Choice& c : choices) buttons |= c.button;
  box.setStandardButtons(buttons);
  box.setDefaultButton(choices[(type & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0].button);
  DressModalWindow(&box);
  box.exec();
  auto* clicked = box.clickedButton();
  for (const Choice& c : choices)
    if (clicked == box.button(c.button)) return c.id;
  return CancelAnswer(type);
}

BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return FileDialog(ofn, true); }
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return FileDialog(ofn, false); }

BOOL ChooseColorW(CHOOSECOLORW* choice) {
  if (!choice || ModalCallRefused()) return FALSE;
  COLORREF initial = (choice->Flags & CC_RGBINIT) ? choice->rgbResult : RGB(0, 0, 0);
  std::optional<COLORREF> chosen;
  {
    ModalScope modal;
    if (TestHost* host = AnsweringHost()) {
      chosen = host->ColorDialog(initial, choice->Flags);
    } else {
      if (choice->lpCustColors)
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, ColorOf(choice->lpCustColors[i]));
      QColorDialog dialog(ColorOf(initial), DeviceScreen());
      DressModalWindow(&dialog);
      if (dialog.exec() == QDialog::Accepted) chosen = ColorRefOf(dialog.currentColor());
      if (choice->lpCustColors)  // the custom colours last as long as the caller keeps them
        for (int i = 0; i < 16; ++i) choice->lpCustColors[i] = ColorRefOf(QColorDialog::customColor(i));
    }
  }
  if (!chosen) return FALSE;
  choice->rgbResult = *chosen;
  return TRUE;
}

}  // namespace ce
