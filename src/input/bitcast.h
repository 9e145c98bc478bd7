// bit_cast: std::bit_cast where the standard library has it, else the
// compiler's builtin that std::bit_cast is made of (the libc++ of the
// WebAssembly build lacks it; g++ and clang both have the builtin).
#pragma once

#include <bit>

namespace scrutext {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From &from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace scrutext
