#pragma once
// The processor time of the process.

namespace platform {

// User plus system time of this process alone (getrusage RUSAGE_SELF), in seconds:
// user seconds + user µs / 1e6 + system seconds + system µs / 1e6, added in that order.
double temps_processeur() noexcept;

}  // namespace platform
