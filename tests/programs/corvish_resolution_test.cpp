// corvish run as a user runs it, under Xvfb with the scripted zenity: instances opened with
// 'b', solved with 'k' and 'r', checked with 'v'; the console trace, the titles, the dialogs
// and what the window shows, while the dialogs are open and after.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "resolution/fichier_instance.hpp"
#include "tests/harness/titre_x.hpp"
#include "tests/harness/zenity_arguments.hpp"
#include "tests/interface/resolution_ic_attendu.hpp"
#include "tests/programs/pilote_corvish.hpp"

namespace {

using harness::argv_information;
using Resolution::Case;
using Resolution::instance;
using Resolution::piece;
using namespace attendu_ic;

// How the window was titled and what it showed in its first two cells at one moment.
struct vue {
  std::string titre;
  Case case_0_0;
  Case case_1_0;
  friend bool operator==(const vue&, const vue&) = default;
};

void PrintTo(const vue& v, std::ostream* flux) {
  auto ecrire = [&](const Case& cellule) {
    if (!cellule) *flux << "blank";
    if (cellule) *flux << cellule->bas << " " << cellule->gauche << " " << cellule->haut << " " << cellule->droite;
  };
  *flux << '"' << v.titre << "\", (0,0): ";
  ecrire(v.case_0_0);
  *flux << ", (1,0): ";
  ecrire(v.case_1_0);
}

class Resolution_corvish : public pilote::Corvish {
protected:
  // 'b' with a file holding the instance; the colour-scale request that follows is refused.
  void ouvrir(const instance& inst) {
    const std::filesystem::path fichier = dossier_.chemin / ("instance_" + std::to_string(ouvertures_++) + ".txt");
    Resolution::ecriture_instance(inst, fichier.string());
    taper({"b"});
    EXPECT_EQ(dialogue().at(0), "--file-selection");
    repondre(0, fichier.string() + "\n");
    refuser_echelle(inst.c);
    m_ = inst.m;
    n_ = inst.n;
    c_ = inst.c;
  }

  // How the window is titled and what it shows; a cell the window does not hold is blank.
  vue regarder() const {
    const harness::capture image = ecran();
    const bool deux_colonnes = image.largeur() >= 64 + 10 + 60;
    return {harness::titre_de(fenetre_), case_vue(image, 0, 0), deux_colonnes ? case_vue(image, 1, 0) : std::nullopt};
  }

  // The next dialog's text, the dialog closed with the status.
  std::string texte_du_dialogue(int statut) {
    const std::vector<std::string> appel = dialogue();
    repondre(statut);
    return appel.back();
  }

private:
  int ouvertures_ = 0;
};

class Resolution_cle : public Resolution_corvish, public ::testing::WithParamInterface<cle_resolution> {};

INSTANTIATE_TEST_SUITE_P(RetK, Resolution_cle, ::testing::Values(cle_r, cle_k),
                         [](const auto& essai) { return std::string(essai.param.nom); });

const std::string texte_horizontal_0_0 =
    "--text=" + debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,0) et (1,0).";

}  // namespace

TEST_P(Resolution_cle, ResoutLInstanceOuverteQuiDevientValide) {
  const cle_resolution& cle = GetParam();
  demarrer(2, 2, 2);
  ouvrir(instance_ba);
  taper({"v"});
  EXPECT_EQ(texte_du_dialogue(0), texte_horizontal_0_0);
  taper({cle.nom});
  EXPECT_EQ(dialogue(), argv_information(cle.confirmation));
  repondre(0);
  const std::vector<std::string> final = dialogue();
  EXPECT_TRUE(conforme(final.back(), "--text=" + compte_rendu(cle, 3, 1, 2))) << final.back();
  EXPECT_EQ(regarder(), (vue{titre_termine, piece_a, piece_b}));
  repondre(0);
  taper({"v"});
  EXPECT_EQ(texte_du_dialogue(0), "--text=" + texte_valide);
  const harness::resultat_programme resultat = quitter();
  EXPECT_EQ(resultat.statut, 0);
  verifier_lignes(resultat.sortie, pilote::debut_sortie + trace_ba(cle.hook) + pilote::ligne_adieu);
}

TEST_P(Resolution_cle, SansSolutionRapporteLEchecEtGardeLInstance) {
  const cle_resolution& cle = GetParam();
  const instance& inst = instance_sans_solution;
  demarrer(2, 2, 2);
  ouvrir(inst);
  taper({cle.nom});
  dialogue();
  repondre(0);
  EXPECT_EQ(dialogue(), argv_information(texte_echec));
  // Behind the dialog, what the search left: with 'r' the last board drawn (the second piece
  // alone), with 'k' the instance drawn before the search.
  const vue laissee = cle.avec_affichage ? vue{titre_echec, inst.pieces[1], std::nullopt}
                                         : vue{titre_echec, inst.pieces[0], inst.pieces[1]};
  EXPECT_EQ(regarder(), laissee);
  repondre(0);
  synchroniser();
  EXPECT_EQ(regarder(), (vue{titre_echec, inst.pieces[0], inst.pieces[1]}));
  // The instance is unchanged: saved, it is the file opened.
  taper({"s"});
  dialogue();
  repondre(0, "sauvee.txt\n");
  synchroniser();
  EXPECT_EQ(Resolution::lecture_instance((dossier_.chemin / "sauvee.txt").string()), inst);
  const harness::resultat_programme resultat = quitter();
  EXPECT_NE(resultat.sortie.find("\n\nAucune solution n'a été trouvée.\n"), std::string::npos);
}

