// Text helpers shared by every data file and screen: fixed-width fields, the three readings
// of a number (lenient, strict and plain), rounding halves to even, the date text, and the
// cleaning of text from outside (a caller's name, a stored field, a log line) before it goes
// anywhere.
#ifndef FIELDMARK_BASE_TEXT_H_
#define FIELDMARK_BASE_TEXT_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace fm {

// Left-aligned, padded with spaces to width; a longer value keeps its left part.
std::string FitField(std::string_view value, size_t width);

// Bytes that a terminal, a BBS or a program reading a file could act on: those below 0x20
// (escape, line ends, and the Ctrl-A colour codes several BBSes read in text files), DEL,
// and 0xFF (telnet's command byte). Code page 437's letters and lines (0x80-0xFE) are text.
constexpr bool IsControlByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F || u == 0xFF;
}
// Whether text holds a control byte, looked for eight bytes at a time: the scans of the data
// files ask it of every record.
bool HasControlByte(std::string_view text);
// text without its control bytes.
std::string WithoutControlBytes(std::string_view text);
// Appends value without its control bytes, cut and padded to width, as FitField would: for
// stored text on its way to a caller or into a file, so that a damaged field cannot send
// control bytes and the columns still line up.
void AppendPrintableField(std::string& out, std::string_view value, size_t width);
std::string FitPrintable(std::string_view value, size_t width);

// A caller's name holds at most this many characters: the width of a player's Name field.
constexpr size_t kCallerNameWidth = 30;
// A caller's name made safe, whatever it came from (drop file, command line): control bytes
// removed, blanks trimmed, cut to kCallerNameWidth and trimmed again after the cut. Empty
// when nothing printable is left. Applying it twice changes nothing.
std::string SafeCallerName(std::string_view name);

// Text for one line of a log: at most max bytes of text are taken ("..." marks a cut), and
// every byte but printable ASCII is written as \xHH, so that whatever came from outside
// stays on one line of bounded size and nothing in it reaches the terminal of whoever reads
// the log.
std::string LogSafe(std::string_view text, size_t max);

// Blanks (spaces) removed on both sides.
std::string Trim(std::string_view text);
// Any of the characters in set removed on both sides.
std::string TrimAny(std::string_view text, std::string_view set);

// ASCII letters upper- or lower-cased; other bytes kept.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// ASCII digits only, at least one.
bool IsDigits(std::string_view text);

// Numbers read from text, by three rules.
//
// Lenient, the way the game has always read what it stores as text (the data files,
// SETUP.DAT, drop-file fields, an escape sequence's parameters): blanks (space, tab) skipped,
// an optional sign, then digits and one decimal point up to the first character that cannot
// continue a number; whatever follows is ignored. A text without a digit reads as 0.
double LeadingNumber(std::string_view text);
// The same reading, telling a text without a digit apart: false, and *number is left alone.
bool FindLeadingNumber(std::string_view text, double* number);
// The lenient reading without its fraction, held to int's range; none when there is no digit.
int LeadingWholeNumber(std::string_view text, int none);
//
// Strict, for what a sysop writes (the configuration file, the command line, the sysop
// tool): the whole text is an optional minus and digits, from lo to hi.
bool ReadWholeNumber(std::string_view text, int lo, int hi, int* value);
// Plain, for a text the door compares with a number it writes itself: the strict rule, and
// the text is exactly NumberText(value) (no leading zero, no "-0").
bool ReadPlainNumber(std::string_view text, int lo, int hi, int* value);

// Nearest whole number, a half to the even neighbour, held to the type's range.
int32_t RoundToInt32(double value);
int16_t RoundToInt16(double value);

// A whole number as plain decimal text ("-5", "0", "4000").
std::string NumberText(int64_t value);

// The date as the game writes it: MM-DD-YYYY.
std::string DateText(const std::tm& local);

// n and unit, the unit with an "s" unless n is 1: "1 minute", "0 minutes", "5 minutes".
std::string CountText(long long n, std::string_view unit);

}  // namespace fm

#endif  // FIELDMARK_BASE_TEXT_H_
