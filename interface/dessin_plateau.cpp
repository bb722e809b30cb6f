// Drawing a board: whole in a cleared window, or, over the board drawn last in the same
// window when nothing else has touched it since, only the cells that differ, to the pixels a
// whole drawing gives. A search hands over boards that differ in one cell, rarely a few.
#include <array>

#include "interface/dessin.hpp"

namespace Interface {

namespace {

namespace fenetre = platform::fenetre;
using fenetre::point;
using Resolution::Case;
using Resolution::plateau;

constexpr color blanc = 0xFFFFFF;

// The board that the window shows, as afficher_plateau drew it, and what it was drawn with.
// valide only while every piece of it lies inside its own square, so that a cell can be
// drawn again without touching its neighbours.
struct plateau_montre {
  bool valide = false;
  Resolution::matrice<Case> cases;
  echelle_couleur echelle;
  unsigned long long generation = 0;  // the window's drawing generation right after the drawing
};

plateau_montre& dernier_plateau() {
  static plateau_montre montre;
  return montre;
}

point coin_case(int i, int j) { return {pas_plateau * i + marge_plateau, pas_plateau * j + marge_plateau}; }

// Whether the board's cells are m columns of n.
bool bien_forme(const plateau& p) { return p.matrix.colonnes() == p.m && p.matrix.lignes() == p.n; }

bool piece_dessinable(const Resolution::piece& q) {
  return couleur_dans_echelle(echelle_globale, q.bas) && couleur_dans_echelle(echelle_globale, q.gauche) &&
         couleur_dans_echelle(echelle_globale, q.haut) && couleur_dans_echelle(echelle_globale, q.droite);
}

// Whether the cell, drawn over its square alone, looks as in a whole drawing: empty, or a
// piece that the scale can draw (a whole drawing would stop at it) and that stays in its square.
bool redessinable(const Case& cellule) {
  return !cellule || (piece_dessinable(*cellule) && piece_dans_son_carre(*cellule, demi_cote_plateau));
}

// The cell's square and outline, 2t+1 pixels a side, painted white (y up: rows y to y+2t).
void blanchir_case(point coin) {
  constexpr int cote = 2 * demi_cote_plateau + 1;
  const std::array<point, 4> carre{point{coin.x, coin.y - 1}, point{coin.x + cote, coin.y - 1},
                                   point{coin.x + cote, coin.y + cote - 1}, point{coin.x, coin.y + cote - 1}};
  fill_custom(blanc, carre);
}

// Notes the board just drawn whole, when every cell of it can be drawn again alone.
void retenir(const plateau& p) {
  plateau_montre& montre = dernier_plateau();
  if (!bien_forme(p)) return;
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.n; ++j)
      if (!redessinable(p.matrix(i, j))) return;
  montre.cases = p.matrix;
  montre.echelle = echelle_globale;
  montre.generation = fenetre::generation();
  montre.valide = true;
}

void dessiner_en_entier(const plateau& p) {
  dernier_plateau().valide = false;
  init_fenetre(1000, 700);
  fenetre::aller_a(0, 0);
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.n; ++j) {
      const point coin = coin_case(i, j);
      afficher_piece_option(p.matrix.at(i, j), coin.x, coin.y, demi_cote_plateau);
    }
  retenir(p);
}

// Whether the board can be drawn over the one shown by redrawing the cells that differ. A
// board without pieces is drawn whole: a whole drawing of it leaves the drawing colour as it
// was, where redrawn cells leave it white.
bool differences_redessinables(const plateau& p) {
  const plateau_montre& montre = dernier_plateau();
  if (!montre.valide || montre.generation != fenetre::generation() || !bien_forme(p) ||
      montre.cases.colonnes() != p.m || montre.cases.lignes() != p.n || montre.echelle != echelle_globale)
    return false;
  bool une_piece = false;
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.n; ++j) {
      const Case& cellule = p.matrix(i, j);
      une_piece = une_piece || cellule.has_value();
      if (cellule != montre.cases(i, j) && !redessinable(cellule)) return false;
    }
  return une_piece;
}

void dessiner_les_differences(const plateau& p) {
  plateau_montre& montre = dernier_plateau();
  montre.valide = false;  // until every cell that differs is drawn
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.n; ++j) {
      const Case& cellule = p.matrix(i, j);
      if (cellule == montre.cases(i, j)) continue;
      const point coin = coin_case(i, j);
      blanchir_case(coin);
      afficher_piece_option(cellule, coin.x, coin.y, demi_cote_plateau);
      montre.cases(i, j) = cellule;
    }
  // What a whole drawing leaves besides the image.
  fenetre::fixer_couleur(blanc);
  fenetre::fixer_titre(titre_quadravel);
  fenetre::aller_a(0, 0);
  montre.generation = fenetre::generation();
  montre.valide = true;
}

}  // namespace

void afficher_plateau(const plateau& p) {
  if (p.m > colonnes_max) throw Erreur_trop_grand_h();
  if (p.n > lignes_max) throw Erreur_trop_grand_v();
  const fenetre::lot_de_dessin tout_le_plateau;  // shown in one frame, never half-drawn
  if (differences_redessinables(p))
    dessiner_les_differences(p);
  else
    dessiner_en_entier(p);
}

}  // namespace Interface
