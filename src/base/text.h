// Text helpers shared by every data file and screen: fixed-width fields, the lenient number
// reading of the data files, rounding halves to even, and the date text.
#ifndef FIELDMARK_BASE_TEXT_H_
#define FIELDMARK_BASE_TEXT_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace fm {

// Left-aligned, padded with spaces to width; a longer value keeps its left part.
std::string FitField(std::string_view value, size_t width);

// Blanks (spaces) removed on both sides.
std::string Trim(std::string_view text);
// Any of the characters in set removed on both sides.
std::string TrimAny(std::string_view text, std::string_view set);

// ASCII letters upper- or lower-cased; other bytes kept.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

// Leading blanks skipped, an optional sign, digits and one decimal point up to the first
// character that cannot continue a number; an empty or non-numeric text reads as 0.
double ReadNumber(std::string_view text);

// Nearest whole number, a half to the even neighbour, held to the type's range.
int32_t RoundToInt32(double value);
int16_t RoundToInt16(double value);

// A whole number as plain decimal text ("-5", "0", "4000").
std::string NumberText(int64_t value);

// The date as the game writes it: MM-DD-YYYY.
std::string DateText(const std::tm& local);

}  // namespace fm

#endif  // FIELDMARK_BASE_TEXT_H_
