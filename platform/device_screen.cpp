// The desktop side of the device: the desktop window that shows the 240 x 294 device area below
// the title strip, the canvas of windows that paint themselves (registered classes, dialogs),
// and the input filter that turns Qt key input into queued key messages (so accelerators see
// them first) and notes where each tap landed (for GetMessagePos); the controls' font and style.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

#include "platform/core.h"

namespace ce::detail {
namespace {

class DeviceScreenWidget : public QWidget {
 public:
  DeviceScreenWidget() {
    setFixedSize(kScreenWidth, kDesktopHeight);
    setWindowTitle(QStringLiteral("Quorvel"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  // Closing the desktop window closes the program's top-level windows, as the handheld's
  // close button would.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    CloseProgramWindows();
  }
};

QPointer<QWidget>& ScreenPointer() {
  static QPointer<QWidget> screen;
  return screen;
}

bool replayingKey = false;

UINT VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    default: return 0;
  }
}

// Our own layout of a key message's lParam: repeat count 1, then the modifiers.
constexpr LPARAM kKeyControl = 0x01000000;
constexpr LPARAM kKeyShift = 0x02000000;
constexpr LPARAM kKeyAlt = 0x04000000;

class InputFilter : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || !DeviceScreenExists() || widget->window() != DeviceScreen()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPoint p = widget->mapTo(DeviceScreen(), mouse->position().toPoint());
        SetLastInputPoint({p.x(), p.y() + kTitleStrip});
        return false;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return !replayingKey && QueueKey(widget, static_cast<QKeyEvent*>(event));
      default:
        return false;
    }
  }

 private:
  static bool QueueKey(QWidget* widget, QKeyEvent* key) {
    HWND target = WindowOfWidget(widget);
    if (!target) target = GetFocus();
    if (!target) target = KeyTargetWithoutFocus();
    if (!target) return false;
    UINT vk = VirtualKeyOf(key->key());
    LPARAM lp = 1;
    if (key->modifiers() & Qt::ControlModifier) lp |= kKeyControl;
    if (key->modifiers() & Qt::ShiftModifier) lp |= kKeyShift;
    if (key->modifiers() & Qt::AltModifier) lp |= kKeyAlt;
    if (key->type() == QEvent::KeyRelease) {
      PostInput(target, WM_KEYUP, vk, lp, nullptr);
      return true;
    }
    QString text = key->text();
    wchar_t ch = text.size() == 1 && text[0].isPrint() ? static_cast<wchar_t>(text[0].unicode()) : 0;
    QPointer<QWidget> to(widget);
    int qtKey = key->key();
    Qt::KeyboardModifiers mods = key->modifiers();
    PostInput(target, WM_KEYDOWN, vk, lp,
              [to, qtKey, mods, text, vk, lp](Window& w) {
                if (w.control && to) {
                  QKeyEvent copy(QEvent::KeyPress, qtKey, mods, text);
                  ReplayKey(w, copy);
                  if (to) {
                    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
                    ReplayKey(w, release);
                  }
                } else {
                  SendMessageW(w.handle, WM_KEYDOWN, vk, lp);
                }
              },
              ch);
    return true;
  }
};

// The Fusion look with the device's narrower drop-down button: a combo box keeps the room for its
// text that its template gave it (a 29-unit box still shows "Mrs."). A dropped list is a plain
// list under its box, as tall as the box asks (Fusion would open a drop-down list as a menu over
// the box, as tall as its items, whatever the box asks).
class DeviceStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl part, const QWidget* widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox || !option) return rect;
    const QRect whole = option->rect;
    const int arrowLeft = whole.right() - kArrowWidth + 1;
    if (part == SC_ComboBoxArrow) rect.setLeft(std::max(rect.left(), arrowLeft));
    if (part == SC_ComboBoxEditField) rect.setRight(std::max(rect.right(), arrowLeft - 2));
    return rect;
  }

 private:
  static constexpr int kArrowWidth = 13;  // the device's scroll-bar width
};

}  // namespace

