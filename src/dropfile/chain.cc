// CHAIN.TXT: WWIV's drop file; time left in seconds, no node number.
#include <algorithm>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

constexpr int kAliasLine = 2;
constexpr int kRealNameLine = 3;
constexpr int kAnsiLine = 14;
constexpr int kRemoteLine = 15;
constexpr int kSecondsLine = 16;  // "    3600.00" from WWIV, a plain integer from others
constexpr int kBaudLine = 20;     // "KB" in a session at the keyboard
constexpr int kPortLine = 21;
constexpr int kBbsNameLine = 22;
constexpr int kSysopLine = 23;
constexpr int kPortRateLine = 31;

}  // namespace

bool ReadChain(const DropText& text, DropInfo* info, std::string* error) {
  if (!NeedLines(text, kRealNameLine, DropFormat::kChain, error)) return false;
  info->alias = text.Value(kAliasLine);
  info->real_name = text.Value(kRealNameLine);
  info->graphics = text.Value(kAnsiLine);
  info->colour = LeadingWholeNumber(info->graphics, 0) != 0;
  SetTimeLeftField(text.Value(kSecondsLine), TimeUnit::kSeconds, info);
  std::string baud = text.Value(kBaudLine);
  info->connect_baud = std::max(0, LeadingWholeNumber(baud, 0));
  info->com_port = LeadingWholeNumber(text.Value(kPortLine), -1);
  info->locked_baud = std::max(0, LeadingWholeNumber(text.Value(kPortRateLine), 0));
  info->local = LeadingWholeNumber(text.Value(kRemoteLine), 1) == 0 || EqualsNoCase(baud, "KB");
  FinishSerialLine(info);
  info->bbs_name = text.Value(kBbsNameLine);
  info->sysop_name = text.Value(kSysopLine);
  return true;
}

GraphicsField ChainGraphics(const DropText&) {
  return {kAnsiLine, "1", "0"};
}

}  // namespace fm
