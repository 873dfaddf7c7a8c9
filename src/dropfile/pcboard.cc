// PCBOARD.SYS, the binary drop file of PCBoard 14 and 15 (PCBoard reads it back when the door
// ends), and the alias from the USERS.SYS that PCBoard 15 may write beside it.
#include <algorithm>
#include <cstdint>

#include "base/text.h"
#include "dropfile/formats.h"

namespace fm {

namespace {

// Byte offsets of PCBOARD.SYS.
constexpr size_t kGraphicsAt = 11;     // 'Y' colour, 'N' none, '7' a 7-bit caller
constexpr size_t kPortRateAt = 13;     // 5 characters
constexpr size_t kConnectRateAt = 18;  // 5 characters, "Local" for a local session
constexpr size_t kRateWidth = 5;
constexpr size_t kNameAt = 84;
constexpr size_t kNameWidth = 25;
constexpr size_t kMinutesAt = 109;  // int16
constexpr size_t kNodeAt = 111;     // uint8; 255 = the int16 in the last two bytes
constexpr size_t kComPortAt = 125;  // '0'-'8', or the binary value
constexpr size_t kUseAnsiAt = 128;  // 1/0 binary, or '1'/'0'
constexpr size_t kMinSize = 128;    // the 14.0 layout
constexpr unsigned char kNodeInLastBytes = 255;

// Byte offsets of USERS.SYS.
constexpr size_t kRecordSizeAt = 6;  // uint16, the fixed user record's size
constexpr size_t kHeaderSize = 40;
constexpr size_t kAliasSupportAt = 218;  // in the record, PCBoard 15 on
constexpr size_t kAliasAt = 219;
constexpr size_t kAliasWidth = 26;

// Rates that a 5-character field cuts short (115200 as "11520", or 4 digits and a NUL).
constexpr int kStandardRates[] = {300,   1200,  2400,  4800,  9600,  14400,
                                  19200, 28800, 33600, 38400, 57600, 115200};

unsigned char ByteAt(std::string_view bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

int Int16At(std::string_view bytes, size_t at) {
  auto value = static_cast<uint16_t>(ByteAt(bytes, at) | ByteAt(bytes, at + 1) << 8);
  return static_cast<int16_t>(value);
}

// A fixed-width text field: space padded, sometimes cut by a NUL.
std::string TextAt(std::string_view bytes, size_t at, size_t width) {
  std::string_view field = bytes.substr(at, width);
  field = field.substr(0, field.find('\0'));
  return Trim(field);
}

int RateAt(std::string_view bytes, size_t at) {
  std::string text = TextAt(bytes, at, kRateWidth);
  int rate = std::max(0, LeadingWholeNumber(text, 0));
  for (int standard : kStandardRates)
    if (standard == rate) return rate;
  if (text.size() >= kRateWidth - 1)
    for (int standard : kStandardRates)
      if (std::to_string(standard).starts_with(text)) return standard;
  return rate;
}

// Node 0 or a space both mean "not networked".
int NodeOf(std::string_view bytes) {
  unsigned char node = ByteAt(bytes, kNodeAt);
  // The last two bytes hold the node only past the fixed fields, not over the ANSI flag.
  if (node == kNodeInLastBytes && bytes.size() >= kUseAnsiAt + 3)
    return std::max(0, Int16At(bytes, bytes.size() - 2));
  if (node == ' ') return 0;
  return node;
}

// The COM port byte is an ASCII digit for most writers and binary for one.
int ComPortOf(std::string_view bytes) {
  unsigned char port = ByteAt(bytes, kComPortAt);
  if (port >= '0' && port <= '9') return port - '0';
  if (port <= 9) return port;
  return -1;
}

bool IsGraphicsByte(unsigned char c) {
  return c == 'Y' || c == 'N' || c == '7' || c == 'y' || c == 'n';
}

}  // namespace

bool ReadPcboardSys(std::string_view bytes, DropInfo* info, std::string* error) {
  if (bytes.size() < kMinSize) {
    *error = "too short for a PCBOARD.SYS (" + std::to_string(bytes.size()) + " bytes, at least " +
             std::to_string(kMinSize) + " expected)";
    return false;
  }
  unsigned char graphics = ByteAt(bytes, kGraphicsAt);
  if (!IsGraphicsByte(graphics)) {
    *error =
        "not a PCBoard 14 or 15 PCBOARD.SYS (byte 11 is not Y, N or 7; PCBoard 12 files "
        "are not read)";
    return false;
  }
  info->graphics = std::string(1, static_cast<char>(graphics));
  info->colour = graphics == 'Y' || graphics == 'y';
  info->real_name = TextAt(bytes, kNameAt, kNameWidth);
  SetTimeLeft(Int16At(bytes, kMinutesAt), TimeUnit::kMinutes, info);
  info->node = NodeOf(bytes);
  info->com_port = ComPortOf(bytes);
  info->locked_baud = RateAt(bytes, kPortRateAt);
  info->local =
      StartsWithNoCase(TextAt(bytes, kConnectRateAt, kRateWidth), "LOC") || info->com_port == 0;
  info->connect_baud = info->local ? 0 : RateAt(bytes, kConnectRateAt);
  FinishSerialLine(info);
  return true;
}

bool PatchPcboardGraphics(std::string_view bytes, bool colour, std::string* patched) {
  if (bytes.size() < kMinSize || !IsGraphicsByte(ByteAt(bytes, kGraphicsAt))) return false;
  *patched = std::string(bytes);
  (*patched)[kGraphicsAt] = colour ? 'Y' : 'N';
  // Colour needs the ANSI flag too, written in the style the file uses; turning colour off
  // leaves it, as the caller's terminal can still do ANSI.
  if (colour && bytes.size() > kUseAnsiAt) {
    unsigned char ansi = ByteAt(bytes, kUseAnsiAt);
    char yes = ansi == '0' || ansi == '1' ? '1' : ansi == 'N' || ansi == 'Y' ? 'Y' : '\x01';
    (*patched)[kUseAnsiAt] = yes;
  }
  return true;
}

bool ReadUsersSysAlias(std::string_view bytes, std::string* alias) {
  if (bytes.size() < kHeaderSize) return false;
  auto record_size = static_cast<size_t>(static_cast<uint16_t>(Int16At(bytes, kRecordSizeAt)));
  size_t end = kHeaderSize + kAliasAt + kAliasWidth;
  if (record_size < kAliasAt + kAliasWidth || bytes.size() < end) return false;
  if (ByteAt(bytes, kHeaderSize + kAliasSupportAt) == 0) return false;
  *alias = TextAt(bytes, kHeaderSize + kAliasAt, kAliasWidth);
  return !alias->empty();
}

}  // namespace fm
