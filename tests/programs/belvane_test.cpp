// belvane end to end: the built program, its dialogs answered by the scripted zenity (and
// once by a user's keys on the real one), its files, console and exit status; every instance
// it writes has a solution.
#include <optional>

#include "resolution/verification.hpp"
#include "tests/programs/generation_commune.hpp"

namespace generation {
namespace {

const programme belvane{"belvane",
                        "Lancement de l'interface utilisateur de génération d'une instance ayant une solution ...",
                        "Génération d'une instance ayant une solution : lancement !",
                        "Interface utilisateur de génération d'une instance ayant une solution du Quadravel : "
                        "terminée."};

INSTANTIATE_TEST_SUITE_P(Belvane, Generation, ::testing::Values(belvane));
INSTANTIATE_TEST_SUITE_P(Belvane, GenerationReelle, generation_reelle(belvane), nom_de_locale);

// Places the unused pieces cell after cell in board order, each matching its left and lower
// neighbours; the board when every cell is filled.
bool placer(Resolution::plateau& p, std::vector<bool>& utilisees, const std::vector<Resolution::piece>& pieces,
            int cellule) {
  if (cellule == p.m * p.n) return true;
  const int i = cellule % p.m;
  const int j = cellule / p.m;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (utilisees[k]) continue;
    const Resolution::piece& candidate = pieces[k];
    if (i > 0 && p.matrix.at(i - 1, j)->droite != candidate.gauche) continue;
    if (j > 0 && p.matrix.at(i, j - 1)->haut != candidate.bas) continue;
    utilisees[k] = true;
    p.matrix.at(i, j) = candidate;
    if (placer(p, utilisees, pieces, cellule + 1)) return true;
    p.matrix.at(i, j).reset();
    utilisees[k] = false;
  }
  return false;
}

// A board made of exactly the instance's pieces, if there is one.
std::optional<Resolution::plateau> solution_de(const Resolution::instance& inst) {
  Resolution::plateau p{inst.c, inst.n, inst.m, Resolution::matrice<Resolution::Case>(inst.m, inst.n, {}), false};
  std::vector<bool> utilisees(inst.pieces.size(), false);
  if (!placer(p, utilisees, inst.pieces, 0)) return std::nullopt;
  return p;
}

class SolutionBelvane : public Generation {};
INSTANTIATE_TEST_SUITE_P(Belvane, SolutionBelvane, ::testing::Values(belvane));

TEST_P(SolutionBelvane, LesPiecesFormentUnPlateauValide) {
  const std::pair<int, int> formes[] = {{2, 4}, {4, 4}, {3, 5}};
  for (const auto& [n, m] : formes) {
    const std::string nom = "soluble " + std::to_string(n) + "x" + std::to_string(m);
    harness::zenity_scripte propre;
    repondre_jusquau_nom(propre, 3, n, m, nom);
    ASSERT_EQ(lancer().statut, 0);
    verifier_instance(fichier(nom), m, n, 3);
    const Resolution::instance inst = Resolution::lecture_instance((dossier.chemin / nom).string());
    EXPECT_EQ(inst.c, 3);
    EXPECT_EQ(inst.n, n);
    EXPECT_EQ(inst.m, m);
    const auto plateau = solution_de(inst);
    ASSERT_TRUE(plateau.has_value()) << fichier(nom);
    EXPECT_EQ(Resolution::verdict_plateau(*plateau).sorte, Resolution::verdict::nature::solution_trouvee);
  }
}

TEST_P(SolutionBelvane, UneSeuleCase) {
  repondre_jusquau_nom(16, 1, 1, "une case");
  ASSERT_EQ(lancer().statut, 0);
  verifier_instance(fichier("une case"), 1, 1, 16);
}

}  // namespace
}  // namespace generation
