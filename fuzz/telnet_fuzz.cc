// The telnet filter on any bytes: the data never grows, the state carries across reads so
// that cuts change nothing, and what the door's own output escaping makes of any data comes
// back through the filter as that data (less the NUL or LF that telnet puts after a CR).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "fuzz_check.h"
#include "line/telnet.h"

namespace fm {
namespace {

using fuzz::Check;

// data as a telnet peer means it: a NUL or LF right after a CR is part of the line end.
std::string WithoutCrFill(std::string_view data) {
  std::string out;
  bool after_cr = false;
  for (char c : data) {
    bool fill = after_cr && (c == '\0' || c == '\n');
    after_cr = c == '\r';
    if (!fill) out.push_back(c);
  }
  return out;
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fm::fuzz::Check;
  FuzzedDataProvider in(data, size);
  std::vector<std::string> pieces;
  std::string whole;
  while (in.remaining_bytes() > 0) {
    pieces.push_back(in.ConsumeRandomLengthString(48));
    whole += pieces.back();
  }
  fm::TelnetFilter one, many;
  std::string out1 = fm::FilterTelnetInput(one, whole);
  std::string out2;
  for (const std::string& p : pieces) out2 += fm::FilterTelnetInput(many, p);
  Check(out1 == out2, "the filter reads the same however the input is cut");
  Check(out1.size() <= whole.size(), "the filter never adds bytes");
  Check(one.sub_length <= 1025, "a subnegotiation is given up");

  std::string escaped = fm::EscapeTelnetOutput(whole);
  Check(escaped.size() ==
            whole.size() + static_cast<size_t>(std::count(whole.begin(), whole.end(), '\xff')),
        "escaping doubles 0xFF and nothing else");
  fm::TelnetFilter fresh;
  Check(fm::FilterTelnetInput(fresh, escaped) == fm::WithoutCrFill(whole),
        "escaped data comes back through the filter");
  return 0;
}
