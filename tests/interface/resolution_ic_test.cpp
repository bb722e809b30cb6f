// The solve and check keys driven directly, in a real window under Xvfb, with the scripted
// zenity answering the dialogs: titles, console trace, dialog texts, what the window shows
// and what becomes of the run's instance and board.
#include "interface/resolution_ic.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "interface/commandes.hpp"
#include "interface/couleurs.hpp"
#include "interface/dessin.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "resolution/solveur.hpp"
#include "resolution/verification.hpp"
#include "temps/chrono.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/sortie_standard.hpp"
#include "tests/harness/xvfb.hpp"
#include "tests/harness/zenity_arguments.hpp"
#include "tests/harness/zenity_scripte.hpp"
#include "tests/interface/dessin_fixture.hpp"
#include "tests/interface/resolution_ic_attendu.hpp"

// Every allocation of the test program is counted, so that a hot path's can be. Out of line,
// so that the compiler does not pair a new expression with the free it would see.
namespace {
long long allocations = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t taille) {
  ++allocations;
  if (void* bloc = std::malloc(taille == 0 ? 1 : taille)) return bloc;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* bloc) noexcept { std::free(bloc); }
[[gnu::noinline]] void operator delete(void* bloc, std::size_t) noexcept { std::free(bloc); }

namespace {

namespace fenetre = platform::fenetre;
using Resolution::instance;
using Resolution::piece;
using Resolution::plateau;
using namespace attendu_ic;

using harness::argv_information;
using harness::sortie_de;

// The four triangle colours of a drawn cell: bottom, left, top, right.
using teintes = std::array<std::uint32_t, 4>;
constexpr teintes case_blanche{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

// What the window shows in cell (i, j) of a drawn board, sampled clear of the numbers and lines.
teintes teintes_case(const harness::capture& image, int i, int j) {
  const int x = Interface::pas_plateau * i + Interface::marge_plateau;
  const int y = Interface::pas_plateau * j + Interface::marge_plateau;
  return {image.couleur(x + 45, y + 4), image.couleur(x + 4, y + 45), image.couleur(x + 45, y + 56),
          image.couleur(x + 56, y + 15)};
}

// The colours of the piece's four edges through the test's scale.
teintes teintes_piece(const piece& p) {
  using essais_dessin::teinte;
  return {teinte(p.bas), teinte(p.gauche), teinte(p.haut), teinte(p.droite)};
}

// What the window showed and how it was titled while a dialog was open.
struct vue {
  std::string titre;
  teintes case_0_0{};
  teintes case_1_0{};
};

// The drawing tests' window and scale, with the scripted zenity answering the dialogs.
class ResolutionIc : public essais_dessin::Dessin {
protected:
  void SetUp() override {
    essais_dessin::Dessin::SetUp();
    Interface::init_fenetre(300, 200);
    fenetre::synchroniser();
    id_ = harness::fenetre_de_titre("Quadravel");
    Temps::stopper_chrono();
  }
  void TearDown() override {
    if (observateur_.joinable()) observateur_.join();
    essais_dessin::Dessin::TearDown();
  }

  harness::capture ecran() {
    fenetre::synchroniser();
    return harness::capturer(id_);
  }

  // While dialog `numero` is open, notes the window's title and cells (0, 0) and (1, 0), then
  // closes the dialog with `statut`. The answers before it must be queued already.
  void observer_pendant_appel(int numero, int statut) {
    observateur_ = std::thread([this, numero, statut] {
      zenity.attendre_appel(numero);
      vue_.titre = harness::titre_de(id_);
      const harness::capture image = harness::capturer(id_);
      vue_.case_0_0 = teintes_case(image, 0, 0);
      vue_.case_1_0 = teintes_case(image, 1, 0);
      zenity.repondre(statut);
    });
  }

  void attendre_observation() { observateur_.join(); }

  harness::dans_dossier_temporaire dossier;
  harness::zenity_scripte zenity;
  std::string id_;
  vue vue_;

private:
  std::thread observateur_;
};

bool chronometre_arrete() {
  try {
    Temps::temps_chrono();
    return false;
  } catch (const Temps::Chronometre_non_actif&) {
    return true;
  }
}

}  // namespace

// ---- the display hooks ----------------------------------------------------------------------

TEST_F(ResolutionIc, PrintPDessineLePlateauPuisTitreEnCoursEtLigneDeConsole) {
  const plateau p = Resolution::plateau_of_instance(instance_ba);
  const std::string sortie = sortie_de([&] { Interface::printP(p); });
  EXPECT_EQ(sortie, "\nLe plateau courant a été affiché.");
  EXPECT_EQ(fenetre::titre(), titre_en_cours);
  const harness::capture image = ecran();
  EXPECT_EQ(teintes_case(image, 0, 0), teintes_piece(piece_b));
  EXPECT_EQ(teintes_case(image, 1, 0), teintes_piece(piece_a));
}

TEST_F(ResolutionIc, PrintPChronoAjouteLeTempsAuTitreEtALaConsole) {
  Temps::lancer_chrono();
  const plateau p = Resolution::plateau_of_instance(instance_ba);
  const std::string sortie = sortie_de([&] { Interface::printP_chrono(p); });
  EXPECT_TRUE(conforme(sortie, hook_avec_affichage)) << sortie;
  EXPECT_TRUE(conforme(fenetre::titre(), "Quadravel : resolution en cours depuis " + marque_temps)) << fenetre::titre();
  EXPECT_EQ(teintes_case(ecran(), 1, 0), teintes_piece(piece_a));
  // What the X server shows, not only what was recorded.
  EXPECT_TRUE(harness::attendre_que([&] { return conforme(harness::titre_de(id_), fenetre::titre()); }));
}

TEST_F(ResolutionIc, PrintPChronoNoNeDessineRienEtNeRegardePasLePlateau) {
  Temps::lancer_chrono();
  // A board that could not even be drawn: the hook must not look at it.
  const plateau trop_grand{4, 20, 30, Resolution::matrice<Resolution::Case>(30, 20, Resolution::Case{}), false};
  const std::string sortie = sortie_de([&] { Interface::printP_chrono_no(trop_grand); });
  EXPECT_TRUE(conforme(sortie, hook_sans_affichage)) << sortie;
  EXPECT_TRUE(conforme(fenetre::titre(), "Quadravel : resolution en cours depuis " + marque_temps));
  EXPECT_EQ(teintes_case(ecran(), 0, 0), case_blanche);
}

// Per call, the hooks allocate nothing beyond the two time texts they read.
TEST_F(ResolutionIc, LesHooksNAllouentRienDePlusQueLeTexteDuTemps) {
  Temps::lancer_chrono();
  const plateau p = Resolution::plateau_of_instance(instance_ba);
  const plateau q = Resolution::plateau_of_instance(instance_ab);
  constexpr int appels = 200;
  auto allocations_de = [](const std::function<void()>& action) {
    action();  // buffers grown once, as at a solve's first node
    const long long avant = allocations;
    for (int k = 0; k < appels; ++k) action();
    return allocations - avant;
  };
  sortie_de([&] {
    const long long textes = allocations_de([] {
      Temps::temps_chrono();
      Temps::temps_chrono();
    });
    // A frame refresh of the window inside the loop may allocate within Xlib; an allocation
    // per call would count once per call.
    EXPECT_LT(allocations_de([&] { Interface::printP_chrono_no(p); }), textes + appels / 2);
    EXPECT_LT(allocations_de([&] { Interface::printP_chrono(p); }), textes + appels / 2);
    // Boards that differ from the one drawn before, as in a search.
    bool pair = false;
    EXPECT_LT(allocations_de([&] { Interface::printP_chrono((pair = !pair) ? p : q); }), textes + appels / 2);
  });
}

// During a solve with display, at sampled hook calls and after the solve, the window shows
// what a whole drawing of the board handed last to the hook shows.
TEST_F(ResolutionIc, PendantEtApresLaResolutionLaFenetreMontreLePlateauCommeUnDessinEntier) {
  struct cas {
    const char* nom;
    instance inst;
    long long periode;  // every how many hook calls the window is looked at
  };
  // Solved after some ninety hook calls, the search going back several times.
  const instance a_rebours{2, 2, 3, {piece_de(1, 1, 2, 2), piece_de(2, 2, 1, 1), piece_de(1, 1, 2, 2),
                                     piece_de(1, 1, 1, 2), piece_de(2, 2, 2, 1), piece_de(1, 1, 1, 2)}};
  Temps::lancer_chrono();
  Interface::actualise_taille(30, 3, 3);
  for (const cas& c : {cas{"no solution", instance_longue_sans_solution, 9973}, cas{"solved", a_rebours, 11}}) {
    SCOPED_TRACE(c.nom);
    plateau dernier;
    long long appels = 0;
    std::vector<std::string> ecarts;
    const auto comparer = [&](const plateau& p) {
      const harness::capture vue = ecran();
      fenetre::effacer();
      Interface::afficher_plateau(p);
      const std::string ecart = harness::ecart(vue, ecran());
      if (!ecart.empty()) ecarts.push_back("after call " + std::to_string(appels) + ": " + ecart);
    };
    sortie_de([&] {
      try {
        Resolution::resoud_naivement(c.inst, [&](const plateau& p) {
          Interface::printP_chrono(p);
          dernier = p;
          if (++appels % c.periode == 0) comparer(p);
        });
      } catch (const Resolution::Aucune_solution&) {
      }
    });
    comparer(dernier);
    EXPECT_GT(appels, 3 * c.periode);
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " differences, the first " << ecarts.front();
  }
}

TEST_F(ResolutionIc, LesFonctionsDeResolutionRendentLaSolution) {
  Temps::lancer_chrono();
  const plateau attendu = [] {
    plateau p = Resolution::plateau_of_instance(instance_ab);
    p.issu_resolution = true;
    return p;
  }();
  for (auto resoud : {Interface::resoud_printP, Interface::resoud_printP_chrono, Interface::resoud_printP_chrono_no}) {
    plateau solution;
    sortie_de([&] { solution = resoud(instance_ba); });
    EXPECT_EQ(solution, attendu);
  }
}

// ---- keys 'r' and 'k' -------------------------------------------------------------------------

class ResolutionCle : public ResolutionIc, public ::testing::WithParamInterface<cle_resolution> {
protected:
  // The run's variables: the instance, and a board that the solve must replace or leave alone.
  void partir_de(const instance& inst) {
    courante = inst;
    plateau_courant = plateau_avant;
  }

