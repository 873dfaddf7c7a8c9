// TRIBBS.SYS: 19 lines, or 20 with a RIP flag. One writer leaves out line 10 (the birth
// date) and so shifts every later line up by one; the shape of lines 10 and 14 tells.
#include <algorithm>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

constexpr int kNameLine = 2;
constexpr int kAnsiLine = 6;  // Y or N
constexpr int kMinutesLine = 7;
constexpr int kBirthDateLine = 10;
constexpr int kNodeLine = 11;
constexpr int kPortLine = 12;  // 0 when local
constexpr int kBaudLine = 13;
constexpr int kLockedLine = 14;  // 0 when the port is not locked
constexpr int kBbsNameLine = 17;
constexpr int kSysopLine = 18;
constexpr int kAliasLine = 19;

bool IsYesNo(std::string_view value) {
  return value.size() == 1 && (StartsWithLetter(value, 'Y') || StartsWithLetter(value, 'N'));
}

// 1 when the birth date is missing: line 10 is then the node (no date) and line 14 the
// flow-control flag instead of a rate.
int MissingBirthDate(const DropText& text) {
  std::string date = text.Value(kBirthDateLine);
  bool no_date = date.find_first_of("/-") == std::string::npos;
  return no_date && IsYesNo(text.Value(kLockedLine)) ? 1 : 0;
}

}  // namespace

bool ReadTribbs(const DropText& text, DropInfo* info, std::string* error) {
  if (!NeedLines(text, kNameLine, DropFormat::kTribbs, error)) return false;
  info->real_name = text.Value(kNameLine);
  info->graphics = text.Value(kAnsiLine);
  info->colour = StartsWithLetter(info->graphics, 'Y');
  SetTimeLeftField(text.Value(kMinutesLine), TimeUnit::kMinutes, info);
  int shift = MissingBirthDate(text);
  if (shift)
    info->warnings.push_back(
        "TRIBBS.SYS without its birth-date line: lines 11 on read one "
        "line earlier");
  info->node = std::max(0, LeadingWholeNumber(text.Value(kNodeLine - shift), 0));
  info->com_port = LeadingWholeNumber(text.Value(kPortLine - shift), -1);
  info->connect_baud = std::max(0, LeadingWholeNumber(text.Value(kBaudLine - shift), 0));
  info->locked_baud = std::max(0, LeadingWholeNumber(text.Value(kLockedLine - shift), 0));
  info->local = info->com_port == 0;
  FinishSerialLine(info);
  info->bbs_name = text.Value(kBbsNameLine - shift);
  info->sysop_name = text.Value(kSysopLine - shift);
  info->alias = text.Value(kAliasLine - shift);
  return true;
}

GraphicsField TribbsGraphics(const DropText&) {
  return {kAnsiLine, "Y", "N"};
}

}  // namespace fm
