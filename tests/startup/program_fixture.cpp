// Helpers of the start-up screen tests.
#include "tests/startup/program_fixture.h"

#include <QLabel>
#include <QWidget>

namespace qv::test {

std::vector<std::wstring> LabelTexts(HWND screen) {
  std::vector<std::wstring> texts;
  QWidget* widget = Driver::WidgetOf(screen);
  if (widget == nullptr) return texts;
  for (QLabel* label : widget->findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts.push_back(label->text().toStdWString());
  }
  return texts;
}

}  // namespace qv::test
