// GTUSER.BBS: GT Power's drop file, known from one description only, so it is read on a
// best-effort basis and the lines used are reported for the log.
#include <algorithm>
#include <vector>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

constexpr int kFirstNameLine = 2;
constexpr int kLastNameLine = 3;
constexpr int kRatesLine = 5;     // the connect rate and the port rate
constexpr int kGraphicsLine = 6;  // ANSI or ASCII
constexpr int kTimeLine = 8;      // units not documented; minutes assumed

// The whole numbers of text in order, whatever separates them.
std::vector<int> NumbersIn(std::string_view text) {
  std::vector<int> numbers;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    numbers.push_back(LeadingWholeNumber(text.substr(i, end - i), 0));
    i = end;
  }
  return numbers;
}

}  // namespace

bool ReadGtuser(const DropText& text, DropInfo* info, std::string* error) {
  if (!NeedLines(text, kLastNameLine, DropFormat::kGtuser, error)) return false;
  info->real_name = JoinName(text.Value(kFirstNameLine), text.Value(kLastNameLine));
  std::string rates = text.Value(kRatesLine);
  std::vector<int> numbers = NumbersIn(rates);
  info->local = StartsWithNoCase(rates, "LOCAL") || (!numbers.empty() && numbers[0] == 0);
  if (!numbers.empty()) info->connect_baud = numbers[0];
  if (numbers.size() > 1) info->locked_baud = numbers[1];
  FinishSerialLine(info);
  info->graphics = text.Value(kGraphicsLine);
  info->colour = EqualsNoCase(info->graphics, "ANSI");
  SetTimeLeftField(text.Value(kTimeLine), TimeUnit::kMinutes, info);
  info->warnings.push_back("GTUSER.BBS read on a best-effort basis: name \"" + info->real_name +
                           "\", rates \"" + rates + "\", graphics \"" + info->graphics +
                           "\", time \"" + text.Value(kTimeLine) + "\" taken as minutes");
  return true;
}

GraphicsField GtuserGraphics(const DropText& text) {
  // Written back only over the two values the description names.
  std::string value = text.Value(kGraphicsLine);
  if (!EqualsNoCase(value, "ANSI") && !EqualsNoCase(value, "ASCII")) return {};
  return {kGraphicsLine, "ANSI", "ASCII"};
}

}  // namespace fm
