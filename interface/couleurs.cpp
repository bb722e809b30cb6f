#include "interface/couleurs.hpp"

namespace Interface {

echelle_couleur echelle_globale;

void initialiser_echelle_globale() {
  echelle_globale.clear();
  for (int i = 1; i <= 15; ++i) echelle_globale.push_back(15 * i * 0x010101);
}

}  // namespace Interface
