/*
 * Checks the rule that judges a board, in its thrown form and its value form, and the lighter
 * checks that tolerate empty cells. Boards start from plateau_resolu, where every touching pair
 * matches, and are then damaged at chosen cells, so the expected verdict is known. The full rule
 * looks for an empty cell first, then for a horizontal mismatch, then for a vertical one, with
 * column by column scans that report the first bad pair. verdict_leve turns a raised exception
 * back into a value, so that both forms can be compared. The last test repeats the comparison on
 * random boards against a plain restatement of the rule.
 */
#include "resolution/verification.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/resolution/outils_exceptions.hpp"

using namespace Resolution;

namespace {

// A full m×n board in which every touching pair matches, with colours varied enough that a
// changed edge shows.
plateau plateau_resolu(int m, int n) {
  // Both cells of a touching pair take their common edge from the same call, so they agree: the
  // right edge of (0, 0) and the left edge of (1, 0) are both bord_vertical(1, 0) = 1 + 3 = 4.
  // Results stay within 1 to 7, so the 99 used to break a pair cannot match by chance.
  auto bord_vertical = [](int x, int y) { return 1 + (3 * x + 5 * y) % 7; };    // left edge of column x
  auto bord_horizontal = [](int x, int y) { return 1 + (2 * x + 3 * y) % 5; };  // lower edge of row y
  // The row count n comes before the column count m here, while the matrix is sized m by n and
  // indexed (column, row).
  plateau p{7, n, m, matrice<Case>(m, n, Case{}), false};
  // A piece lists its edges as bottom, left, top, right. Row j + 1 lies above row j, which is why
  // the top edge is the lower edge of the next row.
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      p.matrix.at(i, j) = piece{bord_horizontal(i, j), bord_vertical(i, j), bord_horizontal(i, j + 1), bord_vertical(i + 1, j)};
  return p;
}

// Breaks the pair of (i, j) and its right neighbour, and no other pair.
void casser_h(plateau& p, int i, int j) { p.matrix.at(i, j)->droite = 99; }
// Breaks the pair of (i, j) and the cell above it, and no other pair.
void casser_v(plateau& p, int i, int j) { p.matrix.at(i, j)->haut = 99; }
// Empty a cell only after breaking its edges: casser_h and casser_v dereference the cell they
// change.
void vider(plateau& p, int i, int j) { p.matrix.at(i, j) = Case{}; }

using nature = verdict::nature;

struct cas_verdict {
  const char* description;
  plateau p;
  nature attendu;
  // The other verdicts carry no meaningful position, and {0, 0} merely fills the field for them.
  position pos;  // for a compatibility verdict
};

std::vector<cas_verdict> cas_de_verdict() {
  std::vector<cas_verdict> table;
  auto ajouter = [&](const char* description, plateau p, nature attendu, position pos = {0, 0}) {
    table.push_back({description, std::move(p), attendu, pos});
  };
  // With no column or no row there is no cell to be empty and no pair to disagree, so the board
  // counts as solved.
  ajouter("no column", plateau{4, 3, 0, matrice<Case>(0, 3, Case{}), false}, nature::solution_trouvee);
  ajouter("no row", plateau{4, 0, 3, matrice<Case>(3, 0, Case{}), false}, nature::solution_trouvee);
  ajouter("1x1 empty", plateau{4, 1, 1, matrice<Case>(1, 1, Case{}), false}, nature::mauvais_tableau);
  ajouter("1x1 with any piece", plateau{4, 1, 1, matrice<Case>(1, 1, piece{1, 2, 3, 4}), false},
          nature::solution_trouvee);
  ajouter("solved 5x3", plateau_resolu(5, 3), nature::solution_trouvee);

  // In a 5x3 board (4, 2) is the last cell of the scan. A check that mixed the search for empty
  // cells with the comparison of edges would meet the mismatch at (0, 0) first and give the wrong
  // verdict.
  plateau coin_vide = plateau_resolu(5, 3);
  casser_h(coin_vide, 0, 0);
  casser_v(coin_vide, 2, 0);
  vider(coin_vide, 4, 2);
  ajouter("only the top-right cell empty, mismatches elsewhere", coin_vide, nature::mauvais_tableau);

  // The vertical mismatch sits at the first cell and the horizontal one at the last horizontal
  // pair, so (3, 2) is reported only if the whole horizontal pass comes before the vertical one.
  plateau h_avant_v = plateau_resolu(5, 3);
  casser_v(h_avant_v, 0, 0);
  casser_h(h_avant_v, 3, 2);
  ajouter("vertical (0,0) and horizontal (3,2)", h_avant_v, nature::erreur_compatibilite_h, {3, 2});

  // This fixes the scan order inside the horizontal pass: column 0 is finished before column 1, so
  // (0, 2) wins over (1, 0). A row by row scan would report (1, 0).
  plateau colonne_d_abord = plateau_resolu(5, 3);
  casser_h(colonne_d_abord, 1, 0);
  casser_h(colonne_d_abord, 0, 2);
  ajouter("horizontal (1,0) and (0,2)", colonne_d_abord, nature::erreur_compatibilite_h, {0, 2});

  // The same order is required of the vertical pass.
  plateau verticales = plateau_resolu(4, 4);
  casser_v(verticales, 1, 0);
  casser_v(verticales, 0, 2);
  ajouter("vertical (1,0) and (0,2)", verticales, nature::erreur_compatibilite_v, {0, 2});

  // Only the inner edge counts: the right edge 4 of the first piece meets the left edge 4 of the
  // second. The outer edges all differ and are compared with nothing.
  plateau deux_sur_un{4, 1, 2, matrice<Case>(2, 1, Case{}), false};
  deux_sur_un.matrix.at(0, 0) = piece{1, 2, 3, 4};
  deux_sur_un.matrix.at(1, 0) = piece{5, 4, 6, 7};
  ajouter("2x1 whose inner edges match", deux_sur_un, nature::solution_trouvee);

  // Empty cells written out and read back are pieces of four zeros, matched like any colour.
  plateau zeros{4, 1, 2, matrice<Case>(2, 1, piece{0, 0, 0, 0}), false};
  ajouter("two zero pieces", zeros, nature::solution_trouvee);
  zeros.matrix.at(1, 0) = piece{0, 1, 0, 0};
  ajouter("a zero piece against a left edge 1", zeros, nature::erreur_compatibilite_h, {0, 0});

  // The callback does nothing, since the case needs just the board that is returned.
  ajouter("the solver's empty start", creer_plateau_vide([](const plateau&) {}, instance{4, 2, 3, {}}),
          nature::mauvais_tableau);
  return table;
}

// The verdict that f raises, read back as a value; nothing when f returns.
template <class F>
std::optional<verdict> verdict_leve(F&& f) {
  // An exception of another type is not caught here and reaches the test, which then fails.
  try {
    f();
  } catch (const Solution_trouvee&) {
    return verdict{nature::solution_trouvee, {0, 0}};
  } catch (const Mauvais_tableau&) {
    return verdict{nature::mauvais_tableau, {0, 0}};
  } catch (const Erreur_compatibilite_h& e) {
    return verdict{nature::erreur_compatibilite_h, e.pos};
  } catch (const Erreur_compatibilite_v& e) {
    return verdict{nature::erreur_compatibilite_v, e.pos};
  }
  return std::nullopt;
}

// The verdict as the rule states it, pass after pass, for boards of every shape.
verdict verdict_de_reference(const plateau& p) {
  const matrice<Case>& t = p.matrix;
  // This pass has to finish first, because the two below dereference every cell.
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.n; ++j)
      if (!t.at(i, j)) return {nature::mauvais_tableau, {0, 0}};
  // The position reported is that of the left cell of the pair, so i stops at m - 2.
  for (int i = 0; i + 1 < p.m; ++i)
    for (int j = 0; j < p.n; ++j)
      if (t.at(i, j)->droite != t.at(i + 1, j)->gauche) return {nature::erreur_compatibilite_h, {i, j}};
  // Here the position is that of the lower cell, so j stops at n - 2.
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j + 1 < p.n; ++j)
      if (t.at(i, j)->haut != t.at(i, j + 1)->bas) return {nature::erreur_compatibilite_v, {i, j}};
  return {nature::solution_trouvee, {0, 0}};
}

