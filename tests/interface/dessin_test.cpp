// Pieces and boards drawn in a real window under Xvfb, read back pixel by pixel with import.
#include "interface/dessin.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "resolution/instances_aleatoires.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/processus_enfant.hpp"
#include "tests/harness/xvfb.hpp"
#include "tests/interface/dessin_fixture.hpp"

namespace {

namespace fenetre = platform::fenetre;
using Interface::color;
using Resolution::piece;

using essais_dessin::Dessin;
using essais_dessin::echelle_test;
using essais_dessin::plateau_motif;
using essais_dessin::teinte;

constexpr std::uint32_t blanc = 0xFFFFFF;
constexpr std::uint32_t noir = 0x000000;

// Width and height of one character of the "fixed" font.
constexpr int largeur_caractere = 6;
constexpr int hauteur_caractere = 13;

// How many black pixels the text box whose bottom-left corner is (x, y) holds, over `caracteres` characters.
int noirs_du_texte(const harness::capture& image, int x, int y, int caracteres = 1) {
  return image.compter(noir, x, y, x + caracteres * largeur_caractere, y + hauteur_caractere);
}

// Whether the 2t-sided square at (x, y) is drawn as the piece p: each triangle in its colour,
// the outline and both diagonals black, each number in black at its place.
void verifier_piece(const harness::capture& image, const piece& p, int x, int y, int t) {
  // The trace names the piece in each failure below, since the same expectations run for several
  // pieces within one test.
  SCOPED_TRACE("piece at (" + std::to_string(x) + ", " + std::to_string(y) + "), half side " + std::to_string(t));
  const int cote = 2 * t;
  // Integer division: t = 30 gives 4, t = 41 gives 6 and t = 50 gives 7.
  const int marge = t / 8 + 1;  // inside a triangle, clear of its edges and of the numbers
  // y grows upwards, so the bottom triangle is the one next to y. With t = 30 the sample is (x +
  // 15, y + 4): under the diagonal, which passes at y + 15 in that column, and left of the bottom
  // number, whose box starts at x + 30.
  EXPECT_EQ(image.couleur(x + t / 2, y + marge), teinte(p.bas)) << "bottom triangle";
  EXPECT_EQ(image.couleur(x + marge, y + t / 2), teinte(p.gauche)) << "left triangle";
  EXPECT_EQ(image.couleur(x + t / 2, y + cote - marge), teinte(p.haut)) << "top triangle";
  EXPECT_EQ(image.couleur(x + cote - marge, y + t / 2), teinte(p.droite)) << "right triangle";
  // The outline is drawn first: the left and top triangles, filled after it, cover its left
  // and top sides (a fill takes the pixels of its left and upper edges); the bottom and right
  // sides stay black.
  for (const auto& [px, py] : std::vector<std::pair<int, int>>{
           {x, y}, {x + t, y}, {x + cote - 1, y}, {x + cote, y}, {x + cote, y + t}, {x + cote, y + cote}})
    EXPECT_EQ(image.couleur(px, py), noir) << "outline at (" << px << ", " << py << ")";
  // The second and third points subtract t / 2 from the full side to stay exact when t is odd.
  // With t = 41 the second is (82 - 20, 20) = (62, 20), whose coordinates add up to 82 as they
  // must on that diagonal; 3 * t / 2 would give 61 and miss it by a pixel.
  for (const auto& [px, py] : std::vector<std::pair<int, int>>{
           {x + t / 2, y + t / 2}, {x + cote - t / 2, y + t / 2}, {x + t / 2, y + cote - t / 2}, {x + t, y + t}})
    EXPECT_EQ(image.couleur(px, py), noir) << "diagonal at (" << px << ", " << py << ")";
  // With t = 30 the four boxes start at (30, 6), (6, 30), (30, 48) and (48, 30) from the piece's
  // corner. Neither diagonal crosses them, so black found there is the number's ink. Only its
  // presence is checked, not which digit it forms.
  EXPECT_GT(noirs_du_texte(image, x + t, y + t / 5), 0) << "bottom number";
  EXPECT_GT(noirs_du_texte(image, x + t / 5, y + t), 0) << "left number";
  EXPECT_GT(noirs_du_texte(image, x + t, y + t + 3 * t / 5), 0) << "top number";
  EXPECT_GT(noirs_du_texte(image, x + t + 3 * t / 5, y + t), 0) << "right number";
}

// The number of pixels of the rectangle [x0, x1) × [y0, y1).
int aire(int x0, int y0, int x1, int y1) { return (x1 - x0) * (y1 - y0); }

// Whether the board cell (i, j) is left white, without even an outline.
void verifier_case_vide(const harness::capture& image, int i, int j) {
  const int x = Interface::pas_plateau * i + Interface::marge_plateau;
  const int y = Interface::pas_plateau * j + Interface::marge_plateau;
  // A piece of half side 30 covers 61 pixels each way, because its outline includes both x and x +
  // 60. Cell (1, 0) thus spans columns 74 to 134, and the next cell starts at 138.
  EXPECT_EQ(image.compter(blanc, x, y, x + 61, y + 61), aire(x, y, x + 61, y + 61))
      << "cell (" << i << ", " << j << ") is not blank";
}

// Where the piece is expected. When par_defaut is set, x, y and t are not passed to the drawing
// call but still drive the checks, so they must equal afficher_piece's own defaults.
struct geometrie_piece {
  int x;
  int y;
  int t;
  bool par_defaut;  // drawn with afficher_piece's default position and size
};

class DessinPiece : public Dessin, public ::testing::WithParamInterface<geometrie_piece> {};

TEST_P(DessinPiece, TrianglesInTheirScaleColoursOutlineDiagonalsAndNumbersBlack) {
  const geometrie_piece g = GetParam();
  // Four different colours, so that two triangles swapped by the drawing cannot pass.
  const piece p{1, 2, 3, 4};
  Interface::init_fenetre(240, 240);
  // A point outside the three pieces, and different from any corner they are drawn from, so a
  // drawing that moved the current point and left it there is noticed.
  fenetre::aller_a(200, 210);
  if (g.par_defaut)
    Interface::afficher_piece(p);
  else
    Interface::afficher_piece(p, g.x, g.y, g.t);

  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{200, 210})) << "the current point is put back";
  const harness::capture image = ecran();
  verifier_piece(image, p, g.x, g.y, g.t);
  EXPECT_EQ(image.couleur(g.x + 2 * g.t + 5, g.y + 2 * g.t + 5), blanc);
  // The right side of the outline is at x + 2t, so white one column further shows that it is a
  // single pixel thick.
  EXPECT_EQ(image.couleur(g.x + 2 * g.t + 1, g.y + g.t), blanc) << "nothing right of the outline";

  // The drawing colour is left white: a polygon filled now over the bottom triangle whitens it.
  const std::vector<fenetre::point> carre{{g.x + 1, g.y + 1}, {g.x + 8, g.y + 1}, {g.x + 8, g.y + 3}, {g.x + 1, g.y + 3}};
  fenetre::remplir_polygone(carre);
  EXPECT_EQ(ecran().couleur(g.x + 4, g.y + 2), blanc);
}

