// What the fuzz targets share: a check of an invariant that stops the run with a message
// (libFuzzer then keeps the input as a crash), and the input as text.
#ifndef FIELDMARK_FUZZ_FUZZ_CHECK_H_
#define FIELDMARK_FUZZ_FUZZ_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fm::fuzz {

// What the target is at, named in the message of a broken invariant.
inline const char* context = "";

inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s%s%s\n", context, *context ? ": " : "", what);
  std::abort();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fm::fuzz

#endif  // FIELDMARK_FUZZ_FUZZ_CHECK_H_
