/*
 * Pins down the board model: building matrices from lists and back, bounds checks, conversion
 * between instances and boards, and edge compatibility between pieces. Lists fill a matrix row by
 * row from the bottom, with m columns and n rows, and the conversion tests rely on that same
 * layout. Failures are compared through the full text that rapport_de returns, which shows not
 * just that a call failed but which check stopped it. That makes the order of the checks part of
 * what is tested.
 */
#include "resolution/modele.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/resolution/outils_exceptions.hpp"

using namespace Resolution;

namespace {

const std::string index_hors_bornes = "Invalid_argument(\"index out of bounds\")";
const std::string dimensions_differentes = "Invalid_argument(\"matrix_of_list : dimensions mismatch |l| <> n*m\")";
const std::string array_make = "Invalid_argument(\"Array.make\")";

// Pieces told apart by their bas.
std::vector<piece> pieces_numerotees(int nombre) {
  std::vector<piece> pieces;
  // The offsets keep the four sides distinct for up to ten pieces, so swapped sides would show:
  // piece 2 is {2, 12, 22, 32}.
  for (int k = 0; k < nombre; ++k) pieces.push_back(piece{k, 10 + k, 20 + k, 30 + k});
  return pieces;
}

}  // namespace

TEST(MatrixOfList, RangeLaListeLigneParLigneDepuisLeBasEtListOfMatrixLaRend) {
  std::vector<int> l{0, 1, 2, 3, 4, 5};
  matrice<int> t = matrix_of_list(l, 3, 2);
  EXPECT_EQ(dimX(t), 3);
  EXPECT_EQ(dimY(t), 2);
  // Column is k % 3 and row is k / 3, so element 4 lands in column 1 of row 1.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(t.at(k % 3, k / 3), k) << "element " << k;
  EXPECT_EQ(list_of_matrix(t), l);
}

TEST(MatrixOfList, UneLongueurAutreQueAxBEchoueAvantToutAutreTest) {
  struct cas {
    std::size_t longueur;
    int a;
    int b;
  };
  // The last three would pass as 0 = |l| with products computed in int.
  const cas table[] = {{5, 2, 3}, {7, 2, 3}, {0, 1, 1}, {1, -1, -2}, {0, 65536, 65536}, {0, 65536, -65536},
                       {0, INT_MIN, -1}};
  for (const cas& c : table) {
    SCOPED_TRACE(testing::Message() << c.longueur << " elements, a=" << c.a << " b=" << c.b);
    std::vector<int> l(c.longueur, 7);
    EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { matrix_of_list(l, c.a, c.b); }), dimensions_differentes);
  }
}

// -1 * 0 equals 0 and -2 * -3 equals 6, so both lengths match and the negative column count is
// caught later, when the array is allocated.
TEST(MatrixOfList, UneTailleNegativeQuiPasseLeTestEchoueDansArrayMake) {
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([] { matrix_of_list(std::vector<int>{}, -1, 0); }), array_make);
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([] { matrix_of_list(std::vector<int>(6), -2, -3); }), array_make);
}

TEST(MatrixOfList, LaListeVideDonneUneMatriceSansColonnesOuDesColonnesVides) {
  matrice<int> sans_colonnes = matrix_of_list(std::vector<int>{}, 0, 4);
  EXPECT_EQ(dimX(sans_colonnes), 0);
  // The height is read from the first column, so a matrix with no columns has no height to give
  // and dimY throws.
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { dimY(sans_colonnes); }), index_hors_bornes);
  EXPECT_TRUE(list_of_matrix(sans_colonnes).empty());

  matrice<int> colonnes_vides = matrix_of_list(std::vector<int>{}, 3, 0);
  EXPECT_EQ(dimX(colonnes_vides), 3);
  EXPECT_EQ(dimY(colonnes_vides), 0);
  EXPECT_TRUE(list_of_matrix(colonnes_vides).empty());

  // With zero columns no column is ever allocated, so the negative height goes unchecked.
  EXPECT_EQ(dimX(matrix_of_list(std::vector<int>{}, 0, -4)), 0) << "no columns whatever b is";
}

