/*
 * Checks random board generation and shuffling by controlling the random numbers behind them. A
 * tirages_scriptes object, declared before the call under test, supplies the draws from a fixed
 * list or a seeded engine and records in bornes the bounds that were asked for. The tests can
 * therefore pin the number and order of draws as well as the result, so code that draws in another
 * order fails even if its boards are valid. Seeded runs over many sizes check properties instead:
 * matching edges, colours in range, and the same pieces before and after shuffling.
 */
#include "resolution/generateur.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <tuple>

#include "resolution/verification.hpp"
#include "tirages_scriptes.hpp"

using namespace Resolution;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Uniform draws from a generator of our own, reproducible from its seed.
std::function<int(int)> graine(unsigned valeur) {
  // The engine is held by value and the lambda is mutable, so its state advances from one call to
  // the next. borne must be at least 1, since the result lies in 0..borne - 1.
  return [moteur = std::mt19937(valeur)](int borne) mutable {
    return std::uniform_int_distribution<int>(0, borne - 1)(moteur);
  };
}

std::vector<piece> pieces_du_plateau(const plateau& p) {
  std::vector<piece> pieces;
  // The list runs row by row from the bottom, and kill_option2 would turn an empty cell into the
  // filler piece rather than throw.
  for (const Case& cellule : list_of_matrix(p.matrix)) pieces.push_back(kill_option2(cellule));
  return pieces;
}

// An arbitrary total order for sorting. It compares all four sides, so two lists holding the same
// pieces sort to identical sequences, duplicates included.
bool avant(const piece& a, const piece& b) {
  return std::tie(a.bas, a.gauche, a.haut, a.droite) < std::tie(b.bas, b.gauche, b.haut, b.droite);
}

// n counts rows and m counts columns, so a cell (i, j) has i < m and j < n.
struct dimensions {
  int n;
  int m;
  int c;
};

// Covers a single cell, a single row (n=1, m=7), a single column (n=6, m=1), one colour, and both
// n < m and n > m, which would expose swapped dimensions.
const dimensions tailles[] = {{1, 1, 1}, {1, 1, 4}, {2, 3, 1}, {2, 3, 3}, {3, 2, 2}, {1, 7, 5},
                              {6, 1, 5}, {4, 4, 2}, {5, 3, 16}, {16, 16, 16}, {16, 11, 3}};

}  // namespace

TEST(GenererPlateauSolution, ChaquePlateauPasseLaVerificationEtSesBordsSeCorrespondent) {
  for (const dimensions& d : tailles) {
    for (unsigned germe = 1; germe <= 40; ++germe) {
      SCOPED_TRACE(testing::Message() << "n=" << d.n << " m=" << d.m << " c=" << d.c << " graine=" << germe);
      tirages_scriptes tirages(graine(germe));
      plateau p = generer_plateau_solution(d.n, d.m, d.c);
      // ASSERT rather than EXPECT: a board that fails verification ends the test before its cells
      // are dereferenced below.
      ASSERT_EQ(verdict_plateau(p).sorte, verdict::nature::solution_trouvee);
      EXPECT_EQ(p.c, d.c);
      EXPECT_EQ(p.n, d.n);
      EXPECT_EQ(p.m, d.m);
      EXPECT_FALSE(p.issu_resolution);
      for (int i = 0; i < d.m; ++i)
        for (int j = 0; j < d.n; ++j) {
          const piece& q = *p.matrix.at(i, j);
          // Draws start at 0 and colours at 1, so a draw of 0..c - 1 becomes a colour of 1..c.
          for (couleur bord : {q.bas, q.gauche, q.haut, q.droite}) {
            EXPECT_GE(bord, 1);
            EXPECT_LE(bord, d.c);
          }
          // Looking just to the right and upwards compares a shared edge once, and the guards keep
          // the last column and row from reading outside the matrix.
          if (i + 1 < d.m) {
            EXPECT_EQ(p.matrix.at(i + 1, j)->gauche, q.droite);
          }
          if (j + 1 < d.n) {
            EXPECT_EQ(p.matrix.at(i, j + 1)->bas, q.haut);
          }
        }
      // Four draws per cell even where a side is then copied from a neighbour, so the number of
      // draws depends on n * m alone.
      EXPECT_EQ(tirages.bornes, std::vector<int>(static_cast<std::size_t>(4 * d.n * d.m), d.c));
    }
  }
}

