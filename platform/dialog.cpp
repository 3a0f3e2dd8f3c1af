// Dialogs made from templates: the dialog window with its controls placed in dialog units,
// WM_INITDIALOG inside the creating call, the first focus, and the dialog item calls.
#include "platform/core.h"

namespace ce::detail {
namespace {

bool TakesFocus(const Window& w) {
  // The flags are the layer's own, not Qt's: while the dialog is still hidden, Qt counts its
  // controls as not visible either, and none would qualify.
  if (!w.enabled || !w.visible || !w.widget) return false;
  // Only a policy with the tab bit counts. A CanvasWidget has ClickFocus, so a child that paints
  // itself is passed over.
  return w.widget->focusPolicy() & Qt::TabFocus;
}

// The control that gets the focus when WM_INITDIALOG asks for it: the first with WS_TABSTOP,
// else the first that takes focus at all.
HWND FirstFocusControl(const Window& dialog) {
  HWND any = nullptr;
  for (HWND child : dialog.children) {
    Window* c = FromHandle(child);
    if (!c || !TakesFocus(*c)) continue;
    if (c->style & WS_TABSTOP) return child;
    if (!any) any = child;
  }
  return any;
}

// The item is created hidden whatever its template says, gets its picture, and only then is shown.
// Its id travels in the menu argument, as for any child window.
void CreateItem(Window& dialog, const DLGITEMTEMPLATEW& item) {
  HWND hwnd = CreateWindowExW(item.exStyle, item.windowClass, item.title,
                              (item.style | WS_CHILD) & ~WS_VISIBLE, DialogUnitsToX(item.x),
                              DialogUnitsToY(item.y), DialogUnitsToX(item.cx),
                              DialogUnitsToY(item.cy), dialog.handle,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)),
                              dialog.instance, nullptr);
  Window* w = FromHandle(hwnd);
  if (!w) return;
  // The kind is a value inside the masked bits, not a flag of its own, so it is compared whole.
  if (item.imageId && (item.style & SS_KINDMASK) == SS_BITMAP) {
    HBITMAP bitmap = LoadBitmapW(dialog.instance, MAKEINTRESOURCEW(item.imageId));
    SendMessageW(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  } else if (item.imageId && (item.style & SS_KINDMASK) == SS_ICON) {
    HICON icon = LoadIconW(dialog.instance, MAKEINTRESOURCEW(item.imageId));
    SendMessageW(hwnd, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }
  if (item.style & WS_VISIBLE) {
    w->visible = true;
    if (w->widget) w->widget->setVisible(true);
  }
}

}  // namespace
}  // namespace ce::detail

namespace ce {
using namespace detail;

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
  if (!dialogTemplate || (owner && !FromHandle(owner))) return nullptr;
  const DLGTEMPLATEW& t = *dialogTemplate;
  Window& w = NewWindow(L"dialog");
  HWND hwnd = w.handle;
  w.dlgProc = dialogProc;
  w.instance = instance;
  // WS_VISIBLE is held back here and honoured only after WM_INITDIALOG, so that the program can
  // fill the controls before the user sees them.
  w.style = t.style & ~WS_VISIBLE;
  w.exStyle = t.exStyle;
  w.text = t.caption ? t.caption : L"";
  bool child = (t.style & WS_CHILD) != 0;
  (child ? w.parent : w.owner) = owner;
  // A popup dialog stands at its template position in the owner's client area.
  POINT origin{0, child ? 0 : kTitleStrip};
  // A child keeps the origin (0, 0). A popup without an owner counts from just below the title
  // strip.
  if (Window* o = FromHandle(owner); o && !child) origin = ClientOrigin(*o);
  // Position and size are converted separately and then added, so a dialog's size never depends on
  // where it stands.
  int x = origin.x + DialogUnitsToX(t.x), y = origin.y + DialogUnitsToY(t.y);
  w.rect = {x, y, x + DialogUnitsToX(t.cx), y + DialogUnitsToY(t.cy)};
  auto* canvas = new CanvasWidget(hwnd, ParentWidgetFor(w));
  BindWidget(w, canvas);
  canvas->hide();
  PlaceWidget(w);
  w.invalid = true;
  if (Window* p = FromHandle(w.parent)) p->children.push_back(hwnd);

  for (int i = 0; i < t.itemCount; ++i) {
    // The dialog is looked up again for each item: creating one sends messages, and if a handler
    // destroyed the dialog, the reference w would dangle.
    Window* self = FromHandle(hwnd);
    if (!self) return nullptr;
    CreateItem(*self, t.items[i]);
  }

  Window* self = FromHandle(hwnd);
  // Chosen before WM_INITDIALOG, which receives it as wParam; a control that the procedure enables
  // or shows later does not change the choice.
  HWND first = self ? FirstFocusControl(*self) : nullptr;
  BOOL setFocus = static_cast<BOOL>(
      SendMessageW(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam));
  // The dialog procedure may have destroyed the dialog while it handled the message.
  if (!FromHandle(hwnd)) return nullptr;
  if (t.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  // A zero answer means the program has dealt with the focus itself. The control may also be gone
  // by now, hence the second test.
  if (setFocus && FromHandle(first)) SetFocus(first);
  return FromHandle(hwnd) ? hwnd : nullptr;
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
  HRSRC found = FindResourceW(instance, templateName, RT_DIALOG);
  auto* t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
  return CreateDialogIndirectParamW(instance, t, owner, dialogProc, initParam);
}

// Searches direct children only, in the order they were added; of several with the same id, the
// first is found.
HWND GetDlgItem(HWND dialog, int id) {
  Window* d = FromHandle(dialog);
  if (!d) return nullptr;
  for (HWND child : d->children)
    if (Window* c = FromHandle(child); c && c->id == id) return child;
  return nullptr;
}

// 0 stands both for an unknown window and for a control whose id is 0.
int GetDlgCtrlID(HWND control) {
  Window* w = FromHandle(control);
  return w ? w->id : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  return SetWindowTextW(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // A caller that ignores the count still reads a terminated, empty string.
    if (buffer && maxCount > 0) buffer[0] = L'\0';
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(item, buffer, maxCount));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(GetDlgItem(dialog, id), msg, wParam, lParam);
}

// TRUE says only that the item exists, not that it understood the message.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return FALSE;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  // Converts in place, each edge by itself, so the result replaces the caller's dialog units and
  // must not be mapped twice.
  if (!FromHandle(dialog) || !rect) return FALSE;
  *rect = {DialogUnitsToX(rect->left), DialogUnitsToY(rect->top), DialogUnitsToX(rect->right),
           DialogUnitsToY(rect->bottom)};
  return TRUE;
}

}  // namespace ce
