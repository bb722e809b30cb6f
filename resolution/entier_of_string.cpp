#include "resolution/entier_of_string.hpp"

#include <limits>
#include <utility>

namespace Resolution {

namespace {

// The base a prefix names ("0x", "0o", "0b", either case), and the prefix's length; base 10 without one.
std::pair<int, std::size_t> base_du_prefixe(std::string_view chiffres) noexcept {
  if (chiffres.size() < 2 || chiffres[0] != '0') return {10, 0};
  switch (chiffres[1]) {
    case 'x': case 'X': return {16, 2};
    case 'o': case 'O': return {8, 2};
    case 'b': case 'B': return {2, 2};
    default: return {10, 0};
  }
}

// The value of a digit in the base, or -1 when it is none.
int valeur_chiffre(char caractere, int base) noexcept {
  int valeur = -1;
  if (caractere >= '0' && caractere <= '9') valeur = caractere - '0';
  else if (caractere >= 'a' && caractere <= 'f') valeur = caractere - 'a' + 10;
  else if (caractere >= 'A' && caractere <= 'F') valeur = caractere - 'A' + 10;
  return valeur < base ? valeur : -1;
}

}  // namespace

std::optional<int> entier_of_string(std::string_view jeton) noexcept {
  bool negatif = !jeton.empty() && jeton[0] == '-';
  if (negatif) jeton.remove_prefix(1);
  auto [base, longueur_prefixe] = base_du_prefixe(jeton);
  jeton.remove_prefix(longueur_prefixe);
  // The magnitude may reach |INT_MIN| for a negative value; stopping there keeps it from overflowing.
  const long long limite = static_cast<long long>(std::numeric_limits<int>::max()) + (negatif ? 1 : 0);
  long long magnitude = 0;
  bool chiffre_vu = false;
  for (char caractere : jeton) {
    if (caractere == '_' && chiffre_vu) continue;
    int chiffre = valeur_chiffre(caractere, base);
    if (chiffre < 0) return std::nullopt;
    magnitude = magnitude * base + chiffre;
    if (magnitude > limite) return std::nullopt;
    chiffre_vu = true;
  }
  if (!chiffre_vu) return std::nullopt;
  return static_cast<int>(negatif ? -magnitude : magnitude);
}

}  // namespace Resolution