// Tells whether a verdict's position is worth comparing.
bool de_compatibilite(nature n) { return n == nature::erreur_compatibilite_h || n == nature::erreur_compatibilite_v; }

}  // namespace

TEST(Verification, PlateauSansCaseEstUneSolution) {
  plateau p{4, 0, 3, matrice<Case>(3, 0, Case{}), false};
  EXPECT_THROW(est_valide_plateau(p), Solution_trouvee);
}

TEST(Verification, LeVerdictLeveEtLeVerdictValeurSuiventLOrdreDesPasses) {
  for (const cas_verdict& c : cas_de_verdict()) {
    SCOPED_TRACE(c.description);
    plateau avant = c.p;
    // value() throws when the check returned without raising, so a missing verdict fails the test
    // too.
    verdict leve = verdict_leve([&] { est_valide_plateau(c.p); }).value();
    verdict valeur = verdict_plateau(c.p);
    EXPECT_EQ(leve.sorte, c.attendu);
    EXPECT_EQ(valeur.sorte, c.attendu);
    if (de_compatibilite(c.attendu)) {
      EXPECT_EQ(leve.pos, c.pos);
      EXPECT_EQ(valeur.pos, c.pos);
    }
    EXPECT_EQ(c.p, avant) << "the check changes nothing";
  }
}

