/*
 * Runs the start-up steps in turn; an exception in one keeps the later ones from running.
 */
#include "interface/demarrage.hpp"

#include "interface/couleurs.hpp"
#include "platform/console.hpp"
#include "resolution/resolution.hpp"
#include "temps/temps.hpp"

namespace Interface {

void demarrer_systeme() {
  platform::console::configurer_sortie();
  Temps::demarrer();
  Resolution::initialiser_generateur();
  initialiser_echelle_globale();
}

}  // namespace Interface
