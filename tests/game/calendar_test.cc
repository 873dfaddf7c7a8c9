#include "game/calendar.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

int32_t Day(std::string_view date) {
  int32_t day = -1;
  EXPECT_TRUE(Date2Julian(date, &day)) << date;
  return day;
}

TEST(CalendarTest, DayNumbers) {
  struct Case {
    const char* date;
    int32_t day;
  };
  const Case cases[] = {
      {"01-01-2000", 2451545}, {"12-31-1999", 2451544}, {"03-01-1996", 2450144},
      {"01-01-05", 2453372},   {"", 2451513},           {"          ", 2451513},
      {"01-01-1583", 2299239}, {"12-31-9999", 5373484},
  };
  for (const Case& c : cases) EXPECT_EQ(Day(c.date), c.day) << "'" << c.date << "'";
}

TEST(CalendarTest, DaysBetween) {
  struct Case {
    const char* from;
    const char* to;
    int32_t days;
  };
  const Case cases[] = {
      {"02-29-2000", "03-01-2000", 1}, {"02-28-1900", "03-01-1900", 1},
      {"02-28-1996", "03-01-1996", 2}, {"12-31-1999", "01-01-2000", 1},
      {"01-01-97", "01-01-1997", 0},   {"01-01-91", "01-01-1991", 0},
      {"01-01-90", "01-01-2090", 0},   {"01-01-2000", "01-01-2001", 366},
  };
  for (const Case& c : cases) EXPECT_EQ(Day(c.to) - Day(c.from), c.days) << c.from << " " << c.to;
}

TEST(CalendarTest, RealDatesHaveAMonthAndADayOfIt) {
  struct Case {
    const char* date;
    bool real;
  };
  const Case cases[] = {
      {"12-31-2026", true},  {"02-29-2000", true},  {"02-29-1900", false}, {"02-29-96", true},
      {"04-31-2026", false}, {"13-01-2026", false}, {"00-10-2026", false}, {"01-00-2026", false},
      {"01-32-2026", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsRealDate(c.date), c.real) << "'" << c.date << "'";
}

TEST(CalendarTest, YearBeforeTheGregorianCalendarIsRefused) {
  for (const char* date : {"01-01-1582", "12-31-0100", "06-15-1000"}) {
    int32_t day = 42;
    EXPECT_FALSE(Date2Julian(date, &day)) << date;
    EXPECT_EQ(day, 42) << date;
  }
}

TEST(TenureDaysTest, DaysFromSinceToTodayHeldToTheField) {
  struct Case {
    const char* since;
    const char* today;
    int32_t days;
    const char* notice;  // "" for none
  };
  const Case cases[] = {
      {"12-31-2026", "12-31-2026", 1, ""},
      {"12-31-1999", "01-01-2000", 1, ""},
      {"02-28-1996", "03-01-1996", 2, ""},
      {"02-29-2024", "12-31-2026", 999, ""},  // 1036 days, held at the field's 999
      {"01-01-2026", "01-01-2100", 999, ""},
      {"01-01-1700", "12-31-2026", 999, ""},
      {"03-01-2026", "12-31-2026", 305, ""},
      {"01-01-1200", "12-31-2026", 1, "Date2Julian: Year is less than 1583"},
      {"01-18-2027", "12-31-2026", 1,
       "A tenure's start \"01-18-2027\" lies after today: counted as 1 day"},
      {"13-45-2026", "12-31-2026", 1,
       "A tenure's start \"13-45-2026\" names no real day: counted as 1 day"},
      {"02-29-2026", "12-31-2026", 1,
       "A tenure's start \"02-29-2026\" names no real day: counted as 1 day"},
      {"00-10-2026", "12-31-2026", 1,
       "A tenure's start \"00-10-2026\" names no real day: counted as 1 day"},
      {"          ", "12-31-2026", 1, "A tenure's start \"\" names no real day: counted as 1 day"},
  };
  for (const Case& c : cases) {
    const TenureLength t = TenureDays(c.today, c.since);
    EXPECT_EQ(t.days, c.days) << c.since;
    EXPECT_EQ(t.notice, c.notice) << c.since;
  }
}

}  // namespace
}  // namespace fm
