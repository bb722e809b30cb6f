#include "platform/fenetre.hpp"

#include <algorithm>
#include <climits>

#include "platform/fenetre_etat.hpp"

namespace platform::fenetre {

Graphic_failure::Graphic_failure(std::string texte)
    : Exception("Graphics.Graphic_failure", argument_texte(texte)), texte_(std::move(texte)) {}

namespace interne {

etat_fenetre& etat() noexcept {
  static etat_fenetre unique;
  return unique;
}

void exiger_fenetre() {
  if (etat().x.connexion == nullptr) throw Graphic_failure("no window is open");
}

namespace {

// Values out of range stop at -32768 or 32767; a bare cast would wrap them to the opposite side.
short coordonnee_x(long long valeur) noexcept {
  return static_cast<short>(std::clamp<long long>(valeur, SHRT_MIN, SHRT_MAX));
}

}  // namespace

XPoint point_x(int x, int y, int hauteur) noexcept {
  return XPoint{coordonnee_x(x), coordonnee_x(static_cast<long long>(hauteur) - 1 - y)};
}

XPoint point_x(int x, int y) noexcept { return point_x(x, y, etat().hauteur); }

}  // namespace interne

using interne::etat;

bool est_ouverte() noexcept { return etat().x.connexion != nullptr; }

int largeur() {
  interne::exiger_fenetre();
  return etat().largeur;
}

int hauteur() {
  interne::exiger_fenetre();
  return etat().hauteur;
}

point point_courant() noexcept { return etat().courant; }

void aller_a(int x, int y) noexcept { etat().courant = {x, y}; }

}  // namespace platform::fenetre