// The usual board size, the default geometry, and an odd half side that makes the divisions
// truncate: 41 / 2 = 20, 41 / 5 = 8, 3 * 41 / 5 = 24.
INSTANTIATE_TEST_SUITE_P(Geometries, DessinPiece,
                         ::testing::Values(geometrie_piece{10, 10, 30, false}, geometrie_piece{0, 0, 50, true},
                                           geometrie_piece{37, 61, 41, false}));

// Fixed coordinates, independent of the formulas in verifier_piece: the number is at x = 10 + 30
// and y = 10 + 30 / 5, the apex at 10 + 30, and the far corner of the outline at 10 + 60, with
// white right after it.
TEST_F(Dessin, PieceOfHalfSide30At10HasItsBottomNumberAt40_16) {
  Interface::init_fenetre(100, 100);
  Interface::afficher_piece(piece{1, 1, 1, 1}, 10, 10, 30);
  const harness::capture image = ecran();
  // The number's box starts at (40, 16): nothing black in the column just left of it, some inside.
  EXPECT_EQ(image.compter(noir, 34, 16, 40, 16 + hauteur_caractere), 0);
  EXPECT_GT(noirs_du_texte(image, 40, 16), 0);
  EXPECT_EQ(image.couleur(40, 40), noir) << "the triangles' common apex";
  EXPECT_EQ(image.couleur(70, 70), noir);
  EXPECT_EQ(image.couleur(71, 71), blanc);
}