TEST_P(Resolution_cle, ConfirmationAnnuleeNeLancePasLaResolution) {
  demarrer(2, 2, 2);
  ouvrir(instance_ba);
  taper({GetParam().nom});
  dialogue();
  repondre(1);
  attendre_titre("Quadravel");
  // The next dialog is the check's: no solve ran, and the instance is still the one opened.
  taper({"v"});
  EXPECT_EQ(texte_du_dialogue(0), texte_horizontal_0_0);
  EXPECT_EQ(quitter().sortie, pilote::debut_sortie + pilote::ligne_adieu);
}

TEST_P(Resolution_cle, InstanceUnParUnDuRunEstResolue) {
  const cle_resolution& cle = GetParam();
  demarrer(1, 1, 4);
  const Case avant = case_vue(ecran(), 0, 0);
  taper({cle.nom});
  dialogue();
  repondre(0);
  const std::string final = dialogue().back();
  EXPECT_TRUE(conforme(final, "--text=" + compte_rendu(cle, 4, 1, 1))) << final;
  EXPECT_TRUE(en_millisecondes(temps_affiche(final))) << final;
  EXPECT_EQ(regarder(), (vue{titre_termine, avant, std::nullopt}));
  repondre(0);
  EXPECT_EQ(quitter().statut, 0);
}

TEST_F(Resolution_corvish, InstanceTropGrandeNeFaitRienDuTout) {
  demarrer(2, 2, 2);
  const piece un = piece_de(1, 1, 1, 1);
  ouvrir(instance{1, 1, 17, std::vector<piece>(17, un)});
  // Opening it resized the window but could not draw it: the title is still the start's.
  synchroniser();
  const vue avant{pilote::Corvish::titre_parametres(2, 2, 2), std::nullopt, std::nullopt};
  EXPECT_EQ(regarder(), avant);
  // Keys are handled in order: once 'v' shows its dialog, 'k' and 'r' have been handled.
  taper({"k", "r", "v"});
  EXPECT_EQ(dialogue(), argv_information(texte_valide));
  EXPECT_EQ(regarder(), avant);
  repondre(0);
  EXPECT_EQ(quitter().sortie.find(std::string(94, '#')), std::string::npos) << "a solve was started";
}

TEST_F(Resolution_corvish, VerifieDonneChaqueVerdictAvecSesCases) {
  const piece un = piece_de(1, 1, 1, 1);
  struct cas {
    const char* nom;
    instance inst;
    std::string texte;
  };
  const std::vector<cas> cas_a_tester{
      {"valid", instance{2, 2, 2, {un, un, un, un}}, texte_valide},
      {"vertical", instance{2, 2, 2, {piece_de(1, 1, 2, 1), un, un, un}},
       debut_non_valide + "il y a une incompatibilité verticale, entre la case (0,0) et (0,1)."},
      {"horizontal in the upper row", instance{2, 2, 2, {un, un, un, piece_de(1, 2, 1, 1)}},
       debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,1) et (1,1)."},
  };
  demarrer(2, 2, 2);
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    ouvrir(c.inst);
    taper({"v"});
    EXPECT_EQ(dialogue(), argv_information(c.texte));
    // The check draws nothing and sets no title.
    EXPECT_EQ(regarder(), (vue{pilote::Corvish::titre_parametres(2, 2, 2), c.inst.pieces[0], c.inst.pieces[1]}));
    repondre(0);
  }
  EXPECT_EQ(quitter().statut, 0);
}

// While 'r' runs a long search, the title read from outside shows the elapsed time: the title
// each hook call ends with, not the in-progress title it sets on the way.
TEST_F(Resolution_corvish, PendantRLeTitreMontreLeTempsEcoule) {
  demarrer(2, 2, 2);
  ouvrir(instance_longue_sans_solution);
  taper({"r"});
  EXPECT_EQ(dialogue(), argv_information(cle_r.confirmation));
  const harness::lecteur_de_titre lecteur(fenetre_);
  const int appels_avant = zenity_.nombre_appels();
  repondre(0);
  std::vector<std::string> titres;
  while (zenity_.nombre_appels() == appels_avant) {
    titres.push_back(lecteur.titre());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(dialogue(), argv_information(texte_echec));
  repondre(0);
  EXPECT_EQ(quitter().statut, 0);

  // The last samples may follow the search, under the failure title.
  std::erase(titres, titre_echec);
  const auto avec_temps = std::count_if(titres.begin(), titres.end(), [](const std::string& titre) {
    return titre.starts_with("Quadravel : resolution en cours depuis ");
  });
  std::map<std::string, int> autres;
  for (const std::string& titre : titres)
    if (!titre.starts_with("Quadravel : resolution en cours depuis ")) ++autres[titre];
  std::string resume;
  for (const auto& [titre, fois] : autres) resume += "\n  " + std::to_string(fois) + " x \"" + titre + "\"";
  ASSERT_GE(titres.size(), 20u) << "the search was too short to be watched";
  EXPECT_GT(4 * avec_temps, 3 * static_cast<long>(titres.size()))
      << avec_temps << " of " << titres.size() << " samples show the elapsed time; the others:" << resume;
}
