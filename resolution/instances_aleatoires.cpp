/*
 * Draws colours one by one into pieces, and pieces into an instance that may have no solution.
 */
#include "resolution/instances_aleatoires.hpp"

#include "resolution/aleatoire.hpp"

namespace Resolution {

couleur couleur_random(int c) { return 1 + tirage(c); }

piece piece_random(int c) {
  // Named locals fix the draw order; drawing inside the braces would follow field order, bas
  // first.
  couleur droite = couleur_random(c);
  couleur haut = couleur_random(c);
  couleur gauche = couleur_random(c);
  couleur bas = couleur_random(c);
  return piece{bas, gauche, haut, droite};
}

instance creer_instance_random(int m, int n, int c) {
  long long nombre = static_cast<long long>(m) * static_cast<long long>(n);
  return instance{c, n, m, creer_liste_random([c] { return piece_random(c); }, nombre)};
}

}  // namespace Resolution