TEST_F(Dessin, ColourTheScaleCannotDrawRaisesAndLeavesTheWindowUntouched) {
  // The undrawable colour sits on a different edge each time while the others are valid. If
  // colours were looked up one by one while drawing, the valid triangles or the outline would
  // already be on the window when the error is raised, and the count of white pixels below would
  // fall short of 14400.
  for (const piece& p : {piece{0, 1, 1, 1}, piece{1, 1, 1, 5}, piece{1, -3, 1, 1}}) {
    Interface::init_fenetre(120, 120);
    // Caught by hand rather than with EXPECT_THROW because the text carried by the error is
    // compared too.
    try {
      Interface::afficher_piece(p, 10, 10, 30);
      ADD_FAILURE() << "no error";
    } catch (const platform::Invalid_argument& erreur) {
      EXPECT_EQ(erreur.texte(), "index out of bounds");
    }
    const harness::capture image = ecran();
    EXPECT_EQ(image.compter(blanc, 0, 0, 120, 120), 120 * 120);
  }
}

TEST_F(Dessin, EmptyCellDrawsNothingAndLooksUpNothing) {
  Interface::init_fenetre(120, 120);
  Interface::echelle_globale.clear();  // a lookup would fail
  Interface::afficher_piece_option(std::nullopt, 10, 10, 30);
  EXPECT_EQ(ecran().compter(blanc, 0, 0, 120, 120), 120 * 120);
  // The scale has to be back before the next call, which does hold a piece and so needs its
  // colours.
  Interface::echelle_globale = echelle_test;
  Interface::afficher_piece_option(piece{2, 2, 2, 2}, 10, 10, 30);
  verifier_piece(ecran(), piece{2, 2, 2, 2}, 10, 10, 30);
}

TEST_F(Dessin, NewPieceDrawsARandomPieceOfHalfSide40AtTheCurrentPoint) {
  Interface::init_fenetre(200, 200);
  // new_piece takes no position: the piece lands on the current point, covering 20 to 100 across
  // and 30 to 110 up, and that point must still be current afterwards.
  fenetre::aller_a(20, 30);
  Interface::new_piece(1);  // one colour: every edge is colour 1
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{20, 30}));
  verifier_piece(ecran(), piece{1, 1, 1, 1}, 20, 30, 40);
}

TEST_F(Dessin, BoardWithNoWindowOpensA1000By700WindowAndLeavesEmptyCellsWhite) {
  // The predicate tells which cells to leave empty. Here those are (0, 1), (1, 0) and (2, 1), so
  // drawn and empty cells alternate and a piece spilling over its cell would mark an empty
  // neighbour.
  const Resolution::plateau p = plateau_motif(3, 2, [](int i, int j) { return (i + j) % 2 == 1; });
  // Set while no window is open. The point expected after the drawing is (0, 0), so this one must
  // not survive the opening.
  fenetre::aller_a(300, 300);
  Interface::afficher_plateau(p);

  EXPECT_EQ(taille(), (harness::dimensions{1000, 700}));
  EXPECT_EQ(fenetre::titre(), "Quadravel");
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{0, 0}));
  const harness::capture image = ecran();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j)
      if ((i + j) % 2 == 1)
        verifier_case_vide(image, i, j);
      else
        verifier_piece(image, *p.matrix.at(i, j), 64 * i + 10, 64 * j + 10, 30);
  // Cells start at 10, so columns 0 to 9 and rows 0 to 9 belong to no piece.
  EXPECT_EQ(image.compter(blanc, 0, 0, 10, 700), 10 * 700) << "left margin";
  EXPECT_EQ(image.compter(blanc, 0, 0, 1000, 10), 1000 * 10) << "bottom margin";
}

TEST_F(Dessin, BoardWithEveryCellEmptyLeavesAWhiteWindow) {
  Interface::init_fenetre(300, 200);
  // Drawn exactly where cell (0, 0) goes. As the board has nothing to paint over it, only clearing
  // the window can remove it.
  Interface::afficher_piece(piece{1, 2, 3, 4}, 10, 10, 30);
  Interface::afficher_plateau(plateau_motif(4, 3, [](int, int) { return true; }));
  EXPECT_EQ(ecran().compter(blanc, 0, 0, 300, 200), 300 * 200);
}