TEST(Matrice, ToutAccesHorsDesBornesEchoue) {
  matrice<Case> t(2, 2, Case{});
  // The const reference selects the reading overload of at, so reads and writes are both tested.
  const matrice<Case>& lecture = t;
  const std::pair<int, int> dehors[] = {{2, 0}, {0, 2}, {-1, 0}, {0, -1}, {2, 2}, {INT_MIN, INT_MAX}};
  for (auto [i, j] : dehors) {
    SCOPED_TRACE(testing::Message() << "(" << i << ", " << j << ")");
    EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { (void)lecture.at(i, j); }), index_hors_bornes);
    EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { t.at(i, j) = piece{1, 1, 1, 1}; }), index_hors_bornes);
  }
  EXPECT_EQ(t, matrice<Case>(2, 2, Case{})) << "a failed write changes nothing";
  // Column 0 exists here but has no rows, so the row index must be checked against the column's
  // own length.
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([] { (void)matrice<int>(3, 0, 0).at(0, 0); }), index_hors_bornes);
}

TEST(Conversions, UneInstanceBienFormeeFaitLAllerRetourEtSonPlateauEstPlein) {
  instance inst{5, 2, 3, pieces_numerotees(6)};
  plateau p = plateau_of_instance(inst);
  EXPECT_FALSE(p.issu_resolution);
  EXPECT_EQ(p.c, 5);
  EXPECT_EQ(p.n, 2);
  EXPECT_EQ(p.m, 3);
  // With m = 3, piece 4 goes to column 1 of row 1, the same layout as matrix_of_list.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(p.matrix.at(k % 3, k / 3), Case(inst.pieces[k])) << "piece " << k;
  EXPECT_EQ(instance_of_plateau(p), inst);
}

TEST(Conversions, UnNombreDePiecesAutreQueMxNEchoue) {
  // Three pieces for 2 * 2 cells: the error is the one matrix_of_list raises.
  instance inst{4, 2, 2, pieces_numerotees(3)};
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { plateau_of_instance(inst); }), dimensions_differentes);
}

// The round trip loses information: an instance cannot hold an empty cell, so it stores {0, 0, 0,
// 0}, which reads back as a filled cell and makes the boards unequal.
TEST(Conversions, UneCaseVideDevientLaPieceDeRemplissageQuiRevientPleine) {
  plateau p = plateau_of_instance(instance{3, 1, 2, pieces_numerotees(2)});
  p.matrix.at(1, 0) = Case{};
  instance inst = instance_of_plateau(p);
  EXPECT_EQ(inst.pieces, (std::vector<piece>{piece{0, 10, 20, 30}, piece{0, 0, 0, 0}}));
  plateau relu = plateau_of_instance(inst);
  EXPECT_EQ(relu.matrix.at(1, 0), Case(piece{0, 0, 0, 0}));
  EXPECT_NE(relu, p);
}

// Equality of boards includes issu_resolution, so comparing a solved board with a generated one
// needs the flags to agree as well as the cells.
TEST(Conversions, DeuxPlateauxQuiNeDifferentQueParLeDrapeauSontDifferents) {
  plateau p = plateau_of_instance(instance{3, 1, 2, pieces_numerotees(2)});
  plateau issu = p;
  issu.issu_resolution = true;
  EXPECT_NE(p, issu);
  issu.issu_resolution = false;
  EXPECT_EQ(p, issu);
}

// Two ways to unwrap a cell: kill_option throws on an empty one, while kill_option2 substitutes
// the filler and so cannot signal emptiness.
TEST(KillOption, UneCaseVideLeveErreurOptionOuDonneLaPieceDeRemplissage) {
  EXPECT_EQ(rapport_de<Erreur_option>([] { kill_option(Case{}); }), "Resolution.Erreur_option");
  EXPECT_EQ(kill_option(Case(piece{1, 2, 3, 4})), (piece{1, 2, 3, 4}));
  EXPECT_EQ(kill_option2(Case{}), piece_de_remplissage);
  EXPECT_EQ(kill_option2(Case(piece{1, 2, 3, 4})), (piece{1, 2, 3, 4}));
}

