#pragma once
// The module's one processor-time chronometer.
#include <string>

#include "platform/erreurs.hpp"

namespace Temps {

// The chronometer was read while it was not running.
struct Chronometre_non_actif : platform::Exception {
  Chronometre_non_actif() : Exception("Temps.Chronometre_non_actif") {}
};

// Module start-up: the chronometer stopped (not running, start reading 0.0). Reads no clock.
void demarrer() noexcept;

// Starts or restarts the chronometer from a processor-time reading taken now.
void lancer_chrono() noexcept;

// The processor time since the last start, as string_of_temps writes it; the chronometer
// keeps running. Chronometre_non_actif when it is stopped.
std::string temps_chrono();

// Stops the chronometer (start reading back to 0.0).
void stopper_chrono() noexcept;

// The processor time the process has used since it started, as string_of_temps writes it.
std::string string_time();

}  // namespace Temps
