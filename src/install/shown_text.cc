#include "install/shown_text.h"

#include <cstdio>

#include "base/cp437.h"
#include "base/text.h"

namespace fm {

std::string ShownText(std::string_view cp437) {
  std::string out;
  for (char c : cp437) {
    if (IsControlByte(c)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += hex;
    } else {
      AppendUtf8(&out, Cp437ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

size_t ShownWidth(std::string_view shown) {
  size_t width = 0;
  for (char c : shown) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;  // not a continuation byte
  }
  return width;
}

}  // namespace fm
