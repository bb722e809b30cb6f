/*
 * Text gathers in stdout's buffer; lire_ligne flushes it before blocking, so that a prompt is
 * visible while the user types.
 */
#include "platform/console.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/erreurs.hpp"

namespace platform::console {

namespace {
constexpr std::size_t taille_tampon = 64 * 1024;
// Static, since stdout uses it until exit.
char tampon_sortie[taille_tampon];
}  // namespace

void configurer_sortie() { std::setvbuf(stdout, tampon_sortie, _IOFBF, taille_tampon); }

void ecrire(std::string_view texte) { fwrite_unlocked(texte.data(), 1, texte.size(), stdout); }

void ecrire_entier(long long valeur) {
  // Enough for the longest value: -9223372036854775808 takes 20 characters.
  char chiffres[24];
  auto [fin, erreur] = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur);
  (void)erreur;
  ecrire(std::string_view(chiffres, static_cast<std::size_t>(fin - chiffres)));
}

void vider() {
  if (std::fflush(stdout) != 0) {
    // Copied before later calls can change errno.
    int numero = errno;
    std::clearerr(stdout);
    throw Sys_error(std::strerror(numero));
  }
}

std::string lire_ligne() {
  vider();
  std::string ligne;
  int caractere;
  bool lu = false;
  while ((caractere = std::getchar()) != EOF) {
    lu = true;
    if (caractere == '\n') return ligne;
    ligne += static_cast<char>(caractere);
  }
  // Characters followed by the end of input still count as a line.
  if (!lu) throw End_of_file();
  return ligne;
}

}  // namespace platform::console