TEST(GenererPlateauSolution, DesTiragesConnusDonnentUnPlateauConnu) {
  // Four draws per cell (right, top, left, bottom), column 0 from the bottom up, then column 1.
  tirages_scriptes tirages(suite_de_tirages({0, 1, 2, 3, 4, 0, 1, 2, 1, 1, 1, 1, 3, 3, 3, 3}));
  plateau p = generer_plateau_solution(2, 2, 5);
  EXPECT_EQ(p.matrix.at(0, 0), (piece{4, 3, 2, 1}));  // nothing filled beside it: all drawn
  EXPECT_EQ(p.matrix.at(0, 1), (piece{2, 2, 1, 5}));  // bottom copied from the top of (0, 0)
  EXPECT_EQ(p.matrix.at(1, 0), (piece{2, 1, 2, 2}));  // left copied from the right of (0, 0)
  EXPECT_EQ(p.matrix.at(1, 1), (piece{2, 5, 4, 4}));  // left and bottom both copied
  // Sixteen draws for four cells, although four of the drawn sides were replaced by a neighbour's
  // colour.
  EXPECT_EQ(tirages.bornes, std::vector<int>(16, 5));
}

TEST(GenererInstanceSolution, DesTiragesConnusDonnentUnMelangeConnu) {
  // The first sixteen draws repeat those of the previous test and so build the same board; the
  // last four drive the shuffle.
  tirages_scriptes tirages(suite_de_tirages({0, 1, 2, 3, 4, 0, 1, 2, 1, 1, 1, 1, 3, 3, 3, 3, 3, 0, 1, 0}));
  instance inst = generer_instance_solution(2, 2, 5);
  // Board order (0,0), (1,0), (0,1), (1,1); the draws 3, 0, 1, 0 take (1,1), (0,0), (0,1), (1,0).
  EXPECT_EQ(inst.c, 5);
  EXPECT_EQ(inst.n, 2);
  EXPECT_EQ(inst.m, 2);
  EXPECT_THAT(inst.pieces, ElementsAre(piece{2, 5, 4, 4}, piece{4, 3, 2, 1}, piece{2, 2, 1, 5}, piece{2, 1, 2, 2}));
  std::vector<int> bornes(16, 5);
  // The shuffle draws among the pieces still left, so its bound falls from 4 to 1, and the last
  // draw is made even though it has one possible outcome.
  bornes.insert(bornes.end(), {4, 3, 2, 1});
  EXPECT_EQ(tirages.bornes, bornes);
}

TEST(GenererInstanceSolution, SesPiecesSontCellesDuPlateauEtLesTiragesSuiventLOrdre) {
  for (const dimensions& d : tailles) {
    for (unsigned germe = 1; germe <= 10; ++germe) {
      SCOPED_TRACE(testing::Message() << "n=" << d.n << " m=" << d.m << " c=" << d.c << " graine=" << germe);
      std::vector<piece> du_plateau;
      {
        // The inner block ends this object before the next one restarts from the same seed, so
        // both calls build the same board.
        tirages_scriptes tirages(graine(germe));
        du_plateau = pieces_du_plateau(generer_plateau_solution(d.n, d.m, d.c));
      }
      tirages_scriptes tirages(graine(germe));
      instance inst = generer_instance_solution(d.n, d.m, d.c);
      EXPECT_EQ(inst.c, d.c);
      EXPECT_EQ(inst.n, d.n);
      EXPECT_EQ(inst.m, d.m);
      std::vector<piece> melangees = inst.pieces;
      // Sorting both lists removes the effect of the shuffle while still counting duplicates, so a
      // lost or repeated piece shows up.
      std::sort(melangees.begin(), melangees.end(), avant);
      std::sort(du_plateau.begin(), du_plateau.end(), avant);
      EXPECT_EQ(melangees, du_plateau);
      int cases = d.n * d.m;
      std::vector<int> bornes(static_cast<std::size_t>(4 * cases), d.c);
      // For 6 cells the shuffle bounds are 6, 5, 4, 3, 2, 1, after the 24 colour draws.
      for (int reste = cases; reste >= 1; --reste) bornes.push_back(reste);
      EXPECT_EQ(tirages.bornes, bornes);
    }
  }
}

