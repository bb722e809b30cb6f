#pragma once
// Waiting: by sleeping in a shell command, or by spending processor time.
#include <string>

namespace Temps {

// The command that sleeps t seconds: "sleep " and t in "%.12g", with a "." appended when
// that text holds only digits and minus signs ("sleep 1.", "sleep 0.5").
std::string commande_wait(double secondes);

// Sleeps t seconds of wall-clock time through faire0 of commande_wait; a failing sleep
// (a negative t, for one) raises Error_Annule with its status.
void wait(double secondes);

// Spins until the process has used at least t seconds of processor time; a t of 0 or
// less, or NaN, returns after one reading past the first.
void wait_lourd(double secondes) noexcept;

}  // namespace Temps