TEST_F(Dessin, BoardInAnOpenWindowClearsItKeepsItsSizeAndTitlesItQuadravel) {
  // Smaller than the 212 by 212 pixels that a 3 by 3 board of 64-pixel cells and two 10-pixel
  // margins takes, so an automatic resize would show in the size checked below.
  Interface::init_fenetre(150, 140);
  Interface::afficher_piece(piece{1, 1, 1, 1}, 80, 70, 30);
  fenetre::fixer_titre("autre titre");
  Interface::afficher_plateau(plateau_motif(3, 3));

  EXPECT_EQ(taille(), (harness::dimensions{150, 140}));
  EXPECT_EQ(harness::titre_de(harness::fenetre_de_titre("Quadravel")), "Quadravel");
  const harness::capture image = ecran();
  // Only the cells inside the window show: the left columns and the bottom rows.
  verifier_piece(image, *plateau_motif(3, 3).matrix.at(0, 0), 10, 10, 30);
  verifier_piece(image, *plateau_motif(3, 3).matrix.at(1, 1), 74, 74, 30);
  // Cell (1, 1) ends at column 134 and the next one starts at 138, so no cell repaints column 136.
  // The earlier piece covered 80 to 140 and would still show there without a clear.
  EXPECT_EQ(image.couleur(136, 100), blanc) << "the earlier piece is gone from the gap between two cells";
}

TEST_F(Dessin, LargestBoard16By11IsDrawnWhole) {
  const Resolution::plateau p = plateau_motif(16, 11);
  Interface::init_fenetre(700, 700);
  // The arguments are the half side, then the rows, then the columns. Each cell takes 2 * 30 + 4 =
  // 64 pixels and the margins add 20, hence 16 * 64 + 20 = 1044 by 11 * 64 + 20 = 724.
  Interface::actualise_taille(30, 11, 16);
  Interface::afficher_plateau(p);

  EXPECT_EQ(taille(), (harness::dimensions{1044, 724}));
  const harness::capture image = ecran();
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 11; ++j) {
      const piece q = *p.matrix.at(i, j);
      const int x = 64 * i + 10;
      const int y = 64 * j + 10;
      // Two samples per cell, at the offsets verifier_piece uses for t = 30, are enough to tell
      // that the cell was drawn. The farthest cell, the first to be cut off if the window were too
      // small, gets the full check after the loop.
      EXPECT_EQ(image.couleur(x + 15, y + 4), teinte(q.bas)) << "cell " << i << ", " << j;
      EXPECT_EQ(image.couleur(x + 56, y + 15), teinte(q.droite)) << "cell " << i << ", " << j;
    }
  verifier_piece(image, *p.matrix.at(15, 10), 64 * 15 + 10, 64 * 10 + 10, 30);
}

// Boards drawn one after another, as the solve with display draws them, are only ever seen
// whole and as a whole drawing shows them: never a cleared window with its first columns
// drawn again, never a board with only some of the cells that changed drawn anew.
TEST_F(Dessin, BoardsDrawnOneAfterAnotherAreOnlySeenWhole) {
  const Resolution::plateau p = plateau_motif(16, 11);
  // q differs from p in every way a redraw has to handle: a third of the diagonals are emptied, a
  // third get another piece and the rest stay as they are.
  Resolution::plateau q = p;
  for (int i = 0; i < 16; ++i)
    for (int j = 0; j < 11; ++j)
      if ((i + j) % 3 == 0)
        q.matrix.at(i, j) = std::nullopt;
      else if ((i + j) % 3 == 1)
        q.matrix.at(i, j) = piece{4, 3, 2, 1};
  Interface::init_fenetre(1044, 724);
  Interface::afficher_plateau(q);
  const harness::capture vue_q = ecran();
  // Starting from a blank window makes the reference for p a full drawing rather than an update of
  // the q already shown.
  fenetre::effacer();
  Interface::afficher_plateau(p);
  const harness::capture vue_p = ecran();
  const std::string id = harness::fenetre_de_titre("Quadravel");
  // Filled only by the photographing thread and read only after the join, so it needs no lock. The
  // flag below is atomic because both threads use it while running.
  std::vector<harness::capture> vues;
  std::atomic<bool> fini = false;
  std::thread photographe([&] {
    for (int k = 0; k < 4; ++k) vues.push_back(harness::capturer(id));
    fini = true;
  });
  // p is on the window when the loop starts, so the first pass draws q and each later pass
  // switches boards. Drawing goes on until the last capture is taken, which keeps the captures
  // overlapping with redraws.
  for (bool pair = false; !fini; pair = !pair) Interface::afficher_plateau(pair ? p : q);
  photographe.join();
  // An empty difference means identical images. A view caught halfway through a redraw would match
  // neither reference, and both differences are then printed.
  for (std::size_t k = 0; k < vues.size(); ++k)
    EXPECT_TRUE(harness::ecart(vues[k], vue_p).empty() || harness::ecart(vues[k], vue_q).empty())
        << "view " << k << " against the first board: " << harness::ecart(vues[k], vue_p)
        << "; against the second: " << harness::ecart(vues[k], vue_q);
}

