#include "game/calendar.h"

#include <algorithm>
#include <string>

#include "base/text.h"

namespace fm {

namespace {

constexpr int16_t kFirstGregorianYear = 1583;

// The numeric value of characters first..first+length-1 (1-based) of date, as a 16-bit value.
int16_t DatePart(std::string_view date, size_t first, size_t length) {
  if (date.size() < first) return 0;
  return RoundToInt16(LeadingNumber(date.substr(first - 1, length)));
}

int16_t FullYear(int16_t y) {
  if (y >= 91 && y <= 99) return static_cast<int16_t>(y + 1900);
  if (y <= 90) return static_cast<int16_t>(y + 2000);
  return y;
}

bool IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

bool IsRealDate(std::string_view date) {
  constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int m = DatePart(date, 1, 2);
  const int d = DatePart(date, 4, 2);
  const int y = FullYear(DatePart(date, 7, std::string_view::npos));
  if (m < 1 || m > 12 || d < 1) return false;
  return d <= kMonthDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

bool Date2Julian(std::string_view date, int32_t* day) {
  int16_t m = DatePart(date, 1, 2);
  int16_t d = DatePart(date, 4, 2);
  int16_t y = FullYear(DatePart(date, 7, std::string_view::npos));
  if (y < kFirstGregorianYear) return false;
  // The year begins in March, so that the leap day falls at its end.
  if (m > 2) {
    m = static_cast<int16_t>(m - 3);
  } else {
    m = static_cast<int16_t>(m + 9);
    y = static_cast<int16_t>(y - 1);
  }
  int16_t c = static_cast<int16_t>(y / 100);
  int16_t a = static_cast<int16_t>(y % 100);
  *day = (146097 * int32_t{c}) / 4 + (1461 * int32_t{a}) / 4 + (153 * int32_t{m} + 2) / 5 +
         int32_t{d} + 1721119;
  return true;
}

TenureLength TenureDays(std::string_view today, std::string_view since) {
  constexpr int32_t kMostTenureDays = 999;
  int32_t now = 0, began = 0;
  if (!Date2Julian(today, &now) || !Date2Julian(since, &began))
    return {1, "Date2Julian: Year is less than 1583"};
  const std::string shown = "\"" + Trim(FitPrintable(since, since.size())) + "\"";
  if (!IsRealDate(since))
    return {1, "A tenure's start " + shown + " names no real day: counted as 1 day"};
  const int32_t days = now - began;
  if (days < 0) return {1, "A tenure's start " + shown + " lies after today: counted as 1 day"};
  return {std::clamp(days, int32_t{1}, kMostTenureDays), ""};
}

}  // namespace fm