// The positions (3, 2) and (0, 1) have unequal coordinates, so a report that swapped column and
// row would show.
TEST(Verification, LesVerdictsPortentLeursNomsEtLaPosition) {
  EXPECT_EQ(rapport_de<Solution_trouvee>([] { lever_verdict({nature::solution_trouvee, {0, 0}}); }),
            "Resolution.Solution_trouvee");
  EXPECT_EQ(rapport_de<Mauvais_tableau>([] { lever_verdict({nature::mauvais_tableau, {0, 0}}); }),
            "Resolution.Mauvais_tableau");
  EXPECT_EQ(rapport_de<Erreur_compatibilite_h>([] { lever_verdict({nature::erreur_compatibilite_h, {3, 2}}); }),
            "Resolution.Erreur_compatibilite_h(3, 2)");
  EXPECT_EQ(rapport_de<Erreur_compatibilite_v>([] { lever_verdict({nature::erreur_compatibilite_v, {0, 1}}); }),
            "Resolution.Erreur_compatibilite_v(0, 1)");
}

// A pair is judged only when both of its cells are filled. The boards are built by successive
// copies, each adding one defect to the one before, except the last, which restarts from un_trou.
TEST(Verification, LesTestsLegersIgnorentLesPairesAvecUneCaseVide) {
  struct cas {
    const char* description;
    plateau p;
    std::optional<verdict> desaccord;  // nothing when compatible returns
  };
  plateau aucune = plateau{4, 2, 2, matrice<Case>(2, 2, Case{}), false};
  // Filled cells on a diagonal never touch, whatever their colours.
  plateau diagonale = aucune;
  diagonale.matrix.at(0, 0) = piece{1, 1, 1, 1};
  diagonale.matrix.at(1, 1) = piece{2, 2, 2, 2};
  plateau un_trou = plateau_resolu(3, 3);
  vider(un_trou, 1, 1);
  plateau trou_et_desaccord_v = un_trou;
  // (2, 0) and (2, 1) are both filled, so this mismatch counts despite the hole at (1, 1).
  casser_v(trou_et_desaccord_v, 2, 0);
  plateau trou_et_desaccords = trou_et_desaccord_v;
  // The pair (1, 2) and (2, 2) is filled as well; with the vertical mismatch still in place, the
  // horizontal one must be reported.
  casser_h(trou_et_desaccords, 1, 2);
  plateau desaccord_contre_le_trou = un_trou;
  casser_h(desaccord_contre_le_trou, 0, 1);  // its right neighbour is the empty cell
  const cas table[] = {
      {"no filled cell", aucune, std::nullopt},
      {"filled cells never touch", diagonale, std::nullopt},
      {"one empty cell, no mismatch", un_trou, std::nullopt},
      {"a mismatch against the empty cell", desaccord_contre_le_trou, std::nullopt},
      {"an empty cell and a vertical mismatch", trou_et_desaccord_v, verdict{nature::erreur_compatibilite_v, {2, 0}}},
      {"horizontal before vertical", trou_et_desaccords, verdict{nature::erreur_compatibilite_h, {1, 2}}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.description);
    // nest_pas_faux has to return true exactly where compatible returns without raising.
    EXPECT_EQ(nest_pas_faux(c.p), !c.desaccord.has_value());
    std::optional<verdict> leve = verdict_leve([&] { compatible(c.p); });
    // The assertion stops the test before c.desaccord is dereferenced while empty.
    ASSERT_EQ(leve.has_value(), c.desaccord.has_value());
    if (leve) {
      EXPECT_EQ(leve->sorte, c.desaccord->sorte);
      EXPECT_EQ(leve->pos, c.desaccord->pos);
    }
  }
}

TEST(Verification, SurDesPlateauxAuHasardLesDeuxFormesSuiventLaRegle) {
  // The fixed seed makes a failing trial come back on the next run with the same library.
  std::mt19937 moteur(20240601);
  // The bound is included: au_plus(4) gives 0 to 4, so boards without columns or rows are drawn
  // too.
  auto au_plus = [&](int borne) { return std::uniform_int_distribution<int>(0, borne)(moteur); };
  for (int essai = 0; essai < 3000; ++essai) {
    // Few colours and rare empty cells, so that every verdict comes up.
    int m = au_plus(4), n = au_plus(4), couleurs = 1 + au_plus(2);
    plateau p = plateau_resolu(m, n);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < n; ++j) {
        // About one cell in 41 is emptied, and a quarter of the others get random edges from 0 to
        // couleurs. The rest keep their matching edges, which leaves some boards solved.
        if (au_plus(40) == 0) vider(p, i, j);
        else if (au_plus(3) == 0) p.matrix.at(i, j) = piece{au_plus(couleurs), au_plus(couleurs), au_plus(couleurs), au_plus(couleurs)};
      }
    SCOPED_TRACE(testing::Message() << "essai " << essai << " m=" << m << " n=" << n);
    verdict attendu = verdict_de_reference(p);
    verdict leve = verdict_leve([&] { est_valide_plateau(p); }).value();
    verdict valeur = verdict_plateau(p);
    ASSERT_EQ(leve.sorte, attendu.sorte);
    ASSERT_EQ(valeur.sorte, attendu.sorte);
    if (de_compatibilite(attendu.sorte)) {
      ASSERT_EQ(leve.pos, attendu.pos);
      ASSERT_EQ(valeur.pos, attendu.pos);
    }
  }
}