struct taille_refusee {
  int m;
  int n;
  bool horizontale;  // Erreur_trop_grand_h expected, else Erreur_trop_grand_v
};

class DessinTropGrand : public Dessin, public ::testing::WithParamInterface<taille_refusee> {};

// The title is changed to one that afficher_plateau does not set, and a piece is left on the
// window. Finding the window under that title, with its size and piece unchanged, shows that the
// limits are checked before any title, clear or resize.
TEST_P(DessinTropGrand, RaisesBeforeTheWindowIsTouched) {
  const taille_refusee cas = GetParam();
  Interface::init_fenetre(200, 150);
  Interface::afficher_piece(piece{3, 3, 3, 3}, 10, 10, 30);
  fenetre::fixer_titre("avant");
  const Resolution::plateau p = Resolution::plateau_of_instance(Resolution::creer_instance_random(cas.m, cas.n, 4));

  if (cas.horizontale)
    EXPECT_THROW(Interface::afficher_plateau(p), Interface::Erreur_trop_grand_h);
  else
    EXPECT_THROW(Interface::afficher_plateau(p), Interface::Erreur_trop_grand_v);
  EXPECT_EQ(taille("avant"), (harness::dimensions{200, 150}));
  verifier_piece(ecran("avant"), piece{3, 3, 3, 3}, 10, 10, 30);
}

// The limits are 16 columns and 11 rows, each exceeded by one here. 17 by 12 breaks both and must
// report the width, which fixes the order of the two checks; the other cases break a single limit.
INSTANTIATE_TEST_SUITE_P(Limites, DessinTropGrand,
                         ::testing::Values(taille_refusee{17, 12, true}, taille_refusee{17, 1, true},
                                           taille_refusee{16, 12, false}, taille_refusee{1, 12, false}));

TEST_F(Dessin, SizeLimitErrorsArePrintedUnderTheirNames) {
  EXPECT_STREQ(Interface::Erreur_trop_grand_h().what(), "Interface.Erreur_trop_grand_h");
  EXPECT_STREQ(Interface::Erreur_trop_grand_v().what(), "Interface.Erreur_trop_grand_v");
}

TEST_F(Dessin, PieceTheScaleCannotDrawStopsTheBoardThere) {
  // Drawn column by column from the bottom: (0,0), (0,1), then (1,0) fails; (1,1) is never drawn.
  Resolution::plateau p = plateau_motif(2, 2);
  p.matrix.at(1, 0) = piece{1, 2, 0, 4};
  Interface::init_fenetre(200, 200);
  // The error does not undo what came before it: the first column stays visible. Cell (1, 0) has
  // not even an outline, because its colours are looked up before its first stroke.
  EXPECT_THROW(Interface::afficher_plateau(p), platform::Invalid_argument);
  const harness::capture image = ecran();
  verifier_piece(image, *p.matrix.at(0, 0), 10, 10, 30);
  verifier_piece(image, *p.matrix.at(0, 1), 10, 74, 30);
  verifier_case_vide(image, 1, 0);
  verifier_case_vide(image, 1, 1);
}

TEST_F(Dessin, InitFenetreOnAnOpenWindowOnlyClearsItAndResetsTitleAndPoint) {
  Interface::init_fenetre(300, 200);
  Interface::afficher_piece(piece{1, 1, 1, 1}, 10, 10, 30);
  fenetre::fixer_titre("autre");
  fenetre::aller_a(50, 60);
  // The requested size counts only when a window is being opened; on this one it is ignored and
  // 300 by 200 remains.
  Interface::init_fenetre(1000, 700);
  EXPECT_EQ(taille(), (harness::dimensions{300, 200}));
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{0, 0}));
  EXPECT_EQ(ecran().compter(blanc, 0, 0, 300, 200), 300 * 200);
}

