#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace fm {

std::string FitField(std::string_view value, size_t width) {
  std::string out(value.substr(0, width));
  out.resize(width, ' ');
  return out;
}

bool HasControlByte(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  // The top bit of a byte of (x - n * kOnes) & ~x is set only where some byte of x below it
  // or x's own byte is below n (n at most 0x80): a byte below 0x20, or a byte of x ^ 0x7F..
  // or of ~x that is zero (x holds 0x7F or 0xFF there). Gathered over the whole text and
  // looked at once, without a branch a word.
  uint64_t found = 0;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t x;
    std::memcpy(&x, text.data() + i, 8);
    const uint64_t del = x ^ (kOnes * 0x7F), ff = ~x;
    found |= ((x - kOnes * 0x20) & ~x) | ((del - kOnes) & ~del) | ((ff - kOnes) & ~ff);
  }
  if ((found & kHighs) != 0) return true;
  for (; i < text.size(); ++i)
    if (IsControlByte(text[i])) return true;
  return false;
}

std::string WithoutControlBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsControlByte(c)) out.push_back(c);
  return out;
}

void AppendPrintableField(std::string& out, std::string_view value, size_t width) {
  size_t kept = 0;
  for (char c : value) {
    if (kept == width) break;
    if (IsControlByte(c)) continue;
    out.push_back(c);
    ++kept;
  }
  out.append(width - kept, ' ');
}

std::string FitPrintable(std::string_view value, size_t width) {
  std::string out;
  out.reserve(width);
  AppendPrintableField(out, value, width);
  return out;
}

std::string SafeCallerName(std::string_view name) {
  std::string kept = Trim(WithoutControlBytes(name));
  if (kept.size() > kCallerNameWidth)
    kept = Trim(std::string_view(kept).substr(0, kCallerNameWidth));
  return kept;
}

std::string LogSafe(std::string_view text, size_t max) {
  constexpr std::string_view kCut = "...";
  const bool cut = text.size() > max;
  if (cut) text = text.substr(0, max);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + kCut.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      out.push_back(c);
    } else {
      out += "\\x";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    }
  }
  if (cut) out += kCut;
  return out;
}

std::string Trim(std::string_view text) {
  return TrimAny(text, " ");
}

std::string TrimAny(std::string_view text, std::string_view set) {
  size_t begin = text.find_first_not_of(set);
  if (begin == std::string_view::npos) return "";
  size_t end = text.find_last_not_of(set);
  return std::string(text.substr(begin, end - begin + 1));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool FindLeadingNumber(std::string_view text, double* number) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  double whole = 0;
  bool point = false;
  bool digit = false;
  double scale = 1;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      if (point) {
        scale /= 10;
        whole += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return false;
  *number = negative ? -whole : whole;
  return true;
}

double LeadingNumber(std::string_view text) {
  double number = 0;
  FindLeadingNumber(text, &number);
  return number;
}

int LeadingWholeNumber(std::string_view text, int none) {
  double number = 0;
  if (!FindLeadingNumber(text, &number)) return none;
  return RoundToInt32(std::trunc(number));
}

bool ReadWholeNumber(std::string_view text, int lo, int hi, int* value) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
  *value = v;
  return true;
}

bool ReadPlainNumber(std::string_view text, int lo, int hi, int* value) {
  int v = 0;
  if (!ReadWholeNumber(text, lo, hi, &v) || NumberText(v) != text) return false;
  *value = v;
  return true;
}

namespace {
template <typename T>
T RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double r = std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
  if (r < static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (r > static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}
}  // namespace

int32_t RoundToInt32(double value) {
  return RoundHalfEven<int32_t>(value);
}
int16_t RoundToInt16(double value) {
  return RoundHalfEven<int16_t>(value);
}

std::string NumberText(int64_t value) {
  return std::to_string(value);
}

std::string DateText(const std::tm& local) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return buf;
}

std::string CountText(long long n, std::string_view unit) {
  return std::to_string(n) + " " + std::string(unit) + (n == 1 ? "" : "s");
}

}  // namespace fm
