// The event loop and the click on a board, driven with real key presses and clicks under Xvfb.
#include "interface/boucle.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "interface/commandes.hpp"
#include "interface/couleurs.hpp"
#include "interface/dessin.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/processus_enfant.hpp"
#include "tests/harness/pilotage.hpp"
#include "tests/harness/xvfb.hpp"

namespace {

namespace fenetre = platform::fenetre;

// A window of this process, and a journal of what the callbacks received.
class Squel : public harness::test_sous_xvfb {
protected:
  void SetUp() override {
    harness::test_sous_xvfb::SetUp();
    Interface::init_fenetre(300, 200);
    fenetre::synchroniser();
    id_ = harness::fenetre_de_titre("Quadravel");
  }

  // Callbacks that write into the journal; the key callback runs `sur_touche` first.
  Interface::rappel_touche touche_notee(std::function<void(int)> sur_touche = {}) {
    return [this, sur_touche](int code) {
      journal_.push_back("touche " + std::to_string(code));
      if (sur_touche) sur_touche(code);
    };
  }
  Interface::rappel_souris souris_notee() {
    return [this](int x, int y) { journal_.push_back("souris " + std::to_string(x) + " " + std::to_string(y)); };
  }
  Interface::rappel_exception exception_notee(std::function<void()> ensuite = {}) {
    return [this, ensuite](std::exception_ptr erreur) {
      try {
        std::rethrow_exception(erreur);
      } catch (const std::exception& e) {
        journal_.push_back(std::string("exception ") + e.what());
      }
      if (ensuite) ensuite();
    };
  }

  std::string id_;
  std::vector<std::string> journal_;
};

// Escape raises the end signal; 'x' fails; other keys pass.
void echap_termine_x_echoue(int code) {
  if (code == 27) throw Interface::Fin();
  if (code == 'x') throw std::runtime_error("touche x");
}

TEST_F(Squel, KeysAndClicksReachTheirCallbacksFailuresGoToTheExceptionCallbackUntilFin) {
  harness::taper(id_, {"a"});
  const int resultat = Interface::squel(
      [this] { journal_.push_back("debut"); },
      [this] {
        journal_.push_back("fin");
        return 42;
      },
      touche_notee([this](int code) {
        // Button presses are collected from the first wait on: click only once it has begun.
        if (code == 'a') {
          harness::cliquer(id_, 50, 60);
          harness::taper(id_, {"x", "B", "Return", "Escape", "z"});
        }
        echap_termine_x_echoue(code);
      }),
      souris_notee(), exception_notee());
  EXPECT_EQ(resultat, 42);
  EXPECT_EQ(journal_, (std::vector<std::string>{"debut", "touche 97", "souris 50 60", "touche 120",
                                                "exception touche x", "touche 66", "touche 13", "touche 27",
                                                "fin"}));
}

TEST_F(Squel, AKeyPressedWhileAButtonIsHeldGoesToTheKeyCallback) {
  harness::taper(id_, {"a"});
  Interface::squel([] {}, [] {},
                   touche_notee([this](int code) {
                     if (code == 'a') {
                       harness::pointer(id_, 20, 30);
                       harness::enfoncer_bouton();
                       harness::taper(id_, {"k"});
                       harness::relacher_bouton();
                       harness::taper(id_, {"Escape"});
                     }
                     echap_termine_x_echoue(code);
                   }),
                   souris_notee(), exception_notee());
  EXPECT_EQ(journal_, (std::vector<std::string>{"touche 97", "souris 20 30", "touche 107", "touche 27"}));
}

TEST_F(Squel, WhatTheStartCallbackRaisesLeavesAtOnceWithoutWaitingOrEnding) {
  harness::taper(id_, {"a", "Escape"});
  const std::vector<std::function<void()>> debuts{[] { throw Interface::Fin(); },
                                                  [] { throw std::runtime_error("debut"); }};
  for (const auto& debut : debuts) {
    bool fin_lancee = false;
    EXPECT_ANY_THROW(
        Interface::squel(debut, [&fin_lancee] { fin_lancee = true; }, touche_notee(), souris_notee(), exception_notee()));
    EXPECT_FALSE(fin_lancee);
  }
  EXPECT_TRUE(journal_.empty());
  EXPECT_THROW(Interface::squel([] { throw Interface::Fin(); }, [] {}, touche_notee(), souris_notee(),
                                exception_notee()),
               Interface::Fin);
}

TEST_F(Squel, FinFromTheExceptionCallbackEndsTheLoopThroughTheEndCallback) {
  harness::taper(id_, {"x", "a"});
  const std::string r = Interface::squel([] {}, [] { return std::string("fin"); }, touche_notee(echap_termine_x_echoue),
                                         souris_notee(), exception_notee([] { throw Interface::Fin(); }));
  EXPECT_EQ(r, "fin");
  EXPECT_EQ(journal_, (std::vector<std::string>{"touche 120", "exception touche x"}));
}

TEST_F(Squel, AnythingElseTheExceptionCallbackOrTheEndCallbackRaisesLeaves) {
  harness::taper(id_, {"x", "Escape"});
  bool fin_lancee = false;
  EXPECT_THROW(Interface::squel([] {}, [&fin_lancee] { fin_lancee = true; }, touche_notee(echap_termine_x_echoue),
                                souris_notee(), exception_notee([] { throw std::logic_error("rappel"); })),
               std::logic_error);
  EXPECT_FALSE(fin_lancee);

  // The Escape is still queued: it ends this loop, whose end callback fails.
  EXPECT_THROW(Interface::squel([] {}, []() -> int { throw std::domain_error("fin"); },
                                touche_notee(echap_termine_x_echoue), souris_notee(), exception_notee()),
               std::domain_error);
}

TEST_F(Squel, AFailureThatLeavesNoWindowOpenLeavesTheLoopInsteadOfWaitingForEver) {
  harness::taper(id_, {"a"});
  EXPECT_THROW(Interface::squel([] {}, [] {}, touche_notee([](int) { fenetre::fermer(); }), souris_notee(),
                                exception_notee()),
               fenetre::Graphic_failure);
  EXPECT_EQ(journal_, (std::vector<std::string>{"touche 97"}));
}

TEST_F(Squel, PositionDuClicCountsTheMarginsForTheFirstCellAndTheGapForTheCellBefore) {
  struct cas {
    int x;
    int y;
    int taille;
    Resolution::position attendue;
  };
  for (const cas& c : {cas{5, 5, 30, {0, 0}}, cas{10, 10, 30, {0, 0}}, cas{73, 73, 30, {0, 0}},
                       cas{74, 137, 30, {1, 1}}, cas{138, 74, 30, {2, 1}}, cas{0, 9, 30, {0, 0}},
                       cas{1033, 713, 30, {15, 10}}, cas{57, 58, 20, {1, 1}}})
    EXPECT_EQ(Interface::position_du_clic(c.x, c.y, c.taille), c.attendue) << c.x << ", " << c.y;
  EXPECT_THROW(Interface::position_du_clic(5, 5, -2), platform::Exception);
}

// ask_position runs in a child of its own, whose console output is read back; the test
// answers its dialogs and clicks in its window meanwhile.
class EnfantPilote : public harness::pilotage<harness::resultat_enfant> {
protected:
  // Runs the action in a child, once its window is on the screen: the test's window.
  void demarrer(const std::function<void()>& action) {
    resultat_ = std::async(std::launch::async,
                           [this, action] { return harness::executer_dans_enfant(dossier_.chemin, "", action); });
    id_ = attendre_fenetre();
  }

