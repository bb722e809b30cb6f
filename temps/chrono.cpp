#include "temps/temps.hpp"

namespace Temps {

namespace {
struct chronometre {
  bool actif;
  double debut;
};
chronometre chrono{false, 0.0};
}  // namespace

void demarrer() noexcept { chrono = chronometre{false, 0.0}; }

}  // namespace Temps