TEST_F(Dessin, ActualiseTailleGivesTheBoardItsWindowAndClearsIt) {
  Interface::init_fenetre(700, 700);
  Interface::afficher_piece(piece{1, 1, 1, 1}, 10, 10, 30);
  // Width 3 * 64 + 20 = 212, height 2 * 64 + 20 = 148. With no cell only the two margins are left,
  // 20 by 20, and a half side of 20 gives 44-pixel cells: 2 * 44 + 20 = 108 by 44 + 20 = 64.
  Interface::actualise_taille(30, 2, 3);
  EXPECT_EQ(taille(), (harness::dimensions{212, 148}));
  EXPECT_EQ(ecran().compter(blanc, 0, 0, 212, 148), 212 * 148);
  Interface::actualise_taille(30, 0, 0);
  EXPECT_EQ(taille(), (harness::dimensions{20, 20}));
  Interface::actualise_taille(20, 1, 2);
  EXPECT_EQ(taille(), (harness::dimensions{108, 64}));
}

TEST_F(Dessin, ActualiseTailleRefusesAbsurdSizesAndTheWindowGoesOn) {
  // Fields follow the argument order of actualise_taille, rows before columns, unlike
  // taille_refusee above.
  struct cas {
    int a;
    int n;
    int m;
  };
  Interface::init_fenetre(300, 200);
  // One row fewer than none would give a height of 20 - 64 = -44, and a half side of -40 a side of
  // 20 - 76 = -56. 64 * INT_MAX does not fit in an int, so a wrapped product must not pass for a
  // valid size. 1000 rows are positive but ask for 64020 pixels.
  for (const cas& c : {cas{30, -1, 2}, cas{30, 2, -1}, cas{30, -5, -5}, cas{30, 2, INT_MAX}, cas{30, INT_MIN, 2},
                       cas{INT_MAX, INT_MAX, INT_MAX}, cas{30, 1000, 1}, cas{-40, 1, 1}}) {
    SCOPED_TRACE("a=" + std::to_string(c.a) + " n=" + std::to_string(c.n) + " m=" + std::to_string(c.m));
    EXPECT_THROW(Interface::actualise_taille(c.a, c.n, c.m), platform::fenetre::Graphic_failure);
    EXPECT_EQ(taille(), (harness::dimensions{300, 200}));
  }
  // A refusal must leave the window usable, not merely open at its old size.
  Interface::afficher_piece(piece{1, 2, 3, 4}, 10, 10, 30);
  verifier_piece(ecran(), piece{1, 2, 3, 4}, 10, 10, 30);
}