  std::string id_;
};

class AskPosition : public EnfantPilote {
protected:
  // The child: a 400×300 window, a first wait (which a space ends, so that clicks are collected
  // from then on), then ask_position for 2 rows and 3 columns, followed by `ensuite`.
  void lancer(void (*ensuite)(const std::optional<Resolution::position>&)) {
    demarrer([ensuite] {
      Interface::init_fenetre(400, 300);
      fenetre::attendre_evenement();
      ensuite(Interface::ask_position(2, 3, 30));
    });
    harness::taper(id_, {"space"});
    invite_ = dialogue();
  }

  // The child writes "|i,j" or "|aucune" after the call.
  void lancer() {
    lancer([](const std::optional<Resolution::position>& cellule) {
      platform::console::ecrire(cellule ? "|" + std::to_string(cellule->i) + "," + std::to_string(cellule->j)
                                        : std::string("|aucune"));
    });
  }

  std::vector<std::string> invite_;
};

const std::string titre_invite =
    "Quadravel : ou placer cette piece ? (Cliquer sur une case du plateau, ou 'Echap' pour annuler)";

struct clic_attendu {
  int x;
  int y;
  std::string resultat;  // what the child writes after the console line
  std::string message;   // the second dialog's text, empty when there is none
};

class AskPositionClic : public AskPosition, public ::testing::WithParamInterface<clic_attendu> {};

TEST_P(AskPositionClic, ClickMadeWhileTheDialogIsOpenGivesItsCellOrNamesTheBadCoordinate) {
  const clic_attendu cas = GetParam();
  lancer();
  EXPECT_EQ(invite_, (std::vector<std::string>{
                         "--info", "--window-icon=.monicone.ico", "--title=Quadravel : information",
                         "--text=Quadravel : où placer cette pièce ? (Cliquer sur une case du plateau, ou 'Echap' "
                         "pour annuler)"}));
  EXPECT_EQ(harness::titre_de(id_), titre_invite);
  // Keys typed ahead are dropped by the wait; the click made before the dialog closes counts.
  harness::taper(id_, {"a", "Return"});
  harness::cliquer(id_, cas.x, cas.y);
  repondre(0);
  if (!cas.message.empty()) {
    EXPECT_EQ(dialogue().back(), "--text=" + cas.message);
    repondre(0);
  }
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie, "Vous avez cliqué en x=" + std::to_string(cas.x) + ", et y=" + std::to_string(cas.y) +
                          ". Cela vous conviend ?" + cas.resultat);
  EXPECT_EQ(zenity_.nombre_appels(), cas.message.empty() ? 1 : 2);
}

