/*
 * Checks the conversion of seconds into hours, minutes, seconds and milliseconds, and the text
 * made from the result. The conversion table takes each value through both steps, while the other
 * tests try hand-made durations and extreme numbers.
 */
#include "temps/duree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Temps::temps;

struct cas_conversion {
  double secondes;
  temps duree;
  const char* texte;
};

// Fractions of a millisecond are dropped, not rounded: 0.0009999 s gives 0 ms. Only the hours go
// negative, with the other units counted upwards from them: -1 s is -1 h plus 59 min 59 s, since
// -3600 + 3599 = -1.
TEST(Duree, TableDesConversions) {
  const cas_conversion cas[] = {
      {0.0, {0, 0, 0, 0}, "0ms"},
      {0.0009999, {0, 0, 0, 0}, "0ms"},
      {0.0425, {0, 0, 0, 42}, "42ms"},
      {0.999, {0, 0, 0, 999}, "999ms"},
      {1.0, {0, 0, 1, 0}, "1s:0ms"},
      {1.1, {0, 0, 1, 100}, "1s:100ms"},
      {1.005, {0, 0, 1, 4}, "1s:4ms"},  // 1000 × 1.005 lies just below 1005
      {60.0, {0, 1, 0, 0}, "1m:0s:0ms"},
      {61.5, {0, 1, 1, 500}, "1m:1s:500ms"},
      {3599.9995, {0, 59, 59, 999}, "59m:59s:999ms"},
      {3600.0, {1, 0, 0, 0}, "1H:0m:0s:0ms"},
      {3723.5, {1, 2, 3, 500}, "1H:2m:3s:500ms"},
      {90000.0, {25, 0, 0, 0}, "25H:0m:0s:0ms"},
      {-1.0, {-1, 59, 59, 0}, "-1H:59m:59s:0ms"},
  };
  for (const cas_conversion& c : cas) {
    temps duree = Temps::convertir_temps(c.secondes);
    EXPECT_EQ(duree, c.duree) << c.secondes;
    EXPECT_EQ(Temps::string_of_temps(duree), c.texte) << c.secondes;
  }
}

struct cas_texte {
  temps duree;
  const char* texte;
};

// The first nonzero unit, negative ones included, starts the text, and every unit after it is
// written even when zero. Milliseconds are always present.
TEST(Duree, SeulesLesUnitesDeTeteNullesSontOmises) {
  const cas_texte cas[] = {
      {{0, 0, 5, 0}, "5s:0ms"},
      {{0, 1, 0, 7}, "1m:0s:7ms"},
      {{2, 0, 0, 0}, "2H:0m:0s:0ms"},
      {{0, 0, 0, -3}, "-3ms"},
      {{0, -1, 0, 0}, "-1m:0s:0ms"},
  };
  for (const cas_texte& c : cas) EXPECT_EQ(Temps::string_of_temps(c.duree), c.texte);
}

// Infinities and huge values just have to give some text; NaN alone has a fixed result, zero.
TEST(Duree, ToutNombreEstAccepte) {
  const double extremes[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e300, -1e300};
  for (double t : extremes) {
    temps duree = Temps::convertir_temps(t);
    EXPECT_FALSE(Temps::string_of_temps(duree).empty()) << t;
  }
  // The parentheses keep the commas of the braced value from splitting the macro's arguments.
  EXPECT_EQ(Temps::convertir_temps(std::nan("")), (temps{0, 0, 0, 0}));
}

}  // namespace
