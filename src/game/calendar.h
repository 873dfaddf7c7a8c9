// Day numbers of the proleptic Gregorian calendar, for the length of an Owner's tenure.
#ifndef FIELDMARK_GAME_CALENDAR_H_
#define FIELDMARK_GAME_CALENDAR_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

// The Julian Day Number of a date text MM-DD-YYYY (two-digit years: 91-99 are 19xx, 0-90 are
// 20xx). False, with *day untouched, when the year is below 1583 (only a damaged date).
bool Date2Julian(std::string_view date, int32_t* day);
// Whether the month (1-12) and the day (1 to the month's length in that year, read as
// Date2Julian reads it) of a date text name a day that exists.
bool IsRealDate(std::string_view date);

// An Owner's tenure from since to today (both MM-DD-YYYY): 1 to 999 days, as the three
// characters of OWNRLIST.DAT's Days hold them. Less than a day counts as one; so does a
// damaged start (a year before the calendar, a month or day that does not exist, a start after
// today), with a notice saying so for the sysop.
struct TenureLength {
  int32_t days;
  std::string notice;  // "" for a sound start
};
TenureLength TenureDays(std::string_view today, std::string_view since);

}  // namespace fm

#endif  // FIELDMARK_GAME_CALENDAR_H_
