#pragma once
// Subsystem 2, timing: the processor-time chronometer and durations.

namespace Temps {

// Module start-up: the chronometer stopped (not running, start reading 0.0).
void demarrer() noexcept;

}  // namespace Temps