const std::string horizontale = "Quadravel : où placer cette pièce ? La coordonnée horizontale n'est pas valide";
const std::string verticale = "Quadravel : où placer cette pièce ? La coordonnée verticale n'est pas valide";

INSTANTIATE_TEST_SUITE_P(
    Clics, AskPositionClic,
    ::testing::Values(clic_attendu{5, 5, "|0,0", ""}, clic_attendu{73, 137, "|0,1", ""},
                      clic_attendu{74, 74, "|1,1", ""}, clic_attendu{201, 20, "|2,0", ""},
                      clic_attendu{202, 20, "|aucune", horizontale}, clic_attendu{300, 250, "|aucune", horizontale},
                      clic_attendu{20, 138, "|aucune", verticale}, clic_attendu{201, 137, "|2,1", ""}));

TEST_F(AskPosition, EscapeGivesNoPositionWritesNothingAndLeavesThePromptInTheTitle) {
  lancer();
  harness::taper(id_, {"b", "Escape"});
  repondre(0);
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie, "|aucune");
  EXPECT_EQ(zenity_.nombre_appels(), 1);
}

TEST_F(AskPosition, DialogClosedInsteadOfConfirmedRaisesErrorAnnule) {
  lancer();
  harness::cliquer(id_, 20, 20);
  repondre(1);
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreur, "Fatal error: exception Interface.Error_Annule(1)\n");
}

TEST_F(AskPosition, PromptStaysInTheTitleAfterTheClick) {
  lancer([](const std::optional<Resolution::position>&) {
    Interface::faire("true");  // brings the window up to date
    platform::console::ecrire(fenetre::titre());
  });
  harness::cliquer(id_, 30, 30);
  repondre(0);
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie, "Vous avez cliqué en x=30, et y=30. Cela vous conviend ?" + titre_invite);
}

// The demonstration, as a user types and clicks in its window.
using Demonstration = EnfantPilote;

TEST_F(Demonstration, TypesCharactersDropsPiecesWhereClickedClearsAndEndsOnEscape) {
  demarrer([] {
    Interface::initialiser_echelle_globale();
    Interface::exemples_piece_aleatoire(1);
  });
  EXPECT_EQ(harness::taille_de(id_), (harness::dimensions{800, 600}));
  // 'x' at (100, 100), then a piece at (106, 100), then a second one over it.
  harness::taper(id_, {"x", "space", "space"});
  const std::uint32_t gris = 0x0F0F0F;  // colour 1 of the fifteen greys
  ASSERT_TRUE(harness::attendre_que([this, gris] { return harness::capturer(id_).couleur(146, 105) == gris; }));
  const harness::capture image = harness::capturer(id_);
  EXPECT_GT(image.compter(0x000000, 100, 100, 106, 113), 0) << "the character x";
  EXPECT_EQ(image.couleur(146, 100), 0x000000u) << "the bottom of the piece's outline";
  // A click moves the point where the next piece goes.
  harness::cliquer(id_, 400, 300);
  harness::taper(id_, {"space"});
  ASSERT_TRUE(harness::attendre_que([this, gris] { return harness::capturer(id_).couleur(440, 305) == gris; }));
  // Line feed (ctrl+j) clears the window.
  harness::taper(id_, {"ctrl+j"});
  ASSERT_TRUE(harness::attendre_que([this] { return harness::capturer(id_).compter(0xFFFFFF, 0, 0, 800, 600) == 800 * 600; }));
  harness::taper(id_, {"Escape"});
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(r.sortie, "\nJ'espère que ca vous a fait rire :D !");
  EXPECT_TRUE(harness::fenetres_de_titre("Quadravel").empty());
}

}  // namespace
