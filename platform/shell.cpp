// The handheld's shell: full-screen dialogs, the input-panel state (kept, never drawn: the
// desktop has no input panel), setting changes, and the menu bar, a 26 px bar at the bottom of
// the device screen with image buttons made from the menu-bar resource. A tapped button sends
// WM_COMMAND to the bar's owner; a drop-down button opens its menu by itself and the chosen
// item's command follows after the menu has closed.
#include <QHBoxLayout>
#include <QToolButton>

#include "platform/aygshell.h"
#include "platform/core.h"

namespace ce::detail {
namespace {

// One state for the whole process, not one per window: whichever dialog changed it last decides.
bool inputPanelUp = false;

// The bar comes together in steps: the constructor copies the button descriptions, CreateWidget
// makes a widget for each, and AddImages may supply the pictures later. RefreshImages joins
// pictures and widgets whenever either side has changed.
class MenuBarControl : public Control {
 public:
  MenuBarControl(const MenuBarResource& bar, const MenuResource* menu) : menu_(menu) {
    // The buttons are copied because their state and tooltips change at run time while the
    // resource is constant. The caption is left out, as the bar shows images only.
    for (const MenuBarButtonResource& b : bar.buttons)
      buttons_.push_back({b.command, b.image, b.state, b.style, b.menuIndex, nullptr, {}});
  }

  QWidget* CreateWidget(Window& self, QWidget* parent) override {
    hwnd_ = self.handle;
    auto* bar = new QWidget(parent);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(214, 223, 247));
    bar->setPalette(palette);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(1);
    for (size_t i = 0; i < buttons_.size(); ++i) {
      auto* button = new QToolButton(bar);
      button->setAutoRaise(true);
      button->setIconSize(QSize(16, 16));
      button->setFixedSize(26, 24);
      // A tap must not take the keyboard focus away from the field the user is typing in.
      button->setFocusPolicy(Qt::NoFocus);
      button->setEnabled(buttons_[i].state & TBSTATE_ENABLED);
      // The click is only queued and runs later, so the lambda carries the window handle and the
      // button's index, not pointers to the control or its button. The index stays valid because
      // buttons_ does not change size after construction.
      HWND hwnd = hwnd_;
      QObject::connect(button, &QToolButton::clicked, button, [hwnd, i] {
        QueueInput(hwnd, [i](Window& w) { static_cast<MenuBarControl*>(w.control.get())->Press(w, i); });
      });
      buttons_[i].widget = button;
      layout->addWidget(button);
    }
    layout->addStretch(1);
    // Must follow the loop, which sets the widget pointers. It changes nothing while no images
    // have been added.
    RefreshImages();
    return bar;
  }

