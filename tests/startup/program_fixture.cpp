// Helpers of the start-up screen tests.
#include "tests/startup/program_fixture.h"

#include <QLabel>
#include <QWidget>

namespace qv::test {

HWND MakeProbeWindow(const Driver& driver, int x, int y, int width, int height) {
  WNDCLASSW probeClass{};
  // The default procedure handles every message, so the window adds no behaviour of its own.
  probeClass.lpfnWndProc = DefWindowProcW;
  probeClass.hInstance = driver.Instance();
  probeClass.lpszClassName = L"Probe";
  RegisterClassW(&probeClass);  // once per run; later calls find it registered
  return CreateWindowExW(0, L"Probe", L"", WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                         driver.Instance(), nullptr);
}

std::vector<std::wstring> LabelTexts(HWND screen) {
  std::vector<std::wstring> texts;
  QWidget* widget = Driver::WidgetOf(screen);
  // A handle without a widget gives the same empty list as a screen without text.
  if (widget == nullptr) return texts;
  for (QLabel* label : widget->findChildren<QLabel*>()) {
    // Blank labels are skipped, so an index here is not a label's position: "A", "", "B" gives "B"
    // at 1.
    if (!label->text().isEmpty()) texts.push_back(label->text().toStdWString());
  }
  return texts;
}

}  // namespace qv::test
