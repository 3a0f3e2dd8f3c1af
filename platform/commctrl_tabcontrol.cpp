// The tab control: a strip of text tabs (along the bottom edge with TCS_BOTTOM) whose sizes
// follow the item size and padding the program sets. Selecting a tab from the program sends
// nothing; a user's choice is delivered through the message queue as TCN_SELCHANGE.
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

#include "platform/commctrl.h"
#include "platform/commctrl_internal.h"

namespace ce::detail {
namespace {

class TabBarWidget;

class TabControl final : public Control {
 public:
  QWidget* CreateWidget(Window& self, QWidget* parent) override;
  bool HandleMessage(Window& self, UINT msg, WPARAM wParam, LPARAM lParam,
                     LRESULT& result) override;
  void OnDestroy(Window& self) override;

  SIZE itemSize{0, 0};  // 0: from the text and font
  SIZE padding{6, 3};
  bool fixedWidth = false;
  int version = 0;
  TabBarWidget* widget = nullptr;  // null once the window is destroyed
};

class TabBarWidget final : public QTabBar {
 public:
  TabBarWidget(HWND handle, bool bottom, QWidget* parent) : QTabBar(parent), handle_(handle) {
    setShape(bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDrawBase(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabBar::currentChanged, this, [this](int) {
      // Only a change the user made is reported; the program's own changes send nothing.
      if (programChange_ || !handle_) return;
      QueueInput(handle_, [](Window& self) {
        NMHDR hdr;
        hdr.code = TCN_SELCHANGE;
        NotifyParent(self, hdr);
      });
    });
  }

  void Detach() { handle_ = nullptr; }

  // Runs a change made by the program without reporting it.
  template <class F>
  auto Quietly(F change) {
    programChange_ = true;
    auto result = change();
    programChange_ = false;
    return result;
  }

  // Makes the tabs take their sizes again after the item size or padding changed.
  void Resize() { setIconSize(iconSize()); }

 protected:
  QSize tabSizeHint(int index) const override {
    const TabControl* tc = ControlOf<TabControl>(handle_);
    if (!tc) return QTabBar::tabSizeHint(index);
    const int textWidth = fontMetrics().horizontalAdvance(tabText(index));
    const int width = tc->fixedWidth && tc->itemSize.cx > 0
                          ? tc->itemSize.cx
                          : textWidth + 2 * tc->padding.cx;
    const int height = tc->itemSize.cy > 0 ? tc->itemSize.cy
                                           : fontMetrics().height() + 2 * tc->padding.cy;
    return QSize(width, height);
  }
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  // The style's tab shapes, with each caption centred in its tab: the sizes come from the
  // program's padding, not from the style's own margins.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    const int current = currentIndex();
    for (int pass = 0; pass < 2; ++pass) {  // the selected tab last, over its neighbours
      for (int i = 0; i < count(); ++i) {
        if ((i == current) != (pass == 1)) continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        if (!option.rect.intersects(rect())) continue;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::PlaceholderText));
        painter.drawText(option.rect, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
      }
    }
  }

 private:
  HWND handle_;
  bool programChange_ = false;
};

QWidget* TabControl::CreateWidget(Window& self, QWidget* parent) {
  fixedWidth = self.style & TCS_FIXEDWIDTH;
  widget = new TabBarWidget(self.handle, self.style & TCS_BOTTOM, parent);
  widget->setGeometry(self.rect.left, self.rect.top, self.rect.right - self.rect.left,
                      self.rect.bottom - self.rect.top);
  return widget;
}

void TabControl::OnDestroy(Window&) {
  if (widget) widget->Detach();
  widget = nullptr;
}

bool TabControl::HandleMessage(Window& /*self*/, UINT msg, WPARAM wParam, LPARAM lParam,
                               LRESULT& result) {
  if (!widget) return HandleCommonControlMessage(version, msg, wParam, result);
  switch (msg) {
    case TCM_INSERTITEMW: {
      const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
      result = -1;
      if (item) {
        const int index = std::clamp(static_cast<int>(wParam), 0, widget->count());
        const QString text = (item->mask & TCIF_TEXT) && item->pszText
                                 ? QString::fromWCharArray(item->pszText)
                                 : QString();
        result = widget->Quietly([&] { return widget->insertTab(index, text); });
      }
      return true;
    }
    case TCM_GETITEMCOUNT:
      result = widget->count();
      return true;
    case TCM_SETITEMSIZE:
      result = static_cast<LRESULT>(
          MAKELONG(static_cast<WORD>(itemSize.cx), static_cast<WORD>(itemSize.cy)));
      itemSize = SIZE{LOWORD(static_cast<std::uintptr_t>(lParam)),
                      HIWORD(static_cast<std::uintptr_t>(lParam))};
      widget->Resize();
      return true;
    case TCM_SETPADDING:
      padding = SIZE{LOWORD(static_cast<std::uintptr_t>(lParam)),
                     HIWORD(static_cast<std::uintptr_t>(lParam))};
      widget->Resize();
      result = 0;
      return true;
    case TCM_GETCURSEL:
      result = widget->currentIndex();
      return true;
    case TCM_SETCURSEL: {
      const int index = static_cast<int>(wParam);
      result = -1;
      if (index >= 0 && index < widget->count()) {
        result = widget->currentIndex();
        widget->Quietly([&] {
          widget->setCurrentIndex(index);
          return 0;
        });
      }
      return true;
    }
    default:
      return HandleCommonControlMessage(version, msg, wParam, result);
  }
}

}  // namespace

std::unique_ptr<Control> MakeTabControl() { return std::make_unique<TabControl>(); }

bool TabControlTarget(HWND tab, int index, TapTarget& target) {
  TabControl* tc = ControlOf<TabControl>(tab);
  if (!tc || !tc->widget || index < 0 || index >= tc->widget->count()) return false;
  TabBarWidget* bar = tc->widget;
  // Scroll the strip with its arrow buttons, as a user would, until the tab is in view.
  QRect view = bar->rect();
  for (QToolButton* arrow : bar->findChildren<QToolButton*>())
    if (arrow->isVisible()) view.setRight(std::min(view.right(), arrow->geometry().left() - 1));
  for (int step = 0; step < 4 * bar->count(); ++step) {
    const QRect r = bar->tabRect(index);
    if (r.left() >= view.left() && r.right() <= view.right()) break;
    const QString name = r.left() < view.left() ? QStringLiteral("ScrollLeftButton")
                                                : QStringLiteral("ScrollRightButton");
    QToolButton* arrow = bar->findChild<QToolButton*>(name);
    if (!arrow || !arrow->isEnabled()) break;
    arrow->click();
  }
  const QRect r = bar->tabRect(index).intersected(view);
  if (r.isEmpty()) return false;
  target.widget = bar;
  target.point = r.center();
  return true;
}

}  // namespace ce::detail
