// The window core: the table of live windows behind their handles, window classes, creation and
// synchronous destruction, sending messages, the default handling of the common messages,
// geometry, text, visibility, enable state and focus; bringing the program window forward and
// calling the user to it.
//
// Invariant: a handle names a live window exactly while it is in the table. DestroyWindow takes
// it out before it returns; the Window object itself waits in a graveyard until the loop is
// idle, so code still running for it (its own procedure, say) never touches freed memory, and
// its Qt widgets are released with deleteLater.
#include <QApplication>
#include <QPointer>
#include <algorithm>

#include "core/name_compare.h"
#include "platform/core.h"

namespace ce::detail {
namespace {

// One registered window class. Its place in the classes vector gives its atom (index + 1), so
// entries are blanked rather than erased while windows may still be created by atom.
struct WindowClassEntry {
  std::wstring name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HBRUSH background = nullptr;
};

struct ControlClassEntry {
  std::wstring name;
  ControlFactory factory;
};

// The state shared by the functions here. The live map owns the Window objects and is ordered by
// handle number, so loops over it meet lower handles first.
struct WindowTable {
  std::uintptr_t nextHandle = 0x10000;
  std::map<std::uintptr_t, std::unique_ptr<Window>> live;
  std::vector<std::unique_ptr<Window>> graveyard;
  std::vector<WindowClassEntry> classes;
  std::vector<ControlClassEntry> controlClasses;
  // Set on the first MakeControl call. ResetWindows leaves it and controlClasses alone, so the
  // built-in controls are registered once per process.
  bool commonControlsRegistered = false;
  // May name a window that has since died; readers check it with FromHandle before they trust it.
  HWND focus = nullptr;
  // The next value for Window::stackOrder; a larger value means raised more recently.
  int nextStackOrder = 1;
  std::vector<HWND> flashed;  // FlashWindow's calls, for tests
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

bool SameName(std::wstring_view a, std::wstring_view b) { return SameTextNoCase(a, b); }

// Brings the desktop window back from minimised (the window manager maps it again); a window
// that is not minimised stays as it is.
void Unminimise(QWidget* screen) { screen->setWindowState(screen->windowState() & ~Qt::WindowMinimized); }

// The pointer points into the classes vector, so a later RegisterClassW can invalidate it; use it
// before any program code runs.
WindowClassEntry* FindClass(std::wstring_view name) {
  for (auto& c : Table().classes)
    if (SameName(c.name, name)) return &c;
  return nullptr;
}

// Turns a class argument, either text or an atom packed into the pointer, into a name. Atom 3
// reads classes[2]; atom 0, an atom past the end and a null pointer give an empty name.
std::wstring ClassNameText(LPCWSTR name) {
  if (!name) return {};
  if (IS_INTRESOURCE(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
    auto& classes = Table().classes;
    return atom >= 1 && atom <= classes.size() ? classes[atom - 1].name : std::wstring{};
  }
  return name;
}

}  // namespace

QString ToQ(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::wstring FromQ(const QString& text) { return text.toStdWString(); }

// Copies text into a caller's buffer for WM_GETTEXT. The size counts the terminator: "window" with
// size 5 gives n = min(6, 4) = 4, writes "wind" and a terminator, and returns 4. A null buffer or
// size 0 writes nothing.
LRESULT CopyTextOut(std::wstring_view text, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  if (!out || size == 0) return 0;
  size_t n = std::min<size_t>(text.size(), size - 1);
  std::copy_n(text.data(), n, out);
  out[n] = L'\0';
  return static_cast<LRESULT>(n);
}

bool SameTextNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return qv::FoldNameChar(x) == qv::FoldNameChar(y); });
}

// Adds before it returns, so the first number is 0x10004 and the next 0x10008. The counter is not
// wound back, not even by ResetWindows, so an old number does not come to name a newer window.
std::uintptr_t NewHandleNumber() { return Table().nextHandle += 4; }

// The test for a live handle. Null, stale and foreign handles give nullptr. Look the handle up
// again after any call that can run program code, since that code may have destroyed the window.
Window* FromHandle(HWND hwnd) {
  auto& live = Table().live;
  auto it = live.find(HandleNumber(hwnd));
  return it == live.end() ? nullptr : it->second.get();
}

Window& NewWindow(std::wstring className) {
  auto window = std::make_unique<Window>();
  window->handle = NewHandle<HWND>();
  window->className = std::move(className);
  // Taken before the move below empties the pointer; the object itself stays at the same address.
  Window& ref = *window;
  Table().live.emplace(HandleNumber(ref.handle), std::move(window));
  return ref;
}

// Returns a snapshot, so callers can destroy windows while they walk it. Entries may die on the
// way and need a fresh FromHandle.
std::vector<HWND> LiveWindows() {
  std::vector<HWND> out;
  for (auto& [number, window] : Table().live) out.push_back(window->handle);
  return out;
}

bool IsTopLevel(const Window& window) { return window.parent == nullptr; }

// True for a window with no parent and no owner that has a window procedure, which leaves out
// controls and windows run by a dialog procedure alone. DestroyWindow uses it to decide whether to
// release the instance claim.
bool IsProgramWindow(const Window& window) { return IsTopLevel(window) && !window.owner && window.wndProc; }

QWidget* ParentWidgetFor(const Window& window) {
  if (Window* parent = FromHandle(window.parent); parent && parent->widget) return parent->widget;
  return DeviceScreen();
}

// Carries window.rect over to the Qt widget. Top-level rectangles count the title strip, but the
// widget's parent does not: a top of kTitleStrip puts the widget at y = 0. Child rectangles are
// already relative to their parent. Negative sizes become 0.
void PlaceWidget(Window& window) {
  if (!window.widget) return;
  const RECT& r = window.rect;
  int top = IsTopLevel(window) ? r.top - kTitleStrip : r.top;
  window.widget->setGeometry(r.left, top, std::max<LONG>(0, r.right - r.left),
                             std::max<LONG>(0, r.bottom - r.top));
}

// Raises a top-level window and then, by recursion, the visible windows it owns. If the window
// gets order 7 and owns two with orders 3 and 5, those become 8 and 9 and keep their relative
// order.
void RaiseTopLevel(Window& window) {
  if (!IsTopLevel(window) || !window.widget) return;
  window.stackOrder = Table().nextStackOrder++;
  window.widget->raise();
  // Owned windows stay above their owner, in their own order.
  std::vector<Window*> owned;
  for (auto& [number, other] : Table().live)
    if (other->owner == window.handle && other->visible && other->className != kMenuBarClass)
      owned.push_back(other.get());
  // Sorted before the recursion, because each recursive call hands out new stackOrder values.
  std::sort(owned.begin(), owned.end(), [](Window* a, Window* b) { return a->stackOrder < b->stackOrder; });
  for (Window* o : owned) RaiseTopLevel(*o);
  // The shell's menu bar stays above every screen.
  for (auto& [number, other] : Table().live)
    if (other->className == kMenuBarClass && other->widget && other->visible) other->widget->raise();
}

// Climbs from a widget to the nearest ancestor bound to a live window, so the inner parts of a
// compound control resolve to the control. A binding to a dead window is passed over and the climb
// goes on.
HWND WindowOfWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    QVariant v = widget->property("ce_hwnd");
    if (v.isValid()) {
      HWND hwnd = reinterpret_cast<HWND>(v.value<qulonglong>());
      if (FromHandle(hwnd)) return hwnd;
    }
  }
  return nullptr;
}

