// Where popups open: a dropped list, a popup menu or the date picker's calendar stays inside the
// program window, on its preferred side of what it opens from where there is room, otherwise on
// the other side. Plain arithmetic on rectangles, then one call that moves a popup window.
#include <QWidget>
#include <algorithm>

#include "platform/core.h"
#include "platform/desktop.h"

namespace ce::detail {
namespace {

// A popup's extent along one axis.
struct Span {
  int start = 0;
  int length = 0;
};

// Slides a span of `length` into [min, max); a span longer than the room starts at min.
int Clamp(int start, int length, int min, int max) { return std::max(min, std::min(start, max - length)); }

bool Fits(int start, int length, int min, int max) { return start >= min && start + length <= max; }

// Beside the anchor span [lo, hi): after it (starting at hi) or before it (ending at lo),
// whichever is preferred and fits, else the other. Where neither fits, a list is cut to the
// roomier side and anything else slides over the anchor.
Span Beside(int lo, int hi, int length, int min, int max, bool afterFirst, bool shrink) {
  const Span after{hi, length}, before{lo - length, length};
  const Span& first = afterFirst ? after : before;
  const Span& second = afterFirst ? before : after;
  if (Fits(first.start, length, min, max)) return first;
  if (Fits(second.start, length, min, max)) return second;
  if (shrink) {
    const int roomAfter = std::max(0, max - hi), roomBefore = std::max(0, lo - min);
    if (roomAfter > roomBefore || (roomAfter == roomBefore && afterFirst)) return {hi, roomAfter};
    return {lo - roomBefore, roomBefore};
  }
  return {Clamp(first.start, length, min, max), length};
}

// Along the anchor span [lo, hi): starting with it or ending with it, whichever is preferred and
// fits, else the other; where neither fits, the preferred one slid inside.
Span Aligned(int lo, int hi, int length, int min, int max, bool startFirst) {
  const int first = startFirst ? lo : hi - length;
  const int second = startFirst ? hi - length : lo;
  if (Fits(first, length, min, max)) return {first, length};
  if (Fits(second, length, min, max)) return {second, length};
  return {Clamp(first, length, min, max), length};
}

Span Centred(int lo, int hi, int length, int min, int max) {
  return {Clamp((lo + hi) / 2 - length / 2, length, min, max), length};
}

}  // namespace

QRect PlacePopup(const QRect& anchor, QSize size, const QRect& bounds, PopupRule rule) {
  // Spans are [start, start + length): QRect's right() and bottom() are one short of that.
  const int width = std::min(size.width(), bounds.width());
  const int height = std::min(size.height(), bounds.height());
  const int left = anchor.x(), right = anchor.x() + anchor.width();
  const int top = anchor.y(), bottom = anchor.y() + anchor.height();
  const int minX = bounds.x(), maxX = bounds.x() + bounds.width();
  const int minY = bounds.y(), maxY = bounds.y() + bounds.height();

  Span x = rule.across == PopupRule::Across::Centred
               ? Centred(left, right, width, minX, maxX)
               : Aligned(left, right, width, minX, maxX, rule.across == PopupRule::Across::FromLeft);
  Span y = rule.down == PopupRule::Down::Centred
               ? Centred(top, bottom, height, minY, maxY)
               : Beside(top, bottom, height, minY, maxY, rule.down == PopupRule::Down::Below, rule.shrink);
  return QRect(x.start, y.start, x.length, y.length);
}

QRect ProgramWindowRect() {
  QWidget* screen = DeviceScreen();
  return QRect(screen->mapToGlobal(QPoint(0, 0)), screen->size());
}

void PlacePopupWindow(QWidget* popup, const QRect& anchor, PopupRule rule) {
  if (!popup) return;
  popup->setGeometry(PlacePopup(anchor, popup->size(), ProgramWindowRect(), rule));
}

}  // namespace ce::detail
