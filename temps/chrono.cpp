/*
 * Keeps one running flag and one start reading in file-level state, and gives elapsed processor
 * time as the difference between a new reading and that start.
 */
#include "temps/chrono.hpp"

#include "platform/horloge.hpp"
#include "temps/duree.hpp"

namespace Temps {

namespace {
struct chronometre {
  bool actif;
  double debut;
};
chronometre chrono{false, 0.0};

std::string texte_de_secondes(double secondes) { return string_of_temps(convertir_temps(secondes)); }
}  // namespace

void demarrer() noexcept { chrono = chronometre{false, 0.0}; }

// Calling this while the chronometer runs discards the earlier start.
void lancer_chrono() noexcept {
  chrono.actif = true;
  chrono.debut = platform::temps_processeur();
}

std::string temps_chrono() {
  if (!chrono.actif) throw Chronometre_non_actif();
  return texte_de_secondes(platform::temps_processeur() - chrono.debut);
}

void stopper_chrono() noexcept { chrono = chronometre{false, 0.0}; }

std::string string_time() { return texte_de_secondes(platform::temps_processeur()); }

}  // namespace Temps