// Links both ways: the window points to its widget, and the widget carries the handle number that
// WindowOfWidget reads back. A number, unlike a pointer, can be checked against the table after
// the window has died.
void BindWidget(Window& window, QWidget* widget) {
  window.widget = widget;
  if (widget) widget->setProperty("ce_hwnd", QVariant::fromValue<qulonglong>(HandleNumber(window.handle)));
}

// Adds up the rectangles of the parents: a child at (10, 20) in a parent at (5, 30) starts at (15,
// 50). Windows have no frame of their own here, so this is the corner of both the window and its
// client area. Owners do not count.
POINT ClientOrigin(const Window& window) {
  POINT origin{window.rect.left, window.rect.top};
  for (Window* p = FromHandle(window.parent); p; p = FromHandle(p->parent)) {
    origin.x += p->rect.left;
    origin.y += p->rect.top;
  }
  return origin;
}

void NoteFocus(HWND hwnd) {
  if (FromHandle(hwnd)) Table().focus = hwnd;
}

// Picks the visible top-level window raised last, leaving out the menu bar, or null when there is
// none.
HWND KeyTargetWithoutFocus() {
  Window* best = nullptr;
  for (auto& [number, w] : Table().live)
    if (IsTopLevel(*w) && w->visible && w->className != kMenuBarClass &&
        (!best || w->stackOrder > best->stackOrder))
      best = w.get();
  return best ? best->handle : nullptr;
}

