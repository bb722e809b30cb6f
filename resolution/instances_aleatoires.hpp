#pragma once
// Random colours, pieces and instances, all drawn from the shared generator.
#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/erreurs.hpp"
#include "resolution/modele.hpp"

namespace Resolution {

// 1 + a draw below c; Invalid_argument from the draw unless 1 <= c <= 2^30-1.
couleur couleur_random(int c);

// A piece whose edges are drawn as couleur_random c, right first, then top, left, bottom.
piece piece_random(int c);

// k results of f, f's first call giving the last element and its last call the first;
// f is not called when k is 0; Invalid_argument for a negative k.
template <class Generateur>
auto creer_liste_random(Generateur&& f, long long k) -> std::vector<std::invoke_result_t<Generateur&>> {
  if (k < 0) throw platform::Invalid_argument("creer_liste_random : negative count");
  // Grown call by call, not reserved: a count too large for memory must meet f's own error
  // (a bad number of colours) first.
  std::vector<std::invoke_result_t<Generateur&>> liste;
  for (long long appel = 0; appel < k; ++appel) liste.push_back(f());
  std::reverse(liste.begin(), liste.end());
  return liste;
}

// The instance (c, n, m) of m·n pieces drawn by piece_random c; m, n and c are not checked,
// and nothing is drawn when m·n is 0.
instance creer_instance_random(int m = 1, int n = 2, int c = 4);

}  // namespace Resolution
