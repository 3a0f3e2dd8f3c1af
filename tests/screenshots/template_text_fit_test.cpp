// Every label and push-button text of every screen template fits its control in the font that
// stands in for the templates' own: a label that is too narrow wraps and shows only its first
// words, a button cuts its text.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "app/app.h"
#include "platform/core.h"
#include "platform/testing/driver.h"
#include "screens/screens.h"

namespace qv {
namespace {

bool IsClass(const DLGITEMTEMPLATEW& item, const wchar_t* windowClass) {
  return item.windowClass != nullptr && std::wstring_view(item.windowClass) == windowClass;
}

// The room a control gives its text, in pixels: a label wraps its words onto as many lines as
// its height holds, a push button shows one line. None for a control that shows no text of its
// template.
struct Room {
  double width, height;
  bool wraps;
};
std::optional<Room> TextRoom(const DLGITEMTEMPLATEW& item) {
  if (item.title == nullptr || item.title[0] == L'\0') return std::nullopt;
  const double width = ce::detail::DialogUnitsToX(item.cx);
  const double height = ce::detail::DialogUnitsToY(item.cy);
  if (IsClass(item, WC_STATICW)) {
    const DWORD kind = item.style & SS_KINDMASK;
    if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT) return std::nullopt;
    const double border = (item.style & WS_BORDER) ? 2 : 0;
    return Room{width - border, height - border, true};
  }
  if (IsClass(item, WC_BUTTONW) && (item.style & 0x0F) <= BS_DEFPUSHBUTTON)
    return Room{width - 6, height, false};  // the button's frame and a little air on each side
  return std::nullopt;
}

// The size the text takes in the room's width (wrapped at word breaks when the control wraps).
QSizeF TextSize(const QFontMetricsF& metrics, const QString& text, const Room& room) {
  if (!room.wraps) return {metrics.horizontalAdvance(text), metrics.height()};
  return metrics.boundingRect(QRectF(0, 0, room.width, 10000), Qt::TextWordWrap, text).size();
}

TEST(TemplateTexts, EveryLabelAndButtonTextFitsItsControl) {
  ce::test::Driver driver;
  HINSTANCE instance = driver.UseResources(ProgramResources());
  const QFontMetricsF metrics(ce::detail::DefaultControlFont());
  int checked = 0;
  for (const ScreenRow& screen : ScreenCatalogue) {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(screen.dialogId), RT_DIALOG);
    auto* t = static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(instance, found)));
    if (t == nullptr) continue;  // a screen without a dialog template
    for (int i = 0; i < t->itemCount; ++i) {
      const DLGITEMTEMPLATEW& item = t->items[i];
      std::optional<Room> room = TextRoom(item);
      if (!room) continue;
      const QString text = QString::fromWCharArray(item.title).trimmed();
      const QSizeF size = TextSize(metrics, text, *room);
      EXPECT_TRUE(size.width() <= room->width && size.height() <= room->height)
          << "dialog " << screen.dialogId << " item " << item.id << " \"" << text.toStdString()
          << "\" needs " << size.width() << " x " << size.height() << " of " << room->width << " x "
          << room->height;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50) << "the templates' texts were found";
}

}  // namespace
}  // namespace qv