// Registering a name again, in any case, replaces its factory instead of adding a second entry.
void RegisterControlClass(std::wstring_view className, ControlFactory factory) {
  for (auto& c : Table().controlClasses)
    if (SameName(c.name, className)) {
      c.factory = factory;
      return;
    }
  Table().controlClasses.push_back({std::wstring(className), factory});
}

// Returns nullptr for an unknown class, which makes CreateWindowExW fail.
std::unique_ptr<Control> MakeControl(const std::wstring& className) {
  auto& table = Table();
  if (!table.commonControlsRegistered) {
    table.commonControlsRegistered = true;
    RegisterStandardControlClasses();
    RegisterCommonControlClasses();
  }
  for (auto& c : table.controlClasses)
    if (SameName(c.name, className)) return c.factory();
  return nullptr;
}

// The id is cut to 16 bits, as it shares wParam with the notification code. The parent handles the
// message before this returns and may destroy the control, so callers must look the control up
// again.
void NotifyCommand(Window& control, WORD code) {
  SendMessageW(control.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control.id), code),
               reinterpret_cast<LPARAM>(control.handle));
}

// Fills in the sender's fields, so callers set just the code and any extra data, and passes back
// the parent's answer.
LRESULT NotifyParent(Window& control, NMHDR& hdr) {
  hdr.hwndFrom = control.handle;
  hdr.idFrom = static_cast<UINT_PTR>(control.id);
  return SendMessageW(control.parent, WM_NOTIFY, static_cast<WPARAM>(control.id),
                      reinterpret_cast<LPARAM>(&hdr));
}

// The common end of the message path, reached through DefWindowProcW, or from SendMessageW when a
// control or dialog procedure leaves a message unhandled.
LRESULT DefaultMessage(Window& window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETTEXT:
      window.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
      return TRUE;
    case WM_GETTEXT:
      return CopyTextOut(window.text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(window.text.size());
    case WM_CLOSE:
      DestroyWindow(window.handle);
      return 0;
    case WM_SETFONT:  // every control shows its text in the font it is given
      if (window.control && window.widget)
        window.widget->setFont(FontOf(reinterpret_cast<HFONT>(wParam)));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window.handle, &ps);
      EndPaint(window.handle, &ps);
      return 0;
    }
    default:
      return 0;
  }
}

// Returns the table to an empty state. Destroying unowned top-level windows first takes their
// owned windows and children along in the usual order; the second pass catches the rest. It frees
// the graveyard at once, so no window code may be on the stack.
void ResetWindows() {
  for (HWND hwnd : LiveWindows())
    if (Window* w = FromHandle(hwnd); w && IsTopLevel(*w) && !w->owner) DestroyWindow(hwnd);
  for (HWND hwnd : LiveWindows()) DestroyWindow(hwnd);
  auto& table = Table();
  table.graveyard.clear();
  table.classes.clear();
  table.focus = nullptr;
  table.flashed.clear();
}

