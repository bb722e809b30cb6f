#pragma once
// The one shared pseudo-random generator, and random colours, pieces and instances.
#include <functional>
#include <vector>

#include "resolution/modele.hpp"

namespace Resolution {

// Seeds the shared generator from the system: up to 12 bytes of /dev/urandom in one read,
// completed by the time of day, the process id and the parent's. Run once, at start-up.
void initialiser_generateur();

// A uniform draw from 0 to borne-1; Invalid_argument unless 1 <= borne <= 2^30-1.
int tirage(int borne);

// Tests only: replaces the generator by a scripted source of draws, still bound-checked by
// tirage; an empty function restores the generator. No program calls it.
using source_de_tirages = std::function<int(int borne)>;
void remplacer_source_de_tirages(source_de_tirages source);

}  // namespace Resolution
