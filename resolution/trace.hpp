#pragma once
// The module's trace printer: lines of texts and integers on standard output, by level.
#include <charconv>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/console.hpp"

namespace Resolution {

// The level of a trace line: zero is silent, un to quatre print alike.
enum class niveau_trace { zero = 0, un = 1, deux = 2, trois = 3, quatre = 4 };

// A trace line gathered on the stack and handed to standard output in one write, since each
// write costs more than the copy of a line. Longer texts go out in several writes.
class ligne_de_trace {
public:
  ligne_de_trace() = default;
  ligne_de_trace(const ligne_de_trace&) = delete;
  ligne_de_trace& operator=(const ligne_de_trace&) = delete;
  // Writes what is still gathered.
  ~ligne_de_trace() { vider(); }

  // Appends a text.
  void ajouter(std::string_view texte) {
    if (texte.size() > sizeof tampon_ - taille_) vider();
    if (texte.size() > sizeof tampon_) {
      platform::console::ecrire(texte);
      return;
    }
    std::memcpy(tampon_ + taille_, texte.data(), texte.size());
    taille_ += texte.size();
  }
  // Appends an integer in decimal.
  void ajouter(long long valeur) {
    if (sizeof tampon_ - taille_ < chiffres_max) vider();
    taille_ = static_cast<std::size_t>(std::to_chars(tampon_ + taille_, tampon_ + sizeof tampon_, valeur).ptr - tampon_);
  }

private:
  static constexpr std::size_t chiffres_max = 20;  // a sign and 19 digits
  void vider() {
    if (taille_ > 0) platform::console::ecrire(std::string_view(tampon_, taille_));
    taille_ = 0;
  }
  char tampon_[256];
  std::size_t taille_ = 0;
};

// Writes the parts (texts, integers in decimal) and a line feed to standard output, without
// flushing and without allocating; level zero writes nothing.
template <class... Parties>
void myprint(niveau_trace niveau, const Parties&... parties) {
  if (niveau == niveau_trace::zero) return;
  ligne_de_trace ligne;
  auto ajouter_partie = [&ligne](const auto& partie) {
    if constexpr (std::is_integral_v<std::decay_t<decltype(partie)>>)
      ligne.ajouter(static_cast<long long>(partie));
    else
      ligne.ajouter(std::string_view(partie));
  };
  (ajouter_partie(parties), ...);
  ligne.ajouter(std::string_view("\n"));
}

}  // namespace Resolution
