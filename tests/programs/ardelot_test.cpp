// ardelot end to end: the built program, its dialogs answered by the scripted zenity (and
// once by a user's keys on the real one), its files, console and exit status.
#include "tests/programs/generation_commune.hpp"

namespace generation {
namespace {

const programme ardelot{"ardelot", "Lancement de l'interface utilisateur de génération d'une instance ...",
                        "Génération d'une instance : lancement !",
                        "Interface utilisateur de génération d'une instance du Quadravel : terminée."};

INSTANTIATE_TEST_SUITE_P(Ardelot, Generation, ::testing::Values(ardelot));
INSTANTIATE_TEST_SUITE_P(Ardelot, GenerationReelle, generation_reelle(ardelot), nom_de_locale);

class TirageArdelot : public Generation {};
INSTANTIATE_TEST_SUITE_P(Ardelot, TirageArdelot, ::testing::Values(ardelot));

TEST_P(TirageArdelot, DifferentAChaqueLancement) {
  // 16 columns, 16 rows, 16 colours: two equal instances would mean an unseeded generator.
  repondre_jusquau_nom(16, 16, 16, "premier");
  repondre_jusquau_nom(16, 16, 16, "second");
  ASSERT_EQ(lancer().statut, 0);
  ASSERT_EQ(lancer().statut, 0);
  verifier_instance(fichier("premier"), 16, 16, 16);
  EXPECT_NE(fichier("premier"), fichier("second"));
}

}  // namespace
}  // namespace generation
