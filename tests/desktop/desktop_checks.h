// What the desktop tests share: an appointment whose alarm falls in a given minute, and whether
// the file dialog's folder box shows its folder whole.
#pragma once
#include <QComboBox>
#include <QStyleOptionComboBox>

#include <string>

#include "tests/appointments/appointment_screens.h"

namespace qv::testing {

// An appointment of 14 February 2006 whose first reminder's alarm falls at `minute` ("09:01").
inline void AddAlarmAt(const std::wstring& minute) {
  Meeting review = Dated(L"1", L"Review", 2006, 2, 14);
  review.r1Minutes = L"10";
  review.r1Alarm = L"02/14/2006 " + minute;
  AddMeetings({review});
}

// The folder box draws its folder's icon, a gap of 4 pixels and the folder, cut in the middle
// where the box is too narrow for it.
inline bool ShowsWhole(const QComboBox& box) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
  const QString text = box.currentText();
  return box.fontMetrics().elidedText(text, Qt::ElideMiddle, field.width() - box.iconSize().width() - 4) == text;
}

}  // namespace qv::testing