TEST_F(Dessin, HelpersLeaveTheCurrentPointAndDrawWhereTold) {
  Interface::init_fenetre(200, 100);
  fenetre::aller_a(150, 80);
  fenetre::fixer_couleur(0x2850DC);
  // The last two arguments are a width and a height, not a corner: the sides are at x = 10 and 50
  // and at y = 10 and 40, where they are sampled below.
  Interface::draw_rect(10, 10, 40, 30);
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{150, 80}));
  Interface::draw_int(100, 10, -5);
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{150, 80}));
  Interface::draw_int(100, 40, 123);
  Interface::line_custom(0x1EA03C, 60, 90, 90, 90);
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{150, 80}));
  const std::vector<fenetre::point> triangle{{120, 70}, {140, 70}, {130, 90}};
  Interface::fill_custom(0xC81E1E, triangle);
  EXPECT_EQ(fenetre::point_courant(), (fenetre::point{150, 80}));

  const harness::capture image = ecran();
  // The outline keeps the colour set before it; its inside stays white.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{10, 25}, {50, 25}, {30, 10}, {30, 40}})
    EXPECT_EQ(image.couleur(x, y), 0x2850DCu) << x << ", " << y;
  EXPECT_EQ(image.couleur(30, 25), blanc);
  // The drawing colour after draw_rect was still blue: draw_int's text takes it.
  EXPECT_GT(image.compter(0x2850DC, 100, 10, 112, 10 + hauteur_caractere), 0);
  // A minus sign and one digit: two characters, nothing in a third.
  EXPECT_GT(image.compter(0x2850DC, 100, 10, 106, 10 + hauteur_caractere), 0) << "minus sign";
  EXPECT_GT(image.compter(0x2850DC, 106, 10, 112, 10 + hauteur_caractere), 0) << "digit";
  // The next two character boxes, 112 to 124, hold nothing in that colour.
  EXPECT_EQ(image.compter(0x2850DC, 112, 10, 124, 10 + hauteur_caractere), 0);
  // draw_int left the colour white, so 123 is white on white: nothing shows.
  EXPECT_EQ(image.compter(blanc, 100, 40, 118, 40 + hauteur_caractere), 18 * hauteur_caractere);
  EXPECT_EQ(image.couleur(75, 90), 0x1EA03Cu);
  EXPECT_EQ(image.couleur(130, 75), 0xC81E1Eu);

  // Each of draw_int, line_custom and fill_custom leaves the colour white.
  fenetre::fixer_couleur(noir);
  // White would not show on the white window, so a black band is laid first, while black is still
  // the drawing colour. fill_custom then changes the colour, and the plain line drawn across the
  // band at y = 60 reveals it.
  const std::vector<fenetre::point> fond{{0, 50}, {60, 50}, {60, 70}, {0, 70}};
  fenetre::remplir_polygone(fond);
  Interface::fill_custom(0xC81E1E, triangle);
  fenetre::aller_a(5, 60);
  fenetre::tracer_vers(55, 60);
  EXPECT_EQ(ecran().couleur(30, 60), blanc);
}

TEST_F(Dessin, FilesAreDrawnUnderTitlesNamingThem) {
  harness::dossier_temporaire dossier;
  // Spaces, an apostrophe and double quotes in the name must reach the title unchanged, with no
  // escaping.
  const std::filesystem::path fichier = dossier.chemin / "l'instance \"de test\".txt";
  // Two columns, one row, four colours. A line lists a piece's edges in the reverse of the order
  // used in the braces of piece, so "4 3 2 1" is piece{1, 2, 3, 4}. The same text is read below
  // both as an instance and as a board.
  harness::ecrire_fichier(fichier, "2 1 4\n4 3 2 1\n1 1 1 1\n");

  Interface::lit_et_affiche_instance(fichier.string());
  const std::string titre_instance = "Quadravel : instance dans le fichier \"" + fichier.string() + "\"";
  EXPECT_EQ(fenetre::titre(), titre_instance);
  const harness::capture image = ecran(titre_instance);
  verifier_piece(image, piece{1, 2, 3, 4}, 10, 10, 30);
  verifier_piece(image, piece{1, 1, 1, 1}, 74, 10, 30);

  Interface::lit_et_affiche_plateau(fichier.string());
  EXPECT_EQ(fenetre::titre(), "Quadravel : plateau dans le fichier \"" + fichier.string() + "\"");
  EXPECT_THROW(Interface::lit_et_affiche_plateau((dossier.chemin / "absent").string()), platform::Sys_error);
}

// The run of an action in a child process, whose console output and window are its own.
harness::resultat_enfant dans_un_enfant(const std::string& entree, const std::function<void()>& action) {
  // A local of this function, so the directory outlives the child's run and is released only once
  // the result has been built.
  harness::dossier_temporaire dossier;
  return harness::executer_dans_enfant(dossier.chemin, entree, action);
}

TEST_F(Dessin, RandomInstanceIsDrawnTitledAndReported) {
  const harness::resultat_enfant r = dans_un_enfant("", [] {
    // Edges are random, so a scale built from a single grey gives the sampled triangle a known
    // colour whichever number it got.
    Interface::echelle_globale = Interface::echelle_couleur(15, 0x808080);
    const Resolution::instance inst = Interface::creer_instance_random_et_affiche(3, 2, 4);
    // The parent sees only the status and the output, so the child reports a wrong result by
    // throwing rather than with an expectation.
    if (inst.m != 3 || inst.n != 2 || inst.c != 4 || inst.pieces.size() != 6) throw std::runtime_error("wrong instance");
    platform::console::ecrire("|");
    platform::console::ecrire(fenetre::titre());
    // The capture is taken by another client of the display, so the drawing requests must have
    // reached the server first.
    fenetre::synchroniser();
    const harness::capture image = harness::capturer(harness::fenetre_de_titre(fenetre::titre()));
    // Cell (2, 1) starts at (138, 74); adding (15, 4) lands in its bottom triangle.
    if (image.couleur(64 * 2 + 25, 64 + 14) != 0x808080) throw std::runtime_error("top-right cell not drawn");
  });
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie,
            "\nVoila un exemple d'instance aléatoire, avec les paramètres suivants : m=3, n=2, c=4"
            "|Quadravel : instance aleatoire m=3, n=2, c=4");
}