const std::vector<HWND>& FlashedWindows() { return Table().flashed; }

// Releases the objects of windows destroyed earlier; called where no window code is running.
void ReleaseDeadWindows() { Table().graveyard.clear(); }

}  // namespace ce::detail

namespace ce {
using namespace detail;

// Returns the new entry's position counted from 1, or 0 for missing data or a name already
// registered.
ATOM RegisterClassW(const WNDCLASSW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  if (FindClass(wc->lpszClassName)) return 0;
  auto& classes = Table().classes;
  classes.push_back({wc->lpszClassName, wc->style, wc->lpfnWndProc, wc->hInstance, wc->hIcon,
                     wc->hbrBackground});
  return static_cast<ATOM>(classes.size());
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto& classes = Table().classes;
  std::wstring name = ClassNameText(className);
  for (auto& c : classes)
    if (SameName(c.name, name)) {
      c.name = L"";  // keeps the atoms of later classes
      c.proc = nullptr;
      return TRUE;
    }
  return FALSE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  std::wstring name = ClassNameText(className);
  WindowClassEntry* registered = FindClass(name);
  // A class registered by the program wins over a built-in control of the same name.
  std::unique_ptr<Control> control = registered ? nullptr : MakeControl(name);
  if (!registered && !control) return nullptr;
  if (parent && !FromHandle(parent)) return nullptr;

  Window& w = NewWindow(name);
  HWND hwnd = w.handle;
  // Visibility lives in w.visible alone; GetWindowLongW puts the WS_VISIBLE bit back when the
  // style is read.
  w.style = style & ~WS_VISIBLE;
  w.exStyle = exStyle;
  w.text = windowName ? windowName : L"";
  w.instance = instance;
  w.enabled = !(style & WS_DISABLED);
  // The parent argument has two meanings: a child is placed inside it and the menu argument is its
  // id, while any other window is merely owned by it and keeps screen coordinates.
  if (style & WS_CHILD) {
    w.parent = parent;
    w.id = static_cast<int>(reinterpret_cast<std::uintptr_t>(menu));
  } else {
    w.owner = parent;
  }
  // The system's default place for a top-level window: the device screen below the title strip.
  if (x == CW_USEDEFAULT) x = 0, y = IsTopLevel(w) ? kTitleStrip : 0;
  // A default width sets the height as well, whatever height was passed. The result reaches from
  // below the title strip to the bottom of the screen.
  if (width == CW_USEDEFAULT) width = kScreenWidth, height = kScreenHeight - kTitleStrip;
  if (y == CW_USEDEFAULT) y = IsTopLevel(w) ? kTitleStrip : 0;
  if (height == CW_USEDEFAULT) height = kScreenHeight - kTitleStrip;
  w.rect = {x, y, x + width, y + height};

  if (registered) {
    w.wndProc = registered->proc;
    w.background = registered->background;
    auto* canvas = new CanvasWidget(hwnd, ParentWidgetFor(w));
    BindWidget(w, canvas);
    canvas->hide();
    if (IsTopLevel(w) && registered->icon) {
      QPixmap icon = PixmapOf(reinterpret_cast<HBITMAP>(registered->icon));
      if (!icon.isNull()) DeviceScreen()->setWindowIcon(QIcon(icon));
    }
  } else {
    w.control = std::move(control);
    BindWidget(w, w.control->CreateWidget(w, ParentWidgetFor(w)));
    if (w.widget) w.widget->hide();
  }
  PlaceWidget(w);
  if (w.widget) w.widget->setEnabled(w.enabled);
  if (Window* p = FromHandle(w.parent)) p->children.push_back(hwnd);
  // A canvas starts out needing a paint, which UpdateWindow delivers; controls are drawn by their
  // Qt widgets.
  w.invalid = registered != nullptr;
  if (registered && IsTopLevel(w) && !w.owner) {
    DeviceScreen()->setWindowTitle(ToQ(w.text));
    ClaimInstance(w);
  }

  if (registered) {
    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // The window is already in the table and bound to its widget, so the procedure can create
    // children and send messages from here. An answer of -1 cancels the creation through the full
    // DestroyWindow path, WM_DESTROY included.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
      DestroyWindow(hwnd);
      return nullptr;
    }
  }
  // The procedure may have destroyed its own window during WM_CREATE without returning -1.
  if (!FromHandle(hwnd)) return nullptr;
  // Shown last, so the window appears with whatever WM_CREATE built.
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(hwnd);
  return w ? DefaultMessage(*w, msg, wParam, lParam) : 0;
}

