// corvish run as a user runs it, under Xvfb with the scripted zenity: instances opened with
// 'b', solved with 'k' and 'r', checked with 'v'; the console trace, the titles, the dialogs
// and what the window shows, while the dialogs are open and after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "interface/couleurs.hpp"
#include "resolution/fichier_instance.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/programme_lance.hpp"
#include "tests/harness/xvfb.hpp"
#include "tests/harness/zenity_scripte.hpp"
#include "tests/interface/resolution_ic_attendu.hpp"

namespace {

using Resolution::instance;
using Resolution::piece;
using namespace attendu_ic;

// A cancelled colour-scale request gives this scale: every piece here is drawn with it.
teintes teintes_de(const piece& p, int c) { return teintes_piece(p, Interface::echelle_intelligente(c)); }

// How the window was titled and what it showed in its first two cells at one moment.
struct vue {
  std::string titre;
  teintes case_0_0{};
  teintes case_1_0{};
  friend bool operator==(const vue&, const vue&) = default;
};

void PrintTo(const vue& v, std::ostream* flux) {
  auto ecrire = [&](const teintes& t) {
    for (std::uint32_t couleur : t) *flux << std::hex << couleur << std::dec << ' ';
  };
  *flux << '"' << v.titre << "\" (0,0): ";
  ecrire(v.case_0_0);
  *flux << "(1,0): ";
  ecrire(v.case_1_0);
}

// A dialog as it was shown: its arguments, and the window behind it.
struct dialogue {
  arguments appel;
  vue fenetre;
  // The --text argument, the last one of every information dialog.
  std::string texte() const { return appel.empty() ? "" : appel.back(); }
};

class Corvish : public harness::test_sous_xvfb {
protected:
  void SetUp() override {
    harness::test_sous_xvfb::SetUp();
    // A dialog left unanswered by a failing test ends soon, so that the program can end.
    if (const char* delai = std::getenv("ZENITY_SCRIPTE_DELAI")) ancien_delai_ = delai;
    ::setenv("ZENITY_SCRIPTE_DELAI", "20", 1);
  }

  void TearDown() override {
    // Without its display the program ends at once, whatever it was waiting for.
    if (programme_.joinable()) {
      serveur().arreter();
      programme_.join();
    }
    if (ancien_delai_)
      ::setenv("ZENITY_SCRIPTE_DELAI", ancien_delai_->c_str(), 1);
    else
      ::unsetenv("ZENITY_SCRIPTE_DELAI");
    harness::test_sous_xvfb::TearDown();
  }

  // Starts corvish and answers its start: m columns, n rows and c colours, the colour-scale
  // request cancelled; waits for the window titled with the run's numbers.
  void lancer(int m, int n, int c) {
    programme_ = std::thread(
        [this] { resultat_ = harness::lancer_programme(harness::programme_construit("corvish"), dossier_.chemin); });
    repondre(0);
    for (int valeur : {m, n, c}) repondre(0, std::to_string(valeur) + "\n");
    repondre(1);
    const std::string titre =
        "Quadravel : m=" + std::to_string(m) + ", n=" + std::to_string(n) + ", c=" + std::to_string(c);
    ASSERT_TRUE(harness::attendre_que([&] { return harness::fenetres_de_titre(titre).size() == 1; }));
    fenetre_ = harness::fenetre_de_titre(titre);
  }

  // Waits for the next dialog, notes it and the window behind it, then closes it with the
  // status after the answer is written.
  dialogue repondre(int statut, const std::string& sortie = "") {
    dialogue vu{zenity_.attendre_appel(++appels_), {}};
    if (!fenetre_.empty()) vu.fenetre = regarder();
    zenity_.repondre(statut, sortie);
    return vu;
  }

