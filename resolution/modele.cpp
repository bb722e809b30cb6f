/*
 * Converts between piece lists and boards, and tests whether touching pieces match. A list becomes
 * a board once its length agrees with the dimensions. Going back, empty cells become filler
 * pieces, so a round trip returns them as filled cells.
 */
#include "resolution/modele.hpp"

namespace Resolution {

void verifier_dimensions(std::size_t longueur, int a, int b) {
  // Two ints multiply exactly in 64 bits, so no product wraps round to the list's length.
  long long produit = static_cast<long long>(a) * static_cast<long long>(b);
  // The sign is tested first because a negative product cast to unsigned would become a huge
  // length. Two negative dimensions pass: -2 and -3 accept 6 pieces, then the matrice constructor
  // refuses them.
  if (produit < 0 || static_cast<unsigned long long>(produit) != longueur)
    throw platform::Invalid_argument("matrix_of_list : dimensions mismatch |l| <> n*m");
}

piece kill_option(const Case& cellule) {
  if (!cellule) throw Erreur_option();
  return *cellule;
}

piece kill_option2(const Case& cellule) noexcept { return cellule ? *cellule : piece_de_remplissage; }

bool compatible_h(const piece& a, const piece& b) noexcept { return a.droite == b.gauche; }

bool compatible_v(const piece& a, const piece& b) noexcept { return a.haut == b.bas; }

bool compatible_h_option(const Case& a, const Case& b) noexcept { return !a || !b || compatible_h(*a, *b); }

bool compatible_v_option(const Case& a, const Case& b) noexcept { return !a || !b || compatible_v(*a, *b); }

instance instance_of_plateau(const plateau& p) {
  std::vector<piece> pieces;
  for (const Case& cellule : list_of_matrix(p.matrix)) pieces.push_back(kill_option2(cellule));
  return instance{p.c, p.n, p.m, std::move(pieces)};
}

plateau plateau_of_instance(const instance& inst) {
  std::vector<Case> cellules(inst.pieces.begin(), inst.pieces.end());
  return plateau{inst.c, inst.n, inst.m, matrix_of_list(cellules, inst.m, inst.n), false};
}

plateau creer_plateau_vide(const affichage& hook, const instance& inst) {
  // Only the colour count and shape are read; the pieces of inst are not placed.
  plateau vide{inst.c, inst.n, inst.m, matrice<Case>(inst.m, inst.n, Case{}), false};
  hook(vide);
  return vide;
}

}  // namespace Resolution