  // Returns true when the message is dealt with here and `result` is its answer. State messages
  // name a button by its command id, tooltip messages by its position.
  bool HandleMessage(Window&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    switch (msg) {
      case TB_ENABLEBUTTON:
      case TB_SETSTATE: {
        Button* b = ByCommand(static_cast<UINT>(wParam));
        result = b ? TRUE : FALSE;
        if (!b) return true;
        // Only the low word of lParam counts for both messages: for TB_ENABLEBUTTON any nonzero
        // value enables, for TB_SETSTATE only the TBSTATE_ENABLED bit does.
        bool enable = msg == TB_ENABLEBUTTON ? LOWORD(static_cast<std::uintptr_t>(lParam)) != 0
                                             : (LOWORD(static_cast<std::uintptr_t>(lParam)) & TBSTATE_ENABLED) != 0;
        // TB_SETSTATE replaces the whole state byte, while TB_ENABLEBUTTON changes one bit and
        // keeps the others.
        b->state = msg == TB_SETSTATE ? static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lParam)))
                                      : static_cast<BYTE>(enable ? (b->state | TBSTATE_ENABLED)
                                                                 : (b->state & ~TBSTATE_ENABLED));
        if (b->widget) b->widget->setEnabled(enable);
        return true;
      }
      case TB_ISBUTTONENABLED: {
        Button* b = ByCommand(static_cast<UINT>(wParam));
        result = b && (b->state & TBSTATE_ENABLED) ? TRUE : FALSE;
        return true;
      }
      case TB_GETSTATE: {
        Button* b = ByCommand(static_cast<UINT>(wParam));
        // -1 tells an unknown command apart from a button whose state is 0.
        result = b ? b->state : -1;
        return true;
      }
      case TB_BUTTONCOUNT:
        result = static_cast<LRESULT>(buttons_.size());
        return true;
      case TB_SETTOOLTIPS: {
        // lParam is an array of wParam strings, one per button in order. Surplus strings are
        // ignored, a null one clears the tooltip, and the texts are copied, so the array need not
        // outlive the call.
        auto* texts = reinterpret_cast<const LPCWSTR*>(lParam);
        for (size_t i = 0; texts && i < wParam && i < buttons_.size(); ++i) {
          buttons_[i].tooltip = texts[i] ? texts[i] : L"";
          if (buttons_[i].widget) buttons_[i].widget->setToolTip(ToQ(buttons_[i].tooltip));
        }
        result = TRUE;
        return true;
      }
      case TB_GETTOOLTIP:
        // The message carries no buffer size, so the caller's buffer is taken to have room for 80
        // characters.
        result = wParam < buttons_.size() ? CopyTextOut(buttons_[wParam].tooltip, 80, lParam) : 0;
        return true;
      default:
        return false;
    }
  }

  // Cuts the strip from left to right and returns the index of the first new image, or -1 when
  // nothing was added. With 4 images present, adding 2 of width 16 cuts at x = 0 and 16, returns
  // 4, and the new ones become images 4 and 5.
  int AddImages(const QPixmap& strip, int count, int width, int height) {
    if (strip.isNull() || count <= 0 || width <= 0 || height <= 0) return -1;
    int first = static_cast<int>(images_.size());
    for (int i = 0; i < count; ++i) images_.push_back(strip.copy(i * width, 0, width, height));
    RefreshImages();
    return first;
  }

  QWidget* ButtonWidget(UINT command) {
    Button* b = ByCommand(command);
    return b ? b->widget : nullptr;
  }

  std::vector<std::wstring> Tooltips() const {
    std::vector<std::wstring> out;
    for (const Button& b : buttons_) out.push_back(b.tooltip);
    return out;
  }

 private:
  struct Button {
    UINT command = 0;
    int image = 0;
    BYTE state = TBSTATE_ENABLED;
    BYTE style = TBSTYLE_BUTTON;
    int menuIndex = NOMENU;
    // Owned by the bar's widget, its Qt parent; null until CreateWidget has run.
    QToolButton* widget = nullptr;
    std::wstring tooltip;
  };

  // Where two buttons share a command id, the first one is found.
  Button* ByCommand(UINT command) {
    for (Button& b : buttons_)
      if (b.command == command) return &b;
    return nullptr;
  }

  // A button whose image index is negative or not yet available keeps its current icon; a later
  // AddImages may supply it.
  void RefreshImages() {
    for (Button& b : buttons_)
      if (b.widget && b.image >= 0 && b.image < static_cast<int>(images_.size()))
        b.widget->setIcon(QIcon(images_[static_cast<size_t>(b.image)]));
  }

  // A tap on button i, dispatched from the queue.
  void Press(Window& self, size_t i) {
    // The state is tested again because the program may have disabled the button between the click
    // and its turn in the queue.
    if (i >= buttons_.size() || !(buttons_[i].state & TBSTATE_ENABLED)) return;
    // The button and the owner are copied because handling the command or running the menu may
    // destroy the bar. Nothing after those calls touches the control.
    Button b = buttons_[i];
    HWND owner = self.owner;
    // A drop-down button without a usable menu acts as a plain one: with 2 popups, menuIndex 2 is
    // out of range and the button's own command is sent.
    bool dropDown = (b.style & TBSTYLE_DROPDOWN) && menu_ && b.menuIndex >= 0 &&
                    b.menuIndex < static_cast<int>(menu_->popups.size());
    if (!dropDown) {
      SendMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b.command), 0), 0);
      return;
    }
    std::vector<PopupItem> items;
    for (const MenuItemResource& item : menu_->popups[static_cast<size_t>(b.menuIndex)].items)
      items.push_back({item.command, item.text ? item.text : L"", item.text == nullptr, true});
    // The menu opens upwards from the button's left edge, above the bar.
    POINT at{b.widget ? b.widget->mapTo(DeviceScreen(), QPoint(0, 0)).x() : 0,
             kScreenHeight - kMenuBarHeight};
    UINT chosen = RunPopupMenu(owner, at, TPM_LEFTALIGN | TPM_BOTTOMALIGN, items);
    // 0 means that nothing was chosen, so a menu item whose command is 0 can never be reported.
    if (chosen) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  }

  HWND hwnd_ = nullptr;
  // Points into the resource table; null when the bar's menu id names no menu there.
  const MenuResource* menu_;
  std::vector<Button> buttons_;
  std::vector<QPixmap> images_;
};

// Null for an unknown handle and also for a window of another kind, so the functions below accept
// any handle.
MenuBarControl* MenuBarOf(HWND menuBar) {
  Window* w = FromHandle(menuBar);
  return w ? dynamic_cast<MenuBarControl*>(w->control.get()) : nullptr;
}

}  // namespace

