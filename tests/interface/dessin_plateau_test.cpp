// Boards drawn over the board drawn last in the window: only the cells that differ are drawn
// again, and the window shows, pixel for pixel, what a whole drawing of the board shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "interface/couleurs.hpp"
#include "interface/dessin.hpp"
#include "platform/erreurs.hpp"
#include "platform/fenetre.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/interface/dessin_fixture.hpp"

namespace {

namespace fenetre = platform::fenetre;
using essais_dessin::Dessin;
using essais_dessin::echelle_test;
using essais_dessin::plateau_motif;
using Resolution::Case;
using Resolution::piece;
using Resolution::plateau;

// afficher_plateau, past the Invalid_argument of a piece the scale cannot draw.
void dessiner(const plateau& p) {
  try {
    Interface::afficher_plateau(p);
  } catch (const platform::Invalid_argument&) {
  }
}

// p drawn in a cleared window, so that nothing drawn before can stay.
void dessiner_en_entier(const plateau& p) {
  fenetre::effacer();
  dessiner(p);
}

// The board p with cell (i, j) holding `cellule`.
plateau avec(plateau p, int i, int j, Case cellule) {
  p.matrix.at(i, j) = cellule;
  return p;
}

// Two columns, one row.
plateau deux(Case gauche, Case droite) {
  plateau p{4, 1, 2, Resolution::matrice<Case>(2, 1, std::nullopt), false};
  p.matrix.at(0, 0) = gauche;
  p.matrix.at(1, 0) = droite;
  return p;
}

class DessinPlateau : public Dessin {
protected:
  // `apres` drawn over `avant` shows what a whole drawing of `apres` shows.
  static void verifier_par_dessus(const plateau& avant, const plateau& apres) {
    dessiner_en_entier(avant);
    dessiner(apres);
    const harness::capture par_dessus = ecran();
    dessiner_en_entier(apres);
    EXPECT_EQ(harness::ecart(par_dessus, ecran()), "");
  }
};

// Drawn over itself, a board draws nothing at all, and leaves the title, the current point
// and the drawing colour as a whole drawing leaves them.
TEST_F(DessinPlateau, BoardDrawnOverItselfDrawsNothingAndEndsAsAWholeDrawingEnds) {
  const plateau p = plateau_motif(3, 2);
  Interface::init_fenetre(212, 148);
  Interface::afficher_plateau(p);
  const harness::capture entier = ecran();
  fenetre::fixer_titre("autre");
  fenetre::aller_a(50, 60);
  fenetre::fixer_couleur(0xC81E1E);
  const unsigned long long generation = fenetre::generation();

  Interface::afficher_plateau(p);
  EXPECT_EQ(fenetre::generation(), generation) << "something was drawn";
  EXPECT_EQ(fenetre::titre(), "Quadravel");
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{0, 0}));
  EXPECT_EQ(harness::ecart(ecran(), entier), "");
  // The drawing colour is white: a polygon filled now whitens the bottom triangle of cell (0, 0).
  fenetre::remplir_polygone(std::vector<fenetre::point>{{20, 12}, {30, 12}, {30, 15}, {20, 15}});
  EXPECT_EQ(ecran().couleur(25, 13), 0xFFFFFFu);
}

TEST_F(DessinPlateau, CellsThatChangeGiveThePixelsOfAWholeDrawing) {
  const plateau p = plateau_motif(3, 2);
  const plateau vide = plateau_motif(3, 2, [](int, int) { return true; });
  plateau autre = p;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) autre.matrix.at(i, j) = piece{4, 3, 2, 1};
  struct cas {
    const char* nom;
    plateau avant;
    plateau apres;
    int largeur;
    int hauteur;
  };
  const std::vector<cas> cas_a_tester{
      {"one piece replaced", p, avec(p, 1, 0, piece{4, 4, 4, 4}), 212, 148},
      {"one piece taken away", p, avec(p, 2, 1, std::nullopt), 212, 148},
      {"one piece put in", avec(p, 0, 1, std::nullopt), p, 212, 148},
      {"every piece replaced", p, autre, 212, 148},
      {"from the empty board", vide, p, 212, 148},
      {"to the empty board", p, vide, 212, 148},
      {"in a window that shows part of the board", p, avec(avec(p, 1, 1, piece{4, 4, 4, 4}), 2, 0, std::nullopt),
       150, 100},
  };
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    fenetre::fermer();
    Interface::init_fenetre(c.largeur, c.hauteur);
    verifier_par_dessus(c.avant, c.apres);
  }
}

// Whatever else changes the window or the scale between two drawings of a board makes the
// second drawing whole.
TEST_F(DessinPlateau, BoardAfterAnythingElseTouchedTheWindowIsDrawnWhole) {
  const plateau p = plateau_motif(3, 2);
  struct cas {
    const char* nom;
    std::function<void()> entre;
  };
  const std::vector<cas> cas_a_tester{
      {"clear", [] { fenetre::effacer(); }},
      {"opened again", [] { Interface::init_fenetre(212, 148); }},
      {"resized to the same size", [] { Interface::actualise_taille(30, 2, 3); }},
      {"a piece drawn over a cell", [] { Interface::afficher_piece(piece{4, 4, 4, 4}, 74, 10, 30); }},
      {"a segment",
       [] {
         fenetre::fixer_couleur(0x000000);
         fenetre::aller_a(0, 0);
         fenetre::tracer_vers(211, 147);
       }},
      {"a polygon", [] { Interface::fill_custom(0x1EA03C, std::vector<fenetre::point>{{0, 0}, {9, 0}, {0, 9}}); }},
      {"a text",
       [] {
         fenetre::fixer_couleur(0x000000);
         Interface::draw_int(66, 70, 8);
       }},
      {"closed and opened again",
       [] {
         fenetre::fermer();
         Interface::init_fenetre(212, 148);
       }},
  };
  Interface::init_fenetre(212, 148);
  Interface::afficher_plateau(p);
  const harness::capture entier = ecran();
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    c.entre();
    Interface::afficher_plateau(p);
    EXPECT_EQ(harness::ecart(ecran(), entier), "");
  }
}