// Delivers a message synchronously to the first that applies: control, dialog procedure, window
// procedure, default handling. A dead handle gives 0. A window procedure's answer is final, so it
// must call DefWindowProcW itself for messages it leaves alone.
LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  if (w->control) {
    LRESULT result = 0;
    if (w->control->HandleMessage(*w, msg, wParam, lParam, result)) return result;
    // The handler may have destroyed the window, so the default handling needs a fresh lookup.
    w = FromHandle(hwnd);
    return w ? DefaultMessage(*w, msg, wParam, lParam) : 0;
  }
  if (w->dlgProc) {
    DLGPROC proc = w->dlgProc;
    // Cleared so that a procedure that returns TRUE without setting DWL_MSGRESULT yields 0 and not
    // the result of an earlier message.
    w->dlgMsgResult = 0;
    BOOL handled = proc(hwnd, msg, wParam, lParam);
    // For this message the procedure's return value is itself the answer, not a sign that
    // DWL_MSGRESULT holds one.
    if (msg == WM_INITDIALOG) return handled;
    w = FromHandle(hwnd);
    if (!w) return 0;
    if (handled) return w->dlgMsgResult;
    return DefaultMessage(*w, msg, wParam, lParam);
  }
  if (w->wndProc) return w->wndProc(hwnd, msg, wParam, lParam);
  return DefaultMessage(*w, msg, wParam, lParam);
}

// Tears a window down while its handle still works, so the procedure can read its controls during
// WM_DESTROY. The handle leaves the table at the very end.
BOOL DestroyWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  // A nested call, such as one from the WM_DESTROY handler, ends here, so the teardown runs once.
  if (w->destroying) return TRUE;
  w->destroying = true;
  if (w->widget) w->widget->hide();
  w->visible = false;

  // Owned windows go first, then the window itself hears WM_DESTROY, then its children.
  for (HWND other : LiveWindows())
    if (Window* o = FromHandle(other); o && o->owner == hwnd) DestroyWindow(other);
  if (IsProgramWindow(*w)) ReleaseInstance(*w);
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  w = FromHandle(hwnd);
  if (!w) return TRUE;
  // Works on a copy, because each child erases itself from w->children as it goes.
  for (HWND child : std::vector<HWND>(w->children)) DestroyWindow(child);
  w = FromHandle(hwnd);
  if (!w) return TRUE;
  if (w->control) w->control->OnDestroy(*w);

  auto& table = Table();
  if (table.focus == hwnd) table.focus = nullptr;
  RemoveTimersOf(hwnd);
  if (Window* p = FromHandle(w->parent)) std::erase(p->children, hwnd);
  // The child widgets go with their parent's widget; a top widget is released when the current
  // message has returned.
  Window* parent = FromHandle(w->parent);
  // When the parent is going too, its widget takes this one along, so releasing it here is left
  // out.
  bool parentGoing = parent && parent->destroying;
  if (w->widget && !parentGoing) {
    // Unbinds the widget, which lives on until the event loop runs its deferred delete, so that
    // late input does not lead back to this handle.
    w->widget->setProperty("ce_hwnd", QVariant());
    w->widget->deleteLater();
  }
  w->widget = nullptr;
  // Moves ownership from the table to the graveyard without freeing the object; callers further up
  // the stack may still hold a reference to it.
  auto node = table.live.extract(HandleNumber(hwnd));
  if (!node.empty()) table.graveyard.push_back(std::move(node.mapped()));
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FromHandle(hwnd) ? TRUE : FALSE; }

