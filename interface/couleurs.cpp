/*
 * Builds colour scales by stepping each channel evenly from one packed 0xRRGGBB value towards
 * another, and turns 1-based colour numbers into entries of them. The named scales all go through
 * genere_echelle_couleur, and the lookups all end in bijection_couleur_color, which holds the
 * range test. The one shared state is the current scale, from which choisi_echelle_pertinente
 * takes a copy.
 */
#include "interface/couleurs.hpp"

#include <cstddef>

#include "platform/erreurs.hpp"

namespace Interface {

// Empty until initialiser_echelle_globale runs or a scale is assigned; until then every colour
// number is out of range.
echelle_couleur echelle_globale;

void initialiser_echelle_globale() { echelle_globale = genere_echelle_couleur(0x000000, 0xFFFFFF, 15); }

std::tuple<int, int, int> from_rgb(color v) noexcept { return {v / 65536, (v / 256) % 256, v % 256}; }

color inv_color(color v) noexcept {
  auto [rouge, vert, bleu] = from_rgb(v);
  return (255 - rouge) * 65536 + (255 - vert) * 256 + (255 - bleu);
}

echelle_couleur genere_echelle_couleur(color c1, color c2, int n) {
  // Tested before the cast to size_t below, which would turn a negative n into a huge length.
  if (n < 0 || n > longueur_maximale_echelle) throw platform::Invalid_argument("Array.make");
  const auto a = array_ot_triple(from_rgb(c1));
  const auto b = array_ot_triple(from_rgb(c2));
  const double t = 1.0 / (static_cast<double>(n) + 1.0);
  std::array<int, 3> pas{};
  // Truncation toward zero keeps i·pas short of b - a, so no channel leaves 0..255 or carries into
  // its neighbour. From 0 to 255 with n = 15, 255/16 gives 15 and the last entry is 225, not 255.
  // Once n + 1 exceeds a channel's difference its step is 0 and that channel stays at c1's value.
  for (std::size_t canal = 0; canal < 3; ++canal)
    pas[canal] = static_cast<int>(t * static_cast<double>(b[canal] - a[canal]));
  echelle_couleur echelle(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i)
    echelle[static_cast<std::size_t>(i - 1)] =
        (a[0] + i * pas[0]) * 65536 + (a[1] + i * pas[1]) * 256 + (a[2] + i * pas[2]);
  return echelle;
}

int entrees_pour(int n) {
  // Refusing before the addition also keeps n + 1 from overflowing at INT_MAX.
  if (n >= longueur_maximale_echelle) throw platform::Invalid_argument("Array.make");
  return n + 1;
}

echelle_couleur echelle_intelligente(int n) {
  if (n <= 5) return echelle_gris(n);
  return genere_echelle_couleur(0x00CCFF, 0xFFB000, entrees_pour(n));
}

color fbij_jolie_quatorze(int k) {
  static constexpr std::array<color, 16> palette{0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
                                                 0xFF00FF, 0x00FFFF, 0xFF669A, 0xFF6600, 0xFF3300, 0xFFCC00,
                                                 0xFF9966, 0xCC00FF, 0x6600FF, 0x99FF00};
  if (k < -1 || k > 14) throw platform::Match_failure("interface", 248, 60);
  // The shift by one puts k = -1 on the first entry, white, and k = 0 on black.
  return palette[static_cast<std::size_t>(k + 1)];
}

bool couleur_dans_echelle(const echelle_couleur& echelle, Resolution::couleur k) noexcept {
  // k >= 1 comes first, so the cast never sees a negative number.
  return k >= 1 && static_cast<std::size_t>(k) <= echelle.size();
}

color bijection_couleur_color(const echelle_couleur& echelle, Resolution::couleur k) {
  if (!couleur_dans_echelle(echelle, k)) throw platform::Invalid_argument("index out of bounds");
  return echelle[static_cast<std::size_t>(k - 1)];
}

namespace {

// The lookup over its own copy of the scale.
bijection lookup_de(echelle_couleur echelle) {
  return [echelle = std::move(echelle)](Resolution::couleur k) { return bijection_couleur_color(echelle, k); };
}

}  // namespace

bijection fbij_jolie_plus(int n) { return lookup_de(genere_echelle_couleur(0xFFFFFF, 0x0000FF, n)); }

bijection choisi_echelle_pertinente() { return lookup_de(echelle_globale); }

echelle_couleur echelle_gris(int n) { return genere_echelle_couleur(0x000000, 0xFFFFFF, entrees_pour(n)); }
echelle_couleur echelle_rouge(int n) { return genere_echelle_couleur(0x000000, 0xFF0000, n); }
echelle_couleur echelle_vert(int n) { return genere_echelle_couleur(0x000000, 0x00FF00, n); }
echelle_couleur echelle_jaune(int n) { return genere_echelle_couleur(0xFFFFFF, 0x0000FF, n); }
echelle_couleur echelle_bleu(int n) { return genere_echelle_couleur(0xFFFFFF, 0x0000FF, n); }
echelle_couleur echelle_violet(int n) { return genere_echelle_couleur(0x0000FF, 0xFF0000, n); }
echelle_couleur echelle_metal(int n) { return genere_echelle_couleur(0xFFFF00, 0xFF0000, n); }

}  // namespace Interface