bool InputPanelUp() { return inputPanelUp; }
void ResetShell() { inputPanelUp = false; }

QWidget* MenuBarButtonWidget(HWND menuBar, UINT command) {
  MenuBarControl* bar = MenuBarOf(menuBar);
  return bar ? bar->ButtonWidget(command) : nullptr;
}

std::vector<std::wstring> MenuBarTooltips(HWND menuBar) {
  MenuBarControl* bar = MenuBarOf(menuBar);
  return bar ? bar->Tooltips() : std::vector<std::wstring>{};
}

}  // namespace ce::detail

namespace ce {
using namespace detail;

BOOL SHInitDialog(SHINITDLGINFO* info) {
  if (!info || !(info->dwMask & SHIDIM_FLAGS) || !FromHandle(info->hDlg)) return FALSE;
  DWORD flags = info->dwFlags;
  // The three flags share the left, top and right edges. Only SHIDIF_FULLSCREENNOMENUBAR reaches
  // the bottom of the screen; the others leave room for the bar.
  if (flags & (SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_SIZEDLG | SHIDIF_FULLSCREENNOMENUBAR)) {
    int bottom = (flags & SHIDIF_FULLSCREENNOMENUBAR) ? kScreenHeight : kScreenHeight - kMenuBarHeight;
    MoveWindow(info->hDlg, 0, kTitleStrip, kScreenWidth, bottom - kTitleStrip, FALSE);
  }
  if (flags & SHIDIF_SIPDOWN) inputPanelUp = false;
  return TRUE;
}

BOOL SHSipPreference(HWND hwnd, SIPSTATE state) {
  if (!FromHandle(hwnd)) return FALSE;
  // Any other state leaves the panel as it is and still succeeds.
  if (state == SIP_UP) inputPanelUp = true;
  else if (state == SIP_DOWN || state == SIP_FORCEDOWN) inputPanelUp = false;
  return TRUE;
}

BOOL SHHandleWMSettingChange(HWND hwnd, WPARAM, LPARAM, SHACTIVATEINFO*) {
  return FromHandle(hwnd) ? TRUE : FALSE;
}

BOOL SHHandleWMActivate(HWND hwnd, WPARAM, LPARAM, SHACTIVATEINFO*, DWORD) {
  return FromHandle(hwnd) ? TRUE : FALSE;
}

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  if (!info || !FromHandle(info->hwndParent)) return FALSE;
  const ResourceTable* table = ResourcesOf(info->hInstRes);
  const MenuBarResource* bar = table ? ById(table->menuBars, info->nToolBarId) : nullptr;
  // Everything that can fail the call is checked before the window is made, so a FALSE leaves no
  // half-built bar behind.
  if (!bar) return FALSE;
  const MenuResource* menu = ById(table->menus, bar->menuId);

  Window& w = NewWindow(kMenuBarClass);
  w.owner = info->hwndParent;
  w.instance = info->hInstRes;
  w.rect = {0, kScreenHeight - kMenuBarHeight, kScreenWidth, kScreenHeight};
  // The control must be stored in the window before any tap is dispatched, because a queued tap
  // finds it through w.control.
  w.control = std::make_unique<MenuBarControl>(*bar, menu);
  BindWidget(w, w.control->CreateWidget(w, DeviceScreen()));
  // Stays hidden while it is placed, so that with SHCMBF_HIDDEN it never appears; otherwise
  // ShowWindow below brings it up.
  w.widget->hide();
  PlaceWidget(w);
  info->hwndMB = w.handle;
  // The strip is cut into 16 by 16 images, the icon size of the buttons. If it cannot be loaded,
  // the bar still exists, without pictures, and the call succeeds.
  if (info->nBmpId && info->cBmpImages > 0)
    CommandBar_AddBitmap(w.handle, info->hInstRes, info->nBmpId, info->cBmpImages, 16, 16);
  if (!(info->dwFlags & SHCMBF_HIDDEN)) ShowWindow(w.handle, SW_SHOW);
  return TRUE;
}

int CommandBar_AddBitmap(HWND menuBar, HINSTANCE instance, int bitmapId, int imageCount,
                         int imageWidth, int imageHeight) {
  MenuBarControl* bar = MenuBarOf(menuBar);
  if (!bar) return -1;
  // A bitmap that cannot be loaded arrives as a null pixmap, which AddImages answers with -1.
  return bar->AddImages(LoadImageResource(instance, static_cast<UINT>(bitmapId), false), imageCount,
                        imageWidth, imageHeight);
}

}  // namespace ce