// The scale can be replaced between two drawings: the same cells then take other colours.
TEST_F(DessinPlateau, BoardDrawnWithAnotherScaleIsDrawnWhole) {
  const plateau p = plateau_motif(3, 2);
  Interface::init_fenetre(212, 148);
  Interface::afficher_plateau(p);
  Interface::echelle_globale = {0xE6C814, 0x2850DC, 0x1EA03C, 0xC81E1E};
  Interface::afficher_plateau(p);
  const harness::capture par_dessus = ecran();
  dessiner_en_entier(p);
  EXPECT_EQ(harness::ecart(par_dessus, ecran()), "");
}

// Drawn whole, a board without pieces leaves the drawing colour as it was; so it does over
// another board.
TEST_F(DessinPlateau, EmptyBoardOverABoardLeavesTheDrawingColourAsItWas) {
  Interface::init_fenetre(212, 148);
  Interface::afficher_plateau(plateau_motif(3, 2));
  fenetre::fixer_couleur(0x2850DC);
  Interface::afficher_plateau(plateau_motif(3, 2, [](int, int) { return true; }));
  fenetre::remplir_polygone(std::vector<fenetre::point>{{20, 12}, {30, 12}, {30, 15}, {20, 15}});
  EXPECT_EQ(ecran().couleur(25, 13), 0x2850DCu);
}

// A three-digit number on the right of a piece reaches out of its square, over the gap and
// into the next cell: the cells around it cannot be drawn again alone.
TEST_F(DessinPlateau, NumbersReachingOutOfTheirSquareGiveThePixelsOfAWholeDrawing) {
  Interface::echelle_globale = Interface::genere_echelle_couleur(0x000000, 0xFFFFFF, 120);
  const piece large{1, 1, 1, 100};
  const piece etroite{1, 1, 1, 2};
  const piece voisine{3, 3, 3, 3};
  struct cas {
    const char* nom;
    plateau avant;
    plateau apres;
  };
  const std::vector<cas> cas_a_tester{
      {"the wide number goes", deux(large, voisine), deux(etroite, voisine)},
      {"the wide number comes", deux(etroite, voisine), deux(large, voisine)},
      {"its neighbour changes", deux(large, voisine), deux(large, etroite)},
      {"its neighbour goes", deux(large, voisine), deux(large, std::nullopt)},
  };
  Interface::init_fenetre(212, 84);
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    verifier_par_dessus(c.avant, c.apres);
  }
}

TEST_F(DessinPlateau, PieceDansSonCarreTellsWhetherItsNumbersStayInside) {
  struct cas {
    piece q;
    int t;
    bool dedans;
  };
  Interface::init_fenetre(100, 100);
  for (const cas& c : {cas{piece{1, 1, 1, 1}, 30, true}, cas{piece{99, 99, 99, 99}, 30, true},
                       cas{piece{1, 1, 1, 100}, 30, false}, cas{piece{1, 1, 1, 100}, 50, true},
                       cas{piece{1, 1, 1000000, 1}, 30, false}, cas{piece{1, 1, 1, 1}, 5, false}}) {
    SCOPED_TRACE(std::to_string(c.q.bas) + " " + std::to_string(c.q.gauche) + " " + std::to_string(c.q.haut) + " " +
                 std::to_string(c.q.droite) + ", half side " + std::to_string(c.t));
    EXPECT_EQ(Interface::piece_dans_son_carre(c.q, c.t), c.dedans);
  }
  fenetre::fermer();
  EXPECT_THROW(Interface::piece_dans_son_carre(piece{1, 1, 1, 1}, 30), fenetre::Graphic_failure);
}

// A whole drawing stops at a piece the scale cannot draw and leaves the rest of the board
// blank; drawn over another board, it stops there too, and the board drawn next is whole.
TEST_F(DessinPlateau, PieceTheScaleCannotDrawStopsTheBoardWhereAWholeDrawingStops) {
  const plateau p = plateau_motif(2, 2);
  struct cas {
    const char* nom;
    plateau apres;
  };
  const std::vector<cas> cas_a_tester{
      {"colour 0 in cell (1, 0)", avec(p, 1, 0, piece{1, 2, 0, 4})},
      {"a colour beyond the scale in cell (0, 1)", avec(p, 0, 1, piece{5, 1, 1, 1})},
  };
  Interface::init_fenetre(148, 148);
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    dessiner_en_entier(p);
    EXPECT_THROW(Interface::afficher_plateau(c.apres), platform::Invalid_argument);
    const harness::capture par_dessus = ecran();
    dessiner(p);
    const harness::capture ensuite = ecran();
    dessiner_en_entier(c.apres);
    EXPECT_EQ(harness::ecart(par_dessus, ecran()), "");
    dessiner_en_entier(p);
    EXPECT_EQ(harness::ecart(ensuite, ecran()), "") << "the board drawn after the failed one";
  }
}

}  // namespace