TEST(GenererInstanceSolution, UnPlateauSansCaseNeTireRien) {
  struct cas {
    int n;
    int m;
    int colonnes;
  };
  // With n = 0 the matrix keeps its 4 empty columns; with m = 0 it has none. Zero colours is
  // accepted here because no cell asks for a draw.
  for (cas k : {cas{0, 4, 4}, cas{3, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "n=" << k.n << " m=" << k.m);
    tirages_scriptes tirages(suite_de_tirages({}));
    plateau p = generer_plateau_solution(k.n, k.m, 0);
    EXPECT_EQ(dimX(p.matrix), k.colonnes);
    EXPECT_TRUE(list_of_matrix(p.matrix).empty());
    instance inst = generer_instance_solution(k.n, k.m, 0);
    EXPECT_EQ(inst, (instance{0, k.n, k.m, {}}));
    EXPECT_TRUE(tirages.bornes.empty());
  }
}

TEST(GenererInstanceSolution, UnNombreDeCouleursHorsBornesEchoueAuPremierTirage) {
  // Zero, a negative number and 1 << 30 are all refused as the bound of a draw, so one cell is
  // enough to trigger the exception.
  for (int c : {0, -3, 1 << 30}) {
    EXPECT_THROW(generer_plateau_solution(1, 1, c), platform::Invalid_argument);
    EXPECT_THROW(generer_instance_solution(2, 3, c), platform::Invalid_argument);
  }
}

TEST(NouvellePieceSousContrainte, LesCotesVersDesCasesRempliesPrennentLeursCouleurs) {
  // A 3×3 matrix whose four neighbours of the centre are filled: each side facing one of them
  // is copied, whatever was drawn, and the draws still number four.
  matrice<Case> t(3, 3, Case{});
  t.at(0, 1) = piece{1, 1, 1, 7};  // left: its droite
  t.at(1, 0) = piece{2, 2, 8, 2};  // below: its haut
  t.at(2, 1) = piece{3, 9, 3, 3};  // right: its gauche
  t.at(1, 2) = piece{6, 4, 4, 4};  // above: its bas
  tirages_scriptes tirages(suite_de_tirages({0, 0, 0, 0}));
  // The draws of 0 would make every side 1; the result instead takes bas 8 from below, gauche 7
  // from the left, haut 6 from above and droite 9 from the right.
  EXPECT_EQ(nouvelle_piece_sous_contrainte(1, 1, t, 3, 3, 10), (piece{8, 7, 6, 9}));
  EXPECT_EQ(tirages.bornes, std::vector<int>(4, 10));
}

TEST(NouvellePieceSousContrainte, DesDimensionsExtremesNeDebordentPas) {
  tirages_scriptes tirages(suite_de_tirages({0, 1, 2, 3}));
  // INT_MIN - 1 would overflow, so the neighbour tests must not subtract from the dimensions. With
  // no neighbour to copy, the four sides come straight from the draws.
  EXPECT_EQ(nouvelle_piece_sous_contrainte(0, 0, matrice<Case>(1, 1, Case{}), INT_MIN, INT_MIN, 10), (piece{4, 3, 2, 1}));
}

TEST(ActualiseCouleur, ChaqueMotPrendLeBordQuiFaceALaNouvellePiece) {
  const Case voisine = piece{1, 2, 3, 4};
  struct cas {
    const char* dir;
    couleur attendu;
  };
  // The word says where the neighbour lies, and the colour read is that of its opposite side: a
  // neighbour on "bas" gives its haut, 3.
  for (cas k : {cas{"bas", 3}, cas{"droite", 2}, cas{"gauche", 4}, cas{"haut", 1}}) {
    couleur r = 99;
    actualise_couleur(r, k.dir, voisine);
    EXPECT_EQ(r, k.attendu) << k.dir;
  }
}

// The empty cell is handled before the word is examined, so an unknown word goes unnoticed here.
TEST(ActualiseCouleur, UneCaseVideNeChangeRienMemeAvecUnMotInconnu) {
  for (const char* dir : {"bas", "haut", "nord", ""}) {
    couleur r = 5;
    EXPECT_NO_THROW(actualise_couleur(r, dir, Case{}));
    EXPECT_EQ(r, 5);
  }
}

TEST(ActualiseCouleur, UnMotInconnuAvecUneCaseRemplieEchoue) {
  // Words are matched exactly, capitals included, and a failed call leaves the colour as it was.
  for (const char* dir : {"nord", "Bas", ""}) {
    couleur r = 5;
    try {
      actualise_couleur(r, dir, piece{1, 2, 3, 4});
      ADD_FAILURE() << "no exception for '" << dir << "'";
    } catch (const platform::Invalid_argument& e) {
      EXPECT_EQ(e.texte(), "actualise_couleur");
    }
    EXPECT_EQ(r, 5);
  }
}

TEST(SuppriListeIndice, RetireLElementALaPositionOuRienHorsDeLaListe) {
  const std::vector<std::string> l{"a", "b", "c"};
  EXPECT_THAT(suppri_liste_indice(1, l), ElementsAre("a", "c"));
  EXPECT_THAT(suppri_liste_indice(0, l), ElementsAre("b", "c"));
  EXPECT_THAT(suppri_liste_indice(2, l), ElementsAre("a", "b"));
  EXPECT_EQ(suppri_liste_indice(5, l), l);
  // Index 3 equals the length and is already outside; like -1, it returns the list unchanged
  // instead of throwing.
  EXPECT_EQ(suppri_liste_indice(3, l), l);
  EXPECT_EQ(suppri_liste_indice(-1, l), l);
  EXPECT_TRUE(suppri_liste_indice(0, std::vector<std::string>{}).empty());
}

TEST(AuxiMelangeListe, LesTiragesChoisissentParmiLesElementsRestants) {
  const std::vector<std::string> l{"a", "b", "c"};
  {
    // From a, b, c, draw 1 takes b; from a, c, draw 1 takes c; draw 0 then takes a.
    tirages_scriptes tirages(suite_de_tirages({1, 1, 0}));
    EXPECT_THAT(auxi_melange_liste(l, {}), ElementsAre("b", "c", "a"));
    EXPECT_THAT(tirages.bornes, ElementsAre(3, 2, 1));
  }
  {
    tirages_scriptes tirages(suite_de_tirages({1, 1, 0}));
    // Chosen elements go after the accumulator, whose own order is kept.
    EXPECT_THAT(auxi_melange_liste(l, {"x", "y"}), ElementsAre("x", "y", "b", "c", "a"));
  }
  {
    tirages_scriptes tirages(suite_de_tirages({}));
    EXPECT_THAT(auxi_melange_liste(std::vector<std::string>{}, {"x"}), ElementsAre("x"));
  }
}

TEST(MelangeListe, MelangeSansAccumulateurEtMatriceEnOrdreDePlateau) {
  const std::vector<int> l{1, 2, 3, 4, 5, 6};
  {
    tirages_scriptes tirages(suite_de_tirages({5, 4, 3, 2, 1, 0}));
    EXPECT_THAT(melange_liste(l), ElementsAre(6, 5, 4, 3, 2, 1));
    EXPECT_THAT(tirages.bornes, ElementsAre(6, 5, 4, 3, 2, 1));
  }
  {
    // Three columns, two rows: the list order is row 0 (1, 2, 3), then row 1 (4, 5, 6).
    tirages_scriptes tirages(suite_de_tirages({0, 0, 0, 2, 0, 0}));
    // Three draws of 0 take 1, 2, 3; then 2 takes 6 from 4, 5, 6, and two more zeros take 4 and 5.
    // A column-by-column list would give another result.
    EXPECT_THAT(melanger_matrix_to_list(matrix_of_list(l, 3, 2), 0), ElementsAre(1, 2, 3, 6, 4, 5));
  }
}

TEST(MelangeListe, ToutesLesPermutationsSontAtteintes) {
  const std::vector<int> l{0, 1, 2};
  std::vector<std::vector<int>> vues;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 2; ++b) {
      // The third draw has one element left, so 0 is its sole value. The 3 * 2 choices of a and b
      // must give six different orders, which the sorted comparison confirms.
      tirages_scriptes tirages(suite_de_tirages({a, b, 0}));
      vues.push_back(melange_liste(l));
    }
  std::sort(vues.begin(), vues.end());
  std::vector<std::vector<int>> toutes{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  EXPECT_THAT(vues, ElementsAreArray(toutes));
}