TEST(Compatibilite, ChaqueRelationNeCompareQuUnePaireDeBords) {
  piece a{1, 2, 3, 4};
  piece b{9, 4, 9, 9};
  // Horizontally, the first piece's droite (4) must equal the second's gauche (4). Swapped, 9
  // meets 2, so the order of the arguments is left then right.
  EXPECT_TRUE(compatible_h(a, b));
  EXPECT_FALSE(compatible_h(b, a));
  piece dessus{3, 7, 7, 7};
  // Vertically, the lower piece comes first: its haut (3) must equal the bas (3) of the one above.
  EXPECT_TRUE(compatible_v(a, dessus));
  EXPECT_FALSE(compatible_v(dessus, a));
}

TEST(Compatibilite, UneCaseVideS_accordeAvecToutDansLesDeuxSens) {
  Case vide;
  Case a = piece{1, 2, 3, 4};
  Case b = piece{5, 6, 7, 8};
  for (const Case& autre : {vide, a, b}) {
    EXPECT_TRUE(compatible_h_option(vide, autre));
    EXPECT_TRUE(compatible_h_option(autre, vide));
    EXPECT_TRUE(compatible_v_option(vide, autre));
    EXPECT_TRUE(compatible_v_option(autre, vide));
  }
  // Two filled cells fall back to the plain edge test: droite 4 against gauche 6 fails, whereas
  // the next piece has gauche 4 and passes.
  EXPECT_FALSE(compatible_h_option(a, b));
  EXPECT_TRUE(compatible_h_option(a, Case(piece{0, 4, 0, 0})));
  EXPECT_FALSE(compatible_v_option(a, b));
  EXPECT_TRUE(compatible_v_option(a, Case(piece{3, 0, 0, 0})));
}

TEST(InList, CherchePourEgaliteStructurelle) {
  EXPECT_FALSE(in_list(piece{1, 2, 3, 4}, std::vector<piece>{}));
  EXPECT_TRUE(in_list(piece{1, 2, 3, 4}, std::vector<piece>{piece{0, 0, 0, 0}, piece{1, 2, 3, 4}}));
  // The same four colours in another order make a different piece; the sides are compared position
  // by position.
  EXPECT_FALSE(in_list(piece{1, 2, 3, 4}, std::vector<piece>{piece{4, 3, 2, 1}}));
}

TEST(CreerPlateauVide, AppelleLeCrochetUneFoisAvecLePlateauRenduToutVide) {
  int appels = 0;
  // Starts out unlike the expected board, with the flag set, so the later equality proves that the
  // hook received the finished board.
  plateau vu{0, 0, 0, {}, true};
  plateau p = creer_plateau_vide(
      [&](const plateau& q) {
        ++appels;
        vu = q;
      },
      instance{6, 2, 3, pieces_numerotees(6)});
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(vu, p);
  // The instance supplies the colours and dimensions alone: its six pieces are not placed, and all
  // cells stay empty.
  EXPECT_EQ(p, (plateau{6, 2, 3, matrice<Case>(3, 2, Case{}), false}));
}

// Either dimension may be the negative one, m = -1 or n = -2. The matrix is allocated before the
// hook is called, so the hook never sees a board that could not be built.
TEST(CreerPlateauVide, UneTailleNegativeEchoueAvantLeCrochet) {
  int appels = 0;
  auto crochet = [&](const plateau&) { ++appels; };
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { creer_plateau_vide(crochet, instance{4, 2, -1, {}}); }),
            array_make);
  EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { creer_plateau_vide(crochet, instance{4, -2, 3, {}}); }),
            array_make);
  EXPECT_EQ(appels, 0);
}