// Returns whether the window was visible before, not whether the call worked. Any command but
// SW_HIDE shows it.
BOOL ShowWindow(HWND hwnd, int cmd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  BOOL wasVisible = w->visible;
  bool show = cmd != SW_HIDE;
  w->visible = show;
  if (w->widget) {
    w->widget->setVisible(show);
    if (show && IsTopLevel(*w)) {
      RaiseTopLevel(*w);
      DeviceScreen()->show();
    }
  }
  if (!show && FromHandle(Table().focus)) {
    // Climbs from the focused window through its parents; if the window being hidden is among
    // them, the focus is dropped, as keys must not go to something unseen.
    for (Window* f = FromHandle(Table().focus); f; f = FromHandle(f->parent))
      if (f == w) {
        Table().focus = nullptr;
        break;
      }
  }
  return wasVisible;
}

// Paints at once if the window is marked invalid, instead of waiting for Qt. The window is looked
// up again afterwards, since painting runs program code.
BOOL UpdateWindow(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (w->invalid && CanvasOf(hwnd)) SendMessageW(hwnd, WM_PAINT, 0, 0);
  if (Window* still = FromHandle(hwnd)) still->invalid = false;
  return TRUE;
}

// True when the window and all its parents are visible; a hidden owner does not count.
BOOL IsWindowVisible(HWND hwnd) {
  for (Window* w = FromHandle(hwnd); w; w = FromHandle(w->parent))
    if (!w->visible) return FALSE;
  return FromHandle(hwnd) ? TRUE : FALSE;
}

