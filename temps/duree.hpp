#pragma once
// Durations: a number of seconds as hours, minutes, seconds and milliseconds, and its text.
#include <string>

namespace Temps {

// A duration. For a non-negative conversion input m and s are 0..59 and ms 0..999;
// h is not reduced modulo 24.
struct temps {
  int h;
  int m;
  int s;
  int ms;
  friend bool operator==(const temps&, const temps&) = default;
};

// The duration of t seconds, floored unit by unit in double arithmetic from 1000·t
// milliseconds (1.005 s gives 1 s 4 ms). Accepts every value and raises nothing.
temps convertir_temps(double secondes) noexcept;

// The text "hH:mm:ss:msms" without its leading zero units: "1H:0m:0s:0ms", "5s:0ms", "42ms".
std::string string_of_temps(const temps& duree);

}  // namespace Temps
