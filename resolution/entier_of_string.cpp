#include "resolution/entier_of_string.hpp"

#include <limits>

namespace Resolution {

namespace {

// The value of a digit in the base, or -1 when it is none.
int valeur_chiffre(char caractere, int base) noexcept {
  int valeur = -1;
  if (caractere >= '0' && caractere <= '9') valeur = caractere - '0';
  else if (caractere >= 'a' && caractere <= 'f') valeur = caractere - 'a' + 10;
  else if (caractere >= 'A' && caractere <= 'F') valeur = caractere - 'A' + 10;
  return valeur < base ? valeur : -1;
}

// The base that the letter after a leading "0" names, or 0 when it names none.
int base_du_prefixe(char lettre) noexcept {
  switch (lettre) {
    case 'x': case 'X': return 16;
    case 'o': case 'O': return 8;
    case 'b': case 'B': return 2;
    default: return 0;
  }
}

}  // namespace

bool entier_progressif::ajouter(char caractere) noexcept {
  switch (etape_) {
    case etape::debut:
      if (caractere == '-') {
        negatif_ = true;
        etape_ = etape::apres_moins;
        return true;
      }
      [[fallthrough]];
    case etape::apres_moins:
      if (caractere != '0') return prendre_chiffre(caractere);
      etape_ = etape::zero_initial;
      return true;
    case etape::zero_initial:
      if (int base = base_du_prefixe(caractere); base != 0) {
        base_ = base;
        etape_ = etape::apres_prefixe;
        return true;
      }
      etape_ = etape::chiffres;
      [[fallthrough]];
    case etape::chiffres:
      return caractere == '_' || prendre_chiffre(caractere);
    case etape::apres_prefixe:
      return prendre_chiffre(caractere);
    case etape::refus:
      break;
  }
  return false;
}

bool entier_progressif::prendre_chiffre(char caractere) noexcept {
  // The magnitude may reach |INT_MIN| for a negative value; stopping there keeps it from overflowing.
  const long long limite = static_cast<long long>(std::numeric_limits<int>::max()) + (negatif_ ? 1 : 0);
  const int chiffre = valeur_chiffre(caractere, base_);
  magnitude_ = magnitude_ * base_ + chiffre;
  etape_ = chiffre < 0 || magnitude_ > limite ? etape::refus : etape::chiffres;
  return etape_ != etape::refus;
}

std::optional<int> entier_of_string(std::string_view jeton) noexcept {
  entier_progressif entier;
  for (char caractere : jeton)
    if (!entier.ajouter(caractere)) return std::nullopt;
  return entier.valeur();
}

}  // namespace Resolution
