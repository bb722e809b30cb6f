#pragma once
// Standard output redirected within the test process, for code whose whole output is checked.
#include <functional>
#include <string>

namespace harness {

// Runs action with descriptor 1 sent to the open descriptor destination, flushing standard
// output before and after; descriptor 1 is restored whatever action raises.
void avec_sortie_vers(int destination, const std::function<void()>& action);

// Everything action writes to standard output, through a temporary file of its own; what action
// raises passes once the output is restored.
std::string sortie_de(const std::function<void()>& action);

}  // namespace harness
