/*
 * Fills a board with random pieces whose touching sides agree, then flattens it and shuffles the
 * pieces into an instance, which is therefore solvable by construction. A piece is first drawn
 * whole, then the sides facing neighbours already in place are overwritten with their colours.
 */
#include "resolution/generateur.hpp"

#include "resolution/instances_aleatoires.hpp"

namespace Resolution {

plateau generer_plateau_solution(int n, int m, int c) {
  plateau p{c, n, m, matrice<Case>(m, n, Case{}), false};
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) p.matrix.at(i, j) = nouvelle_piece_sous_contrainte(i, j, p.matrix, n, m, c);
  return p;
}

piece nouvelle_piece_sous_contrainte(int i, int j, const matrice<Case>& t, int n, int m, int c) {
  // Drawn right, top, left, bottom, as every random piece.
  piece p = piece_random(c);
  // In the fill order used above, (0, 0) keeps its piece as drawn, while (1, 1) takes gauche from
  // droite of (0, 1) and bas from haut of (1, 0).
  if (i > 0) actualise_couleur(p.gauche, "gauche", t.at(i - 1, j));
  if (j > 0) actualise_couleur(p.bas, "bas", t.at(i, j - 1));
  if (i + 1LL < m) actualise_couleur(p.droite, "droite", t.at(i + 1, j));
  if (j + 1LL < n) actualise_couleur(p.haut, "haut", t.at(i, j + 1));
  return p;
}

void actualise_couleur(couleur& r, std::string_view dir, const Case& voisine) {
  // A cell still empty imposes nothing, and dir is then not checked either.
  if (!voisine) return;
  if (dir == "bas")
    r = voisine->haut;
  else if (dir == "droite")
    r = voisine->gauche;
  else if (dir == "gauche")
    r = voisine->droite;
  else if (dir == "haut")
    r = voisine->bas;
  else
    throw platform::Invalid_argument("actualise_couleur");
}

instance generer_instance_solution(int n, int m, int c) {
  std::vector<Case> cases = auxi_melange_liste(list_of_matrix(generer_plateau_solution(n, m, c).matrix), {});
  std::vector<piece> pieces;
  pieces.reserve(cases.size());
  for (const Case& cellule : cases) pieces.push_back(kill_option2(cellule));
  return instance{c, n, m, std::move(pieces)};
}

}  // namespace Resolution
