// Helpers of the lookup screen tests that read the Qt widgets behind a control.
#include "tests/reference_screens/lookup_fixture.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QWidget>

namespace qv::testing {

std::wstring ColumnTitle(HWND list) {
  QWidget* widget = Driver::WidgetOf(list);
  auto* header = widget ? widget->findChild<QHeaderView*>() : nullptr;
  if (header == nullptr || header->model() == nullptr) return L"";
  return header->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdWString();
}

}  // namespace qv::testing
