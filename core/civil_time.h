// A date and time of the Gregorian calendar, field by field: the record that the date texts
// read and write. The platform calls it SYSTEMTIME (platform/types.h), as Windows does, and so
// it keeps Windows' field names and layout.
#pragma once
#include <cstdint>

namespace qv {

struct CivilTime {
  std::uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;  // day of week 0 Sunday
  std::uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

}  // namespace qv