TEST_F(Dessin, RandomInstanceTooLargeSetsNoTitleAndReportsNothing) {
  const harness::resultat_enfant r = dans_un_enfant("", [] {
    Interface::init_fenetre(100, 100);
    fenetre::fixer_titre("avant");
    // 12 rows exceed the limit of 11. The error leaves before the report is printed, hence the
    // empty output, and goes uncaught, hence status 2.
    Interface::creer_instance_random_et_affiche(2, 12, 4);
  });
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_NE(r.erreur.find("Fatal error: exception Interface.Erreur_trop_grand_v"), std::string::npos) << r.erreur;
}

TEST_F(Dessin, TestRandomAsksAfterEachDrawingAndClosesTheWindow) {
  // One answer is an empty line and the other a word: any line lets the run go on. The last
  // argument of test_random is the number of rounds.
  const harness::resultat_enfant r = dans_un_enfant("\nsuite\n", [] {
    Interface::test_random(2, 1, 4, 2);
    platform::console::ecrire(fenetre::est_ouverte() ? "|ouverte" : "|fermee");
  });
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie,
            "\nVoila un exemple d'instance aléatoire.\nContinuons-nous ?"
            "\nVoila un exemple d'instance aléatoire.\nContinuons-nous ?|fermee");

  // With zero rounds nothing is printed or read, so the empty input raises no error.
  const harness::resultat_enfant jamais = dans_un_enfant("", [] { Interface::test_random(2, 1, 4, 0); });
  EXPECT_EQ(jamais.statut, 0) << jamais.erreur;
  EXPECT_EQ(jamais.sortie, "");

  // Three rounds but a single line: the second question meets the end of the input and the error
  // ends the child.
  const harness::resultat_enfant fin_entree = dans_un_enfant("\n", [] { Interface::test_random(2, 1, 4, 3); });
  EXPECT_EQ(fin_entree.statut, 2);
  EXPECT_NE(fin_entree.erreur.find("Fatal error: exception End_of_file"), std::string::npos) << fin_entree.erreur;
}

// While test_random waits for its answer, the window shows the whole board under its title:
// the answer comes only once another client sees it there.
TEST_F(Dessin, TestRandomShowsItsBoardWhileItWaitsForTheAnswer) {
  const harness::resultat_enfant r = dans_un_enfant("", [] {
    Interface::echelle_globale = Interface::echelle_couleur(15, 0x808080);
    int tube[2];
    // The pipe's read end replaces standard input, so test_random blocks on its question until the
    // other thread writes.
    if (::pipe(tube) != 0 || ::dup2(tube[0], STDIN_FILENO) < 0) throw std::runtime_error("pipe");
    // Drops an end-of-file mark that stdin may carry from the child's empty input, which would
    // make the read fail without waiting for the pipe.
    std::clearerr(stdin);
    bool montre = false;
    std::thread repondeur([&montre, ecriture = tube[1]] {
      montre = harness::attendre_que([] {
        const std::vector<std::string> fenetres = harness::fenetres_de_titre("Quadravel");
        // The bottom triangle of cell (1, 0), the last one drawn.
        return fenetres.size() == 1 && harness::capturer(fenetres.front()).couleur(64 + 25, 14) == 0x808080;
      });
      // The newline is sent even when the board never showed, otherwise test_random would wait
      // forever; a failed write aborts for the same reason.
      if (::write(ecriture, "\n", 1) != 1) std::abort();
    });
    Interface::test_random(2, 1, 4, 1);
    // montre is a plain bool written by the other thread, so it may be read only after the join.
    repondeur.join();
    if (!montre) throw std::runtime_error("the board was not on the screen while the answer was awaited");
  });
  EXPECT_EQ(r.statut, 0) << r.erreur;
}

}  // namespace
