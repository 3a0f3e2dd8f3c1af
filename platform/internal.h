// Inside the layer: the window object behind every HWND, and the interface through which
// each control class (edit, combo, list view, tab, date picker...) plugs into the window core.
// Program code never includes this file.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

class QWidget;
class QFont;
class QPixmap;
class QPainter;

namespace ce::detail {

class Control;

// The object behind a window handle. Coordinates are device pixels (the 240 x 320 screen);
// the whole device screen is drawn at an integer zoom, so one device pixel is one logical Qt
// pixel and the zoom is applied by Qt itself.
// A window's client point (0, 0) is the top-left corner of its widget: ScreenToClient, the
// points of GetMessagePos and the widget's own coordinates agree.
struct Window {
  HWND handle = nullptr;
  std::wstring className;
  WNDPROC wndProc = nullptr;  // windows of registered classes
  DLGPROC dlgProc = nullptr;  // dialogs made from templates
  HWND parent = nullptr;      // child windows: the parent; top-level: none
  HWND owner = nullptr;       // owned top-level windows (screens): the owner
  int id = 0;                 // child control id
  DWORD style = 0;
  DWORD exStyle = 0;
  std::wstring text;
  RECT rect;                  // in the parent's client coordinates (screen for top-level)
  LONG_PTR userData = 0;      // GWL_USERDATA
  LONG_PTR dlgMsgResult = 0;  // DWL_MSGRESULT
  bool enabled = true;
  bool visible = false;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;  // windows of registered classes: the class brush
  bool destroying = false;    // DestroyWindow has begun; the handle dies when it returns
  bool invalid = false;       // a WM_PAINT is due (windows that paint themselves)
  int stackOrder = 0;         // top-level windows: higher is nearer the top
  LONG_PTR dlgUser = 0;       // DWL_USER
  QWidget* widget = nullptr;  // released with deleteLater after the window dies
  std::unique_ptr<Control> control;  // child controls of a known class
  std::vector<HWND> children;
};

// The live window behind a handle, or nullptr when the handle is dead or was never made.
Window* FromHandle(HWND hwnd);

// The behaviour of one control class. The core creates the Window, asks the control for its
// widget, and offers it every message sent to the window before the common handling
// (WM_SETTEXT, WM_GETTEXT, WM_ENABLE, visibility, geometry, destruction).
class Control {
 public:
  virtual ~Control() = default;
  // Makes the control's Qt widget as a child of `parent`, placed at self.rect.
  virtual QWidget* CreateWidget(Window& self, QWidget* parent) = 0;
  // Handles a message sent to the control. Returns false to let the core handle it.
  virtual bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                             LRESULT& result) = 0;
  // Called while the window is destroyed, before its widget is released.
  virtual void OnDestroy(Window& /*self*/) {}
};

using ControlFactory = std::unique_ptr<Control> (*)();
// Makes a class name (compared without regard to case) create controls of this kind.
void RegisterControlClass(std::wstring_view className, ControlFactory factory);
// Registers the list view, tab control and date-time picker classes. The core calls it once
// before the first control is made, so no class depends on static initialisation.
void RegisterCommonControlClasses();

// Sends WM_COMMAND (control id, code) from a control to its parent, at once.
void NotifyCommand(Window& control, WORD code);
// Fills hdr.hwndFrom and hdr.idFrom and sends WM_NOTIFY to the control's parent, at once.
LRESULT NotifyParent(Window& control, NMHDR& hdr);
// Puts input that Qt reported (a click, typed text, a picked item) into the message queue;
// `handle` runs when the loop dispatches it, if the window is still alive then.
void QueueInput(HWND target, std::function<void(Window&)> handle);
// Records the point of the input being handled, for GetMessagePos (screen coordinates).
void SetMessagePos(POINT screenPoint);

// GDI objects live with the window core; controls convert them with these.
QFont FontOf(HFONT font);        // the default control font for none or a dead handle
QPixmap PixmapOf(HBITMAP bitmap);  // a null pixmap for none or a dead handle
// A device context that draws with `painter` (nullptr: one that only holds selections, for
// custom draw and measuring). Release it when the drawing is done.
HDC CreateDrawingContext(QPainter* painter);
void ReleaseDrawingContext(HDC dc);
QFont SelectedFont(HDC dc);      // the font last selected into the context, or the default

}  // namespace ce::detail
