#include "temps/attente.hpp"

#include <cstdio>

#include "platform/horloge.hpp"
#include "temps/commande.hpp"

namespace Temps {

namespace {
// Whether the text could be read back as an integer, which sleep would take for one.
bool ressemble_a_un_entier(const char* texte) noexcept {
  for (; *texte != '\0'; ++texte)
    if ((*texte < '0' || *texte > '9') && *texte != '-') return false;
  return true;
}
}  // namespace

std::string commande_wait(double secondes) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "%.12g", secondes);
  std::string commande = std::string("sleep ") + nombre;
  if (ressemble_a_un_entier(nombre)) commande += '.';
  return commande;
}

void wait(double secondes) { faire0(commande_wait(secondes)); }

void wait_lourd(double secondes) noexcept {
  double depart = platform::temps_processeur();
  while (secondes > platform::temps_processeur() - depart) {
  }
}

}  // namespace Temps
