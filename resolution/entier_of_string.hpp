#pragma once
// The integer syntax of instance files and of typed numbers.
#include <optional>
#include <string_view>

namespace Resolution {

// The integer a token writes: an optional '-', then decimal digits, or "0x"/"0X" and hexadecimal
// digits (either case), "0o"/"0O" and octal ones, "0b"/"0B" and binary ones; after the first
// digit any '_' is ignored. Nothing when the token holds anything else or leaves the range of int.
std::optional<int> entier_of_string(std::string_view jeton) noexcept;

}  // namespace Resolution
