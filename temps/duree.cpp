#include "temps/duree.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace Temps {

namespace {

// Truncation toward zero that stays defined for every double: NaN gives 0 and values
// beyond the int range saturate.
int entier_tronque(double valeur) noexcept {
  if (std::isnan(valeur)) return 0;
  if (valeur <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (valeur >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(valeur);
}

// Takes the whole units of `taille` milliseconds out of `reste`.
double prendre_unites(double& reste, double taille) noexcept {
  double unites = std::floor(reste / taille);
  reste = reste - taille * unites;
  return unites;
}

}  // namespace

temps convertir_temps(double secondes) noexcept {
  double reste = 1000.0 * secondes;
  double h = prendre_unites(reste, 3600000.0);
  double m = prendre_unites(reste, 60000.0);
  double s = prendre_unites(reste, 1000.0);
  double ms = std::floor(reste);
  return temps{entier_tronque(h), entier_tronque(m), entier_tronque(s), entier_tronque(ms)};
}

std::string string_of_temps(const temps& duree) {
  // Appended in place (usually within the string's own small buffer): the solve's hooks
  // write this text twice per search node.
  std::string texte;
  bool une_unite_ecrite = false;
  auto unite = [&](int valeur, std::string_view suffixe) {
    une_unite_ecrite = une_unite_ecrite || valeur != 0;
    if (!une_unite_ecrite) return;
    char chiffres[12];
    texte.append(chiffres, std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr).append(suffixe);
  };
  unite(duree.h, "H:");
  unite(duree.m, "m:");
  unite(duree.s, "s:");
  une_unite_ecrite = true;
  unite(duree.ms, "ms");
  return texte;
}

}  // namespace Temps
