// Telling a drop file's format by its lines, for a copy kept under a name of its own (a BBS
// that deletes its drop file when the door ends leaves the sysop only such a copy). Only the
// layouts with lines no other format has are told: DOOR.SYS, DOOR32.SYS and DORINFOx.DEF.
#include <string>

#include "base/text.h"
#include "dropfile/dropfile.h"
#include "dropfile/fields.h"

namespace fm {

namespace {

constexpr int kDoorSysMinLines = 20;  // the original layout has 31, the extended one 52
constexpr int kDoor32Lines = 11;
constexpr int kDoor32MostLines = 16;  // blank lines some writers add at the end
constexpr int kDorinfoMinLines = 12;

bool IsWholeNumber(std::string_view value) {
  int ignored = 0;
  return ReadWholeNumber(value, -1'000'000'000, 1'000'000'000, &ignored);
}

// "COM1", "com0": a port spelled as DORINFOx.DEF and DOOR.SYS spell it, the colon left out.
bool IsComPort(std::string_view value) {
  return value.size() > 3 && StartsWithNoCase(value, "COM") && IsWholeNumber(value.substr(3));
}

bool LooksLikeDoorSys(const DropText& t) {
  std::string port = t.Value(1);
  return t.Count() >= kDoorSysMinLines && port.ends_with(':') &&
         IsComPort(std::string_view(port).substr(0, port.size() - 1));
}

bool LooksLikeDoor32(const DropText& t) {
  const std::string comm = t.Value(1);
  return t.Count() >= kDoor32Lines && t.Count() <= kDoor32MostLines &&
         (comm == "0" || comm == "1" || comm == "2") && IsWholeNumber(t.Value(2)) &&
         IsWholeNumber(t.Value(3)) && IsWholeNumber(t.Value(9)) && IsWholeNumber(t.Value(11));
}

bool LooksLikeDorinfo(const DropText& t) {
  return t.Count() >= kDorinfoMinLines && IsComPort(t.Value(4)) && IsWholeNumber(t.Value(12));
}

}  // namespace

DropFormat DropFormatForContent(std::string_view bytes) {
  const DropText text = SplitDropText(bytes);
  if (LooksLikeDoorSys(text)) return DropFormat::kDoorSys;
  if (LooksLikeDoor32(text)) return DropFormat::kDoor32;
  if (LooksLikeDorinfo(text)) return DropFormat::kDorinfo;
  return DropFormat::kNone;
}

}  // namespace fm
