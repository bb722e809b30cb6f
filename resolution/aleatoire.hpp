#pragma once
// The one shared pseudo-random generator of the process.
#include <cstdint>
#include <functional>
#include <vector>

namespace Resolution {

// The seed words taken from the system: each byte of one read of up to 12 bytes from the
// device; when fewer arrive (none when it cannot be opened), then the microseconds and the
// seconds (low word, high word) of the time of day, the process id and the parent's. Never fails.
std::vector<std::uint32_t> graine_du_systeme(const char* peripherique = "/dev/urandom");

// Seeds the shared generator from graine_du_systeme(). Run once, at start-up.
void initialiser_generateur();

// A uniform draw from 0 to borne-1; Invalid_argument unless 1 <= borne <= 2^30-1, and then
// nothing is drawn.
int tirage(int borne);

// Tests only: replaces the generator by a scripted source of draws, still bound-checked by
// tirage; an empty function restores the generator. No program calls it.
using source_de_tirages = std::function<int(int borne)>;
void remplacer_source_de_tirages(source_de_tirages source);

}  // namespace Resolution
