#pragma once
// Colour values 0xRRGGBB, colour scales built between two colours, the lookups that give a
// colour number its colour, and the current scale that every drawn piece reads.
#include <array>
#include <functional>
#include <tuple>
#include <vector>

#include "resolution/modele.hpp"

namespace Interface {

// A colour value 0xRRGGBB, one byte per channel.
using color = int;
// A colour scale: colour number k is drawn with entry k-1. Never changed once built.
using echelle_couleur = std::vector<color>;
// A lookup from a colour number to its colour.
using bijection = std::function<color(Resolution::couleur)>;

// The current scale that every drawn piece reads; replaced whole, never changed in place.
extern echelle_couleur echelle_globale;

// Module start-up: the current scale becomes the fifteen greys 15·i, i = 1..15.
void initialiser_echelle_globale();

// The (red, green, blue) channels of v: v div 65536, (v div 256) mod 256, v mod 256.
std::tuple<int, int, int> from_rgb(color v) noexcept;

// The complementary colour, every channel c becoming 255 - c.
color inv_color(color v) noexcept;

// The three-entry array [a, b, c] of the triple (a, b, c).
template <class T>
std::array<T, 3> array_ot_triple(const std::tuple<T, T, T>& triple) {
  return {std::get<0>(triple), std::get<1>(triple), std::get<2>(triple)};
}

// N entries from c1 towards c2: entry i-1 has a + i·d in each channel, d the truncated
// step (b - a) / (N + 1) in double precision. Empty for N = 0; Invalid_argument
// "Array.make" for a negative N or one above longueur_maximale_echelle.
echelle_couleur genere_echelle_couleur(color c1, color c2, int n);

// The longest scale built: one entry per distinct colour value, so that an absurd number of
// colours read from a file fails at once instead of filling the memory.
inline constexpr int longueur_maximale_echelle = 1 << 24;

// n+1, the entries of a scale serving n colours; Invalid_argument "Array.make" past the longest scale.
int entrees_pour(int n);

// n+1 entries: greys for n <= 5, light blue towards orange beyond.
echelle_couleur echelle_intelligente(int n);

// The fixed palette's colour for k in -1..14; Match_failure ("interface", 248, 60) otherwise.
color fbij_jolie_quatorze(int k);

// The lookup k -> entry k-1 of genere_echelle_couleur 0xFFFFFF 0x0000FF n, built now.
bijection fbij_jolie_plus(int n);

// Whether the scale can draw colour number k: 1 <= k <= its length.
bool couleur_dans_echelle(const echelle_couleur& echelle, Resolution::couleur k) noexcept;

// Entry k-1 of the scale; Invalid_argument "index out of bounds" unless 1 <= k <= its length.
color bijection_couleur_color(const echelle_couleur& echelle, Resolution::couleur k);

// The lookup k -> entry k-1 of the scale current at this call; a later replacement of the
// current scale does not reach it.
bijection choisi_echelle_pertinente();

// Named scales between fixed colours; gris has n+1 entries, the others n.
echelle_couleur echelle_gris(int n);
echelle_couleur echelle_rouge(int n);
echelle_couleur echelle_vert(int n);
echelle_couleur echelle_jaune(int n);
echelle_couleur echelle_bleu(int n);
echelle_couleur echelle_violet(int n);
echelle_couleur echelle_metal(int n);

}  // namespace Interface