  // Key 'b' with a file holding the instance; the colour-scale request that follows is cancelled.
  void ouvrir(const instance& inst) {
    const std::filesystem::path fichier = dossier_.chemin / ("instance_" + std::to_string(appels_) + ".txt");
    Resolution::ecriture_instance(inst, fichier.string());
    taper("b");
    repondre(0, fichier.string() + "\n");
    repondre(1);
  }

  void taper(const std::string& touche) { harness::taper(fenetre_, {touche}); }

  vue regarder() const {
    const harness::capture image = harness::capturer(fenetre_);
    return {harness::titre_de(fenetre_), teintes_case(image, 0, 0), teintes_case(image, 1, 0)};
  }

  // Waits until the window shows what is expected; gives what it showed last.
  vue attendre_vue(const vue& attendue) const {
    vue derniere;
    harness::attendre_que([&] { return (derniere = regarder()) == attendue; });
    return derniere;
  }

  // Escape, the farewell dialog confirmed, and the program's end.
  harness::resultat_programme quitter() {
    taper("Escape");
    fenetre_.clear();  // closed before the farewell dialog
    repondre(0);
    programme_.join();
    return resultat_;
  }

  // The dialogs shown so far.
  int dialogues_montres() const { return zenity_.nombre_appels(); }

  const std::filesystem::path& dossier() const { return dossier_.chemin; }

private:
  harness::dossier_temporaire dossier_;
  harness::zenity_scripte zenity_;
  std::thread programme_;
  harness::resultat_programme resultat_{};
  int appels_ = 0;
  std::string fenetre_;
  std::optional<std::string> ancien_delai_;
};

// What the program wrote from the solver's first line up to the farewell line.
std::string trace_de(const std::string& sortie) {
  const std::size_t debut = sortie.find(std::string(94, '#'));
  const std::size_t fin = sortie.rfind("\nJ'espere que ca vous a fait rire :D !");
  if (debut == std::string::npos || fin == std::string::npos || fin < debut) return "";
  return sortie.substr(debut, fin - debut);
}

class CorvishCle : public Corvish, public ::testing::WithParamInterface<cle_resolution> {};

INSTANTIATE_TEST_SUITE_P(RetK, CorvishCle, ::testing::Values(cle_r, cle_k),
                         [](const auto& essai) { return std::string(essai.param.nom); });

const std::string texte_horizontal_0_0 =
    "--text=" + debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,0) et (1,0).";

}  // namespace

TEST_P(CorvishCle, ResoutLInstanceOuverteQuiDevientValide) {
  const cle_resolution& cle = GetParam();
  lancer(2, 2, 2);
  ouvrir(instance_ba);
  taper("v");
  EXPECT_EQ(repondre(0).texte(), texte_horizontal_0_0);
  taper(cle.nom);
  EXPECT_EQ(repondre(0).appel, information(cle.confirmation));
  const dialogue final = repondre(0);
  EXPECT_TRUE(conforme(final.texte(), "--text=" + compte_rendu(cle, 3, 1, 2))) << final.texte();
  EXPECT_EQ(final.fenetre, (vue{titre_termine, teintes_de(piece_a, 3), teintes_de(piece_b, 3)}));
  taper("v");
  EXPECT_EQ(repondre(0).texte(), "--text=" + texte_valide);
  const harness::resultat_programme resultat = quitter();
  EXPECT_EQ(resultat.statut, 0);
  verifier_lignes(trace_de(resultat.sortie), trace_ba(cle.hook));
}

