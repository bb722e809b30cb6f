// The interactive run's state and start callback, run in a child process under Xvfb with
// the scripted zenity: what the start does before a step fails.
#include "interface/interactif.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <utility>
#include <vector>

#include "interface/couleurs.hpp"
#include "interface/dessin.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "tests/harness/pilotage.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

namespace fenetre = platform::fenetre;

TEST(EtatInitial, FourColoursTwoRowsTwoColumnsAndARandomInstanceOfThatShapeWithItsBoard) {
  const Interface::etat_ic etat = Interface::etat_initial();
  EXPECT_EQ(etat.c, 4);
  EXPECT_EQ(etat.n, 2);
  EXPECT_EQ(etat.m, 2);
  EXPECT_EQ(etat.instance_courante.c, 4);
  EXPECT_EQ(etat.instance_courante.n, 2);
  EXPECT_EQ(etat.instance_courante.m, 2);
  ASSERT_EQ(etat.instance_courante.pieces.size(), 4u);
  for (const Resolution::piece& p : etat.instance_courante.pieces)
    for (int couleur : {p.bas, p.gauche, p.haut, p.droite}) EXPECT_TRUE(couleur >= 1 && couleur <= 4);
  EXPECT_EQ(etat.plateau_courant, Resolution::plateau_of_instance(etat.instance_courante));
  EXPECT_FALSE(fenetre::est_ouverte());
}

class InitIc : public harness::pilotage<harness::resultat_enfant> {
protected:
  // Runs init_ic in a child; the child writes the state and the window it left, or what failed.
  void lancer() {
    resultat_ = std::async(std::launch::async, [this] {
      return harness::executer_dans_enfant(dossier_.chemin, "", [] {
        Interface::initialiser_echelle_globale();
        Interface::etat_ic etat = Interface::etat_initial();
        try {
          Interface::init_ic(etat);
        } catch (const platform::Exception& erreur) {
          platform::console::ecrire(std::string("|") + erreur.what());
        }
        platform::console::ecrire("|" + Interface::texte_parametres(etat.m, etat.n, etat.c) + "|" +
                                  std::to_string(fenetre::largeur()) + "x" + std::to_string(fenetre::hauteur()) +
                                  "|" + fenetre::titre() + "|" + std::to_string(Interface::echelle_globale.size()));
      });
    });
  }

  // The start dialog, then the three sliders answered, then the colour scale refused.
  void repondre_depart(int m, int n, int c) {
    const std::vector<std::pair<int, std::string>> reponses{
        {0, ""}, {0, std::to_string(m) + "\n"}, {0, std::to_string(n) + "\n"}, {0, std::to_string(c) + "\n"}, {1, ""}};
    for (const auto& [statut, sortie] : reponses) {
      dialogue();
      repondre(statut, sortie);
    }
  }
};

struct depart {
  int m;
  int n;
  int c;
  std::string sortie;  // what the start wrote, then the state, window, title and scale length it left
};

class InitIcReponses : public InitIc, public ::testing::WithParamInterface<depart> {};

TEST_P(InitIcReponses, LeavesTheAnswersTheirWindowAndTitleOrFailsToDrawOnceTheWindowIsResized) {
  const depart d = GetParam();
  lancer();
  repondre_depart(d.m, d.n, d.c);
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie, d.sortie);
}

INSTANTIATE_TEST_SUITE_P(
    Reponses, InitIcReponses,
    ::testing::Values(depart{5, 3, 7, "\nINIT OK !|m=5, n=3, c=7|340x212|Quadravel : m=5, n=3, c=7|8"},
                      depart{3, 12, 4, "|Interface.Erreur_trop_grand_v|m=3, n=12, c=4|212x788|Quadravel|5"}));

}  // namespace
