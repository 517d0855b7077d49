#pragma once
// The only place that names <bit>, so an older standard library (the browser build's), which lacks
// std::bit_cast, gets it from the compiler's builtin.
#include <bit>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
