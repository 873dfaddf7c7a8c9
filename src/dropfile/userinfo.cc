// USERINFO.DAT: what Wildcat 3 writes beside DOOR.SYS (alias, graphics); no port, no node.
#include <algorithm>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

constexpr int kNameLine = 1;
constexpr int kRateLine = 2;  // a number, or LOCAL
constexpr int kAnsiLine = 4;  // Y or N
constexpr int kMinutesLine = 8;
constexpr int kAliasLine = 15;

}  // namespace

bool ReadUserinfo(const DropText& text, DropInfo* info, std::string* error) {
  if (!NeedLines(text, kNameLine, DropFormat::kUserinfo, error)) return false;
  info->real_name = text.Value(kNameLine);
  std::string rate = text.Value(kRateLine);
  info->local = EqualsNoCase(rate, "LOCAL");
  info->connect_baud = std::max(0, LeadingWholeNumber(rate, 0));
  FinishSerialLine(info);
  info->graphics = text.Value(kAnsiLine);
  info->colour = StartsWithLetter(info->graphics, 'Y');
  SetTimeLeftField(text.Value(kMinutesLine), TimeUnit::kMinutes, info);
  info->alias = text.Value(kAliasLine);
  return true;
}

GraphicsField UserinfoGraphics(const DropText&) {
  return {kAnsiLine, "Y", "N"};
}

}  // namespace fm