int CloseProgramWindows() {
  int asked = 0;
  for (HWND hwnd : LiveWindows())
    if (Window* w = FromHandle(hwnd); w && IsProgramWindow(*w)) {
      PostMessageW(hwnd, WM_CLOSE, 0, 0);
      ++asked;
    }
  return asked;
}

KeyModifiers ModifiersOfKeyMessage(LPARAM lParam) {
  return {(lParam & kKeyControl) != 0, (lParam & kKeyShift) != 0, (lParam & kKeyAlt) != 0};
}

void ReplayKey(Window& window, const QKeyEvent& event) {
  QWidget* to = window.widget;
  if (!to) return;
  if (QWidget* inner = to->focusProxy()) to = inner;
  if (QWidget* focus = to->focusWidget(); focus && to->isAncestorOf(focus)) to = focus;
  QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
  replayingKey = true;
  QCoreApplication::sendEvent(to, &copy);
  replayingKey = false;
}

QWidget* DeviceScreen() {
  auto& screen = ScreenPointer();
  if (!screen) screen = new DeviceScreenWidget();
  return screen;
}

bool DeviceScreenExists() { return !ScreenPointer().isNull(); }

void InstallInputFilter() {
  static InputFilter* filter = nullptr;
  if (filter) return;
  filter = new InputFilter();
  qApp->installEventFilter(filter);
  QObject::connect(qApp, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
    if (HWND hwnd = WindowOfWidget(now)) NoteFocus(hwnd);
  });
}

// The templates ask for 8-point "MS Sans Serif": 13 pixels a line, about six pixels a letter on
// average, and every label is sized to its text in that font. DejaVu Sans Condensed at 10 pixels
// keeps a line within those 13 pixels and fits every label and button text that was sized for
// it; plain DejaVu Sans is a sixth wider and wraps the longer labels. Plain DejaVu Sans stands in
// where the condensed face is missing.
QFont DefaultControlFont() {
  QFont font(QStringLiteral("DejaVu Sans Condensed"));
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
  font.setPixelSize(10);
  font.setHintingPreference(QFont::PreferDefaultHinting);
  return font;
}

void PrepareApplication() {
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(new DeviceStyle(style));
  QApplication::setFont(DefaultControlFont());
  QApplication::setQuitOnLastWindowClosed(false);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, Qt::white);
  QApplication::setPalette(palette);
  InstallInputFilter();
}

CanvasWidget::CanvasWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

QPixmap& CanvasWidget::Surface() {
  // Drawn at twice the device resolution at least, so that the zoomed screen stays sharp.
  qreal ratio = std::max<qreal>(2.0, devicePixelRatioF());
  QSize wanted = size() * ratio;
  if (!surfaceStore_ || surfaceStore_->size() != wanted) {
    auto fresh = std::make_unique<QPixmap>(wanted.isEmpty() ? QSize(1, 1) : wanted);
    fresh->setDevicePixelRatio(ratio);
    Window* w = FromHandle(hwnd_);
    fresh->fill(BrushColor(w ? w->background : nullptr, Qt::white));
    if (painter_) return *surfaceStore_;  // never swap the picture under an open painter
    surfaceStore_ = std::move(fresh);
    if (w) w->invalid = true;
  }
  return *surfaceStore_;
}

QPainter* CanvasWidget::AcquirePainter() {
  if (!painter_) {
    painter_ = new QPainter(&Surface());
  }
  ++painterUsers_;
  return painter_;
}

void CanvasWidget::ReleasePainter() {
  if (painterUsers_ > 0 && --painterUsers_ == 0) {
    delete painter_;
    painter_ = nullptr;
    update();
  }
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, Surface());
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  PostInput(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())), nullptr);
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  QPoint p = event->position().toPoint();
  PostInput(hwnd_, WM_LBUTTONUP, 0, MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())),
            nullptr);
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
  if (Window* w = FromHandle(hwnd_)) w->invalid = true;
}

CanvasWidget* CanvasOf(HWND hwnd) {
  Window* w = FromHandle(hwnd);
  return w ? dynamic_cast<CanvasWidget*>(w->widget) : nullptr;
}

}  // namespace ce::detail
