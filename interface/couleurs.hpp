#pragma once
// Colour values 0xRRGGBB and colour scales.
#include <vector>

namespace Interface {

// A colour value 0xRRGGBB.
using color = int;
// A colour scale: colour number k is drawn with entry k-1.
using echelle_couleur = std::vector<color>;

// The current scale that every drawn piece reads.
extern echelle_couleur echelle_globale;

// Module start-up: the current scale becomes the fifteen greys 15·i, i = 1..15.
void initialiser_echelle_globale();

}  // namespace Interface