TEST_P(CorvishCle, SansSolutionRapporteLEchecEtGardeLInstance) {
  const cle_resolution& cle = GetParam();
  const instance& inst = instance_sans_solution;
  lancer(2, 2, 2);
  ouvrir(inst);
  taper(cle.nom);
  repondre(0);
  const dialogue echec = repondre(0);
  EXPECT_EQ(echec.appel, information(texte_echec));
  // Behind the dialog, what the search left: with 'r' the last board drawn (the second piece
  // alone), with 'k' the instance drawn before the search.
  const vue laissee = cle.avec_affichage ? vue{titre_echec, teintes_de(inst.pieces[1], 3), case_blanche}
                                         : vue{titre_echec, teintes_de(inst.pieces[0], 3), teintes_de(inst.pieces[1], 3)};
  EXPECT_EQ(echec.fenetre, laissee);
  const vue redessinee{titre_echec, teintes_de(inst.pieces[0], 3), teintes_de(inst.pieces[1], 3)};
  EXPECT_EQ(attendre_vue(redessinee), redessinee);
  // The instance is unchanged: saved, it is the file opened.
  taper("s");
  repondre(0, "sauvee.txt\n");
  harness::attendre_que([&] { return std::filesystem::exists(dossier() / "sauvee.txt"); });
  const harness::resultat_programme resultat = quitter();
  EXPECT_EQ(harness::lire_fichier(dossier() / "sauvee.txt"), "2 1 3\n2 1 1 1\n3 1 3 1\n");
  EXPECT_TRUE(resultat.sortie.find("\n\nAucune solution n'a été trouvée.\n") != std::string::npos);
}

TEST_P(CorvishCle, ConfirmationAnnuleeNeLancePasLaResolution) {
  lancer(2, 2, 2);
  ouvrir(instance_ba);
  taper(GetParam().nom);
  repondre(1);
  // The next dialog is the check's: no solve ran, and the instance is the one opened.
  taper("v");
  EXPECT_EQ(repondre(0).texte(), texte_horizontal_0_0);
  const harness::resultat_programme resultat = quitter();
  EXPECT_EQ(resultat.sortie.find(std::string(94, '#')), std::string::npos);
}

TEST_P(CorvishCle, InstanceUnParUnDuRunEstResolue) {
  const cle_resolution& cle = GetParam();
  lancer(1, 1, 4);
  taper(cle.nom);
  repondre(0);
  const dialogue final = repondre(0);
  EXPECT_TRUE(conforme(final.texte(), "--text=" + compte_rendu(cle, 4, 1, 1))) << final.texte();
  EXPECT_TRUE(std::regex_search(final.texte(), std::regex("'red'>[0-9]+ms<"))) << final.texte();
  EXPECT_EQ(final.fenetre.titre, titre_termine);
  EXPECT_EQ(quitter().statut, 0);
}

TEST_F(Corvish, InstanceTropGrandeNeFaitRienDuTout) {
  lancer(2, 2, 2);
  const piece un = piece_de(1, 1, 1, 1);
  ouvrir(instance{1, 1, 17, std::vector<piece>(17, un)});
  // Opening it resized the window but could not draw it: the title is still the start's.
  const vue avant{"Quadravel : m=2, n=2, c=2", case_blanche, case_blanche};
  EXPECT_EQ(attendre_vue(avant), avant);
  const int dialogues_avant = dialogues_montres();
  taper("k");
  taper("r");
  // Keys are handled in order: once 'v' shows its dialog, 'k' and 'r' have been handled.
  taper("v");
  EXPECT_EQ(repondre(0).texte(), "--text=" + texte_valide);
  EXPECT_EQ(dialogues_montres(), dialogues_avant + 1);
  EXPECT_EQ(regarder(), avant);
  const harness::resultat_programme resultat = quitter();
  EXPECT_EQ(resultat.sortie.find(std::string(94, '#')), std::string::npos);
}

TEST_F(Corvish, VerifieDonneChaqueVerdictAvecSesCases) {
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
  lancer(2, 2, 2);
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    ouvrir(c.inst);
    taper("v");
    const dialogue verdict = repondre(0);
    EXPECT_EQ(verdict.appel, information(c.texte));
    // The check draws nothing and sets no title.
    EXPECT_EQ(verdict.fenetre.titre, "Quadravel : m=2, n=2, c=2");
  }
  EXPECT_EQ(quitter().statut, 0);
}
