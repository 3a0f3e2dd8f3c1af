// Modal windows over the program window: a message box, the file dialog or the colour chooser
// opens centred over the program window (kept there while it settles on its size as it shows),
// inside the screen. Where no window manager frames windows (an X server on its own), Qt draws
// none either, and a box would melt into the screen behind it: such a window gets a border and
// a caption strip of its own, drawn over the room its layout leaves for them.
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/core.h"
#include "platform/desktop.h"

namespace ce::detail {
namespace {

constexpr int kBorder = 1;
constexpr int kCaptionPadding = 4;

// The border and caption strip: a child that covers the whole window, takes no input and
// paints only the frame, above the margins that the window's layout leaves for it.
class OwnFrame : public QWidget {
 public:
  explicit OwnFrame(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    window->installEventFilter(this);
  }

  static int CaptionHeight(const QWidget* window) { return CaptionFont(window).pixelSize() + 2 * kCaptionPadding; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent()) {
      if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
      if (event->type() == QEvent::Show) raise();
      if (event->type() == QEvent::WindowTitleChange) update();
    }
    return false;
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect whole = rect();
    const QRect strip(kBorder, kBorder, whole.width() - 2 * kBorder, CaptionHeight(parentWidget()));
    p.fillRect(strip, palette().color(QPalette::Highlight));
    p.setPen(palette().color(QPalette::HighlightedText));
    p.setFont(CaptionFont(parentWidget()));
    const QRect text = strip.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(parentWidget()->windowTitle(), Qt::ElideRight, text.width()));
    p.setPen(palette().color(QPalette::Shadow));
    p.setBrush(Qt::NoBrush);
    p.drawRect(whole.adjusted(0, 0, -1, -1));
  }

 private:
  static QFont CaptionFont(const QWidget* window) {
    QFont font = window->font();
    if (font.pixelSize() <= 0) font.setPixelSize(DefaultControlFont().pixelSize());
    font.setBold(true);
    return font;
  }
};

// Keeps a window centred over the program window while it opens: on its showing, and on every
// resize until the event loop has run once after that (a message box settles its size as it
// shows). A later resize is the user's, and the window stays where it is.
class CentredOverProgram : public QObject {
 public:
  explicit CentredOverProgram(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show) {
      settling_ = true;
      Centre();
      QTimer::singleShot(0, this, [this] { settling_ = false; });
    } else if (event->type() == QEvent::Resize && settling_) {
      Centre();
    }
    return false;
  }

 private:
  // Over the program window once it is shown; before that, where Qt puts it.
  void Centre() {
    QWidget* program = DeviceScreen();
    if (!program->isVisible()) return;
    const QSize size = window_->frameGeometry().size();
    QPoint topLeft = program->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    if (QScreen* screen = program->screen()) {
      const QRect room = screen->availableGeometry();
      topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.left() + room.width() - size.width())));
      topLeft.setY(std::max(room.top(), std::min(topLeft.y(), room.top() + room.height() - size.height())));
    }
    window_->move(topLeft);
  }

  QWidget* window_;
  bool settling_ = false;
};

// Whether a window manager frames windows, told by the program window's frame once it is
// shown; a window opened before that (a box at start-up) is trusted to the window manager that
// desktops usually have.
bool WindowManagerFrames() {
  QWindow* program = DeviceScreen()->windowHandle();
  return !program || !program->isVisible() || !program->frameMargins().isNull();
}

}  // namespace

void DressModalWindow(QWidget* window) {
  if (!window || window->property("ce_dressed").toBool()) return;
  window->setProperty("ce_dressed", true);
  new CentredOverProgram(window);
  if (WindowManagerFrames()) return;
  if (QLayout* layout = window->layout())
    layout->setContentsMargins(layout->contentsMargins() +
                               QMargins(kBorder, kBorder + OwnFrame::CaptionHeight(window), kBorder, kBorder));
  new OwnFrame(window);
}

}  // namespace ce::detail