// Keeps the enabled flag, the WS_DISABLED bit and the widget in step, then tells the window.
// Returns whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = !w->enabled;
  w->enabled = enable != FALSE;
  if (w->enabled) w->style &= ~WS_DISABLED; else w->style |= WS_DISABLED;
  if (w->widget) w->widget->setEnabled(w->enabled);
  SendMessageW(hwnd, WM_ENABLE, enable, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w && w->enabled ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  w->rect = {x, y, x + width, y + height};
  PlaceWidget(*w);
  if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
  // Sent even when only the position changed. Width is in the low word and height in the high
  // word, 16 bits each.
  SendMessageW(hwnd, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Window* w = FromHandle(hwnd);
  if (!w || !rect) return FALSE;
  POINT origin = ClientOrigin(*w);
  *rect = {origin.x, origin.y, origin.x + (w->rect.right - w->rect.left),
           origin.y + (w->rect.bottom - w->rect.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = FromHandle(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = FromHandle(hwnd);
  if (!w || !point) return FALSE;
  POINT origin = ClientOrigin(*w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = FromHandle(hwnd);
  if (!w || !point) return FALSE;
  POINT origin = ClientOrigin(*w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

// Ignores the rectangle and the erase flag: the whole window is marked, and Qt repaints it later
// from its event loop.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  Window* w = FromHandle(hwnd);
  if (!w) return FALSE;
  if (CanvasOf(hwnd)) w->invalid = true;
  if (w->widget) w->widget->update();
  return TRUE;
}

HWND GetParent(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  if (!w) return nullptr;
  return w->parent ? w->parent : w->owner;
}

// Searches this process first, in handle order, then asks for a match elsewhere. A null argument
// matches anything; class names ignore case, window text must match exactly. Windows being
// destroyed are passed over.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  for (auto& [number, w] : Table().live) {
    if (!IsTopLevel(*w) || w->destroying) continue;
    if (className && !SameName(w->className, ClassNameText(className))) continue;
    if (windowName && w->text != windowName) continue;
    return w->handle;
  }
  return FindRemoteWindow(className, windowName);
}

BOOL SetForegroundWindow(HWND hwnd) {
  if (Window* w = FromHandle(hwnd)) {
    while (Window* owner = FromHandle(w->owner)) w = owner;
    RaiseTopLevel(*w);
    for (auto& [number, o] : Table().live)
      if (o->owner == w->handle && o->visible) RaiseTopLevel(*o);
    QWidget* screen = DeviceScreen();
    Unminimise(screen);
    screen->show();
    screen->raise();
    screen->activateWindow();
    // Goes to the outermost owner found above, which may not be the window the caller named.
    SendMessageW(w->handle, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    return TRUE;
  }
  return BringRemoteForward(hwnd) ? TRUE : FALSE;
}

// The window manager marks the program window (its task-bar entry flashes) until the user comes
// to it; a minimised window comes back, but is not activated, so a desktop that refuses it the
// focus leaves the keyboard with the program the user is in.
BOOL FlashWindow(HWND hwnd, BOOL) {
  if (!FromHandle(hwnd)) return FALSE;
  Table().flashed.push_back(hwnd);
  QWidget* screen = DeviceScreen();
  // Read before the window is restored, so the answer describes the state the caller found.
  const bool wasActive = screen->isActiveWindow();
  Unminimise(screen);
  QApplication::alert(screen);
  return wasActive ? TRUE : FALSE;
}

// A dead or null handle leaves the focus where it is. The table is updated before the widget, so
// GetFocus answers with the new window even while Qt moves its own focus.
HWND SetFocus(HWND hwnd) {
  HWND previous = Table().focus;
  Window* w = FromHandle(hwnd);
  if (!w) return previous;
  Table().focus = hwnd;
  if (w->widget) w->widget->setFocus(Qt::OtherFocusReason);
  return FromHandle(previous) ? previous : nullptr;
}

HWND GetFocus() {
  HWND focus = Table().focus;
  return FromHandle(focus) ? focus : nullptr;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
  if (!buffer || maxCount <= 0) return 0;
  // A dead handle or a handler that writes nothing then leaves an empty string, not old buffer
  // contents.
  buffer[0] = L'\0';
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                       reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Goes through WM_SETTEXT, so a control or window procedure can react to the new text. Null counts
// as empty text.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!FromHandle(hwnd)) return FALSE;
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L""));
  return TRUE;
}

// Returns 0 for a dead handle or an unknown index, which cannot be told from a stored 0.
LONG GetWindowLongW(HWND hwnd, int index) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  switch (index) {
    case DWL_MSGRESULT: return static_cast<LONG>(w->dlgMsgResult);
    case DWL_USER: return static_cast<LONG>(w->dlgUser);
    case GWL_STYLE: return static_cast<LONG>(w->style | (w->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return static_cast<LONG>(w->userData);
    default: return 0;
  }
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  Window* w = FromHandle(hwnd);
  if (!w) return 0;
  LONG previous = GetWindowLongW(hwnd, index);
  switch (index) {
    case DWL_MSGRESULT: w->dlgMsgResult = value; break;
    case DWL_USER: w->dlgUser = value; break;
    // Drops WS_VISIBLE, so writing the style neither shows nor hides the window; ShowWindow does
    // that.
    case GWL_STYLE: w->style = static_cast<DWORD>(value) & ~WS_VISIBLE; break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: w->id = value; break;
    case GWL_USERDATA: w->userData = value; break;
    default: return 0;
  }
  return previous;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return kScreenWidth;
    case SM_CYSCREEN: return kScreenHeight;
    default: return 0;
  }
}

}  // namespace ce
