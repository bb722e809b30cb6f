#pragma once
// The integer syntax of instance files and of typed numbers.
#include <optional>
#include <string_view>

namespace Resolution {

// The integer syntax read one character at a time, for a token whose end is not known yet: an
// optional '-', then decimal digits, or "0x"/"0X" and hexadecimal digits (either case), "0o"/"0O"
// and octal ones, "0b"/"0B" and binary ones; after the first digit any '_' is ignored; the value
// stays within int.
class entier_progressif {
public:
  // Takes the token's next character; false from the first character after which no continuation
  // can make an integer (a character outside the syntax, a value beyond int), and ever after.
  bool ajouter(char caractere) noexcept;
  // The integer that the characters taken write; nothing when they write none (yet).
  std::optional<int> valeur() const noexcept {
    if (etape_ != etape::zero_initial && etape_ != etape::chiffres) return std::nullopt;
    return static_cast<int>(negatif_ ? -magnitude_ : magnitude_);
  }

private:
  enum class etape : unsigned char { debut, apres_moins, zero_initial, apres_prefixe, chiffres, refus };
  bool prendre_chiffre(char caractere) noexcept;

  etape etape_ = etape::debut;
  bool negatif_ = false;
  int base_ = 10;
  long long magnitude_ = 0;
};

// The integer a whole token writes in the syntax of entier_progressif; nothing when it holds
// anything else or leaves the range of int.
std::optional<int> entier_of_string(std::string_view jeton) noexcept;

}  // namespace Resolution