  // The key on the run's variables with the run's numbers; what it wrote to standard output.
  std::string resoudre(int c = 3, int n = 1, int m = 2) {
    return sortie_de([&] { Interface::resoud_ic(GetParam().avec_affichage, courante, plateau_courant, c, n, m); });
  }

  const plateau plateau_avant = Resolution::plateau_of_instance(instance_ab);
  instance courante;
  plateau plateau_courant;
};

INSTANTIATE_TEST_SUITE_P(RetK, ResolutionCle, ::testing::Values(cle_r, cle_k),
                         [](const auto& essai) { return std::string(essai.param.nom); });

TEST_P(ResolutionCle, ResoutTraceRemplaceInstanceEtPlateauEtRendCompteAvecLesNombresDuRun) {
  const cle_resolution& cle = GetParam();
  partir_de(instance_ba);
  zenity.repondre(0);
  zenity.repondre(0);
  // The run's numbers differ from the instance's: the report gives the run's.
  const std::string sortie = resoudre(5, 3, 4);

  verifier_lignes(sortie, trace_ba(cle.hook));
  ASSERT_EQ(zenity.nombre_appels(), 2);
  EXPECT_EQ(zenity.attendre_appel(1), argv_information(cle.confirmation));
  const harness::arguments_zenity final = zenity.attendre_appel(2);
  ASSERT_EQ(final.size(), 4u);
  EXPECT_TRUE(conforme(final[3], "--text=" + compte_rendu(cle, 5, 3, 4))) << final[3];

  EXPECT_EQ(courante, instance_ab);
  plateau solution = Resolution::plateau_of_instance(instance_ab);
  solution.issu_resolution = true;
  EXPECT_EQ(plateau_courant, solution);
  EXPECT_EQ(fenetre::titre(), titre_termine);
  const harness::capture image = ecran();
  EXPECT_EQ(teintes_case(image, 0, 0), teintes_piece(piece_a));
  EXPECT_EQ(teintes_case(image, 1, 0), teintes_piece(piece_b));
}

TEST_P(ResolutionCle, PendantLeCompteRenduLaFenetreMontreLaSolutionSousLeTitreTermine) {
  partir_de(instance_ba);
  zenity.repondre(0);
  observer_pendant_appel(2, 0);
  resoudre();
  attendre_observation();
  EXPECT_EQ(vue_.titre, titre_termine);
  EXPECT_EQ(vue_.case_0_0, teintes_piece(piece_a));
  EXPECT_EQ(vue_.case_1_0, teintes_piece(piece_b));
}

TEST_P(ResolutionCle, SansSolutionRapporteLEchecRedessineEtNeChangeRien) {
  const cle_resolution& cle = GetParam();
  const instance& inst = instance_sans_solution;
  partir_de(inst);
  zenity.repondre(0);
  observer_pendant_appel(2, 0);
  const std::string sortie = resoudre();
  attendre_observation();

  EXPECT_TRUE(sortie.ends_with("\n\nAucune solution n'a été trouvée.\n")) << sortie;
  ASSERT_EQ(zenity.nombre_appels(), 2);
  EXPECT_EQ(zenity.attendre_appel(2), argv_information(texte_echec));
  // While the failure dialog is open: the failure title over what the search left, which is
  // the last board drawn by the hook with 'r' (the second piece alone), the instance with 'k'.
  EXPECT_EQ(vue_.titre, titre_echec);
  EXPECT_EQ(vue_.case_0_0, teintes_piece(inst.pieces[cle.avec_affichage ? 1 : 0]));
  EXPECT_EQ(vue_.case_1_0, cle.avec_affichage ? case_blanche : teintes_piece(inst.pieces[1]));
  // Afterwards: the instance drawn again, the failure title again, nothing changed.
  EXPECT_EQ(fenetre::titre(), titre_echec);
  const harness::capture image = ecran();
  EXPECT_EQ(teintes_case(image, 0, 0), teintes_piece(inst.pieces[0]));
  EXPECT_EQ(teintes_case(image, 1, 0), teintes_piece(inst.pieces[1]));
  EXPECT_EQ(courante, inst);
  EXPECT_EQ(plateau_courant, plateau_avant);
}

TEST_P(ResolutionCle, EchecDontLeDialogueEstFermeNeRedessinePas) {
  partir_de(instance_sans_solution);
  zenity.repondre(0);
  zenity.repondre(1);
  EXPECT_THROW(resoudre(), Interface::Error_Annule);
  EXPECT_EQ(fenetre::titre(), titre_echec);
  EXPECT_EQ(teintes_case(ecran(), 1, 0), GetParam().avec_affichage ? case_blanche : teintes_piece(courante.pieces[1]));
  EXPECT_EQ(courante, instance_sans_solution);
  EXPECT_EQ(plateau_courant, plateau_avant);
}

TEST_P(ResolutionCle, CompteRenduFermeLaisseLaSolutionCouranteEtDessinee) {
  partir_de(instance_ba);
  zenity.repondre(0);
  zenity.repondre(1);
  EXPECT_THROW(resoudre(), Interface::Error_Annule);
  EXPECT_EQ(courante, instance_ab);
  EXPECT_TRUE(plateau_courant.issu_resolution);
  EXPECT_EQ(fenetre::titre(), titre_termine);
  EXPECT_EQ(teintes_case(ecran(), 0, 0), teintes_piece(piece_a));
}

TEST_P(ResolutionCle, ConfirmationRefuseeNeLancePasLaResolution) {
  partir_de(instance_ba);
  zenity.repondre(1);
  EXPECT_THROW(resoudre(), Interface::Error_Annule);
  EXPECT_EQ(zenity.nombre_appels(), 1);
  EXPECT_TRUE(chronometre_arrete());
  // The instance drawn in the first step stays, under the title that drawing set.
  EXPECT_EQ(fenetre::titre(), "Quadravel");
  EXPECT_EQ(teintes_case(ecran(), 0, 0), teintes_piece(piece_b));
  EXPECT_EQ(courante, instance_ba);
  EXPECT_EQ(plateau_courant, plateau_avant);
}

TEST_P(ResolutionCle, InstanceUnParUnEstResolueEnPeuDeTemps) {
  const piece seule = piece_de(4, 3, 2, 1);
  partir_de(instance{4, 1, 1, {seule}});
  zenity.repondre(0);
  zenity.repondre(0);
  resoudre(4, 1, 1);
  const harness::arguments_zenity final = zenity.attendre_appel(2);
  ASSERT_EQ(final.size(), 4u);
  EXPECT_TRUE(conforme(final[3], "--text=" + compte_rendu(GetParam(), 4, 1, 1))) << final[3];
  EXPECT_TRUE(en_millisecondes(temps_affiche(final[3]))) << final[3];
  EXPECT_EQ(courante, (instance{4, 1, 1, {seule}}));
  EXPECT_EQ(teintes_case(ecran(), 0, 0), teintes_piece(seule));
}

// Instances that cannot be laid out or drawn: nothing at all happens, the error passes on.
TEST_P(ResolutionCle, InstanceQuiNePeutEtreDessineeNeFaitRien) {
  struct cas {
    const char* nom;
    instance inst;
  };
  const piece q = piece_de(1, 1, 1, 1);
  const std::vector<cas> cas_a_tester{
      {"17 columns", instance{1, 1, 17, std::vector<piece>(17, q)}},
      {"12 rows", instance{1, 12, 1, std::vector<piece>(12, q)}},
      {"17 columns and 12 rows", instance{1, 12, 17, std::vector<piece>(17 * 12, q)}},
      {"piece count not m x n", instance{1, 2, 2, std::vector<piece>(3, q)}},
  };
  Interface::afficher_plateau(Resolution::plateau_of_instance(instance_ba));
  fenetre::fixer_titre("Quadravel : avant");
  for (const cas& c : cas_a_tester) {
    SCOPED_TRACE(c.nom);
    partir_de(c.inst);
    EXPECT_THROW(resoudre(1, 1, 1), platform::Exception);
    EXPECT_EQ(zenity.nombre_appels(), 0);
    EXPECT_TRUE(chronometre_arrete());
    EXPECT_EQ(fenetre::titre(), "Quadravel : avant");
    EXPECT_EQ(teintes_case(ecran(), 1, 0), teintes_piece(piece_a));
    EXPECT_EQ(courante, c.inst);
    EXPECT_EQ(plateau_courant, plateau_avant);
  }
}

TEST_P(ResolutionCle, CouleurHorsEchelleArreteLeDessinAvantToutDialogue) {
  partir_de(instance{3, 1, 2, {piece_a, piece_de(1, 2, 9, 1)}});
  EXPECT_THROW(resoudre(), platform::Invalid_argument);
  EXPECT_EQ(zenity.nombre_appels(), 0);
  EXPECT_TRUE(chronometre_arrete());
  EXPECT_EQ(fenetre::titre(), "Quadravel");
  const harness::capture image = ecran();
  EXPECT_EQ(teintes_case(image, 0, 0), teintes_piece(piece_a));
  EXPECT_EQ(teintes_case(image, 1, 0), case_blanche);
}

// ---- key 'v' ----------------------------------------------------------------------------------

TEST_F(ResolutionIc, VerifieRapporteChaqueVerdictAvecSesCases) {
  struct cas {
    const char* nom;
    instance inst;
    std::string texte;
  };
  // p(b, g, h, d); every piece of colour 1 except where a mismatch is made.
  const piece un = piece_de(1, 1, 1, 1);
  const std::vector<cas> cas_a_tester{
      {"valid", instance{2, 2, 2, {un, un, un, un}}, texte_valide},
      {"no cell", instance{2, 0, 0, {}}, texte_valide},
      {"first two of the bottom row", instance{2, 2, 2, {piece_de(1, 1, 1, 2), un, un, un}},
       debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,0) et (1,0)."},
      {"bottom-left and the one above", instance{2, 2, 2, {piece_de(1, 1, 2, 1), un, un, un}},
       debut_non_valide + "il y a une incompatibilité verticale, entre la case (0,0) et (0,1)."},
      {"horizontal before vertical", instance{2, 2, 2, {un, un, piece_de(2, 1, 1, 1), piece_de(1, 2, 1, 1)}},
       debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,1) et (1,1)."},
      {"column by column", instance{2, 2, 3, {un, piece_de(1, 1, 1, 2), un, piece_de(1, 1, 1, 2), un, un}},
       debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,1) et (1,1)."},
      {"vertical away from the origin", instance{2, 3, 2, {un, un, un, piece_de(1, 1, 2, 1), un, un}},
       debut_non_valide + "il y a une incompatibilité verticale, entre la case (1,1) et (1,2)."},
  };
  fenetre::fixer_titre("Quadravel : avant");
  for (std::size_t k = 0; k < cas_a_tester.size(); ++k) {
    SCOPED_TRACE(cas_a_tester[k].nom);
    zenity.repondre(0);
    Interface::verifie_ic(cas_a_tester[k].inst);
    EXPECT_EQ(zenity.attendre_appel(static_cast<int>(k) + 1), argv_information(cas_a_tester[k].texte));
  }
  EXPECT_EQ(fenetre::titre(), "Quadravel : avant");
  EXPECT_EQ(teintes_case(ecran(), 0, 0), case_blanche);
}

TEST_F(ResolutionIc, VerifieSansPlateauPossibleNeMontreAucunDialogue) {
  EXPECT_THROW(Interface::verifie_ic(instance{2, 2, 2, {piece_a}}), platform::Invalid_argument);
  EXPECT_EQ(zenity.nombre_appels(), 0);
}

TEST_F(ResolutionIc, VerifieDontLeDialogueEstFermeLaisseSortirErrorAnnule) {
  zenity.repondre(1);
  EXPECT_THROW(Interface::verifie_ic(instance_ba), Interface::Error_Annule);
}

TEST_F(ResolutionIc, VerifieApresUneResolutionRapporteUnPlateauValide) {
  instance courante = instance_ba;
  plateau plateau_courant = Resolution::plateau_of_instance(courante);
  zenity.repondre(0);
  zenity.repondre(0);
  zenity.repondre(0);
  zenity.repondre(0);
  Interface::verifie_ic(courante);
  sortie_de([&] { Interface::resoud_ic(false, courante, plateau_courant, 3, 1, 2); });
  Interface::verifie_ic(courante);
  EXPECT_EQ(
      zenity.attendre_appel(1),
      argv_information(debut_non_valide + "il y a une incompatibilité horizontale, entre la case (0,0) et (1,0)."));
  EXPECT_EQ(zenity.attendre_appel(4), argv_information(texte_valide));
}
