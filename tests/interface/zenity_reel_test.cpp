// The dialogs against the real zenity and the real import, under the test's own Xvfb.
#include "tests/harness/zenity_reel.hpp"
#include "tests/harness/erreur_de.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "interface/capture.hpp"
#include "interface/commandes.hpp"
#include "interface/demande_couleurs.hpp"
#include "interface/dialogues.hpp"
#include "platform/environnement_commande.hpp"
#include "platform/fenetre.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/locales.hpp"
#include "tests/harness/processus_outil.hpp"
#include "tests/harness/xvfb.hpp"
#include "tests/harness/zenity_scripte.hpp"

using namespace Interface;

namespace {

using harness::erreur_de;

// Each test hands pendant a call that blocks on dialogs together with the user's keystrokes for
// them, then checks what the call returned or threw. ResolutionIc-style scripted answers are not
// used here, except for the file name in the capture test.
struct ZenityReel : harness::test_sous_xvfb {
  // The dialogs' language and layout do not follow the caller's locale.
  ZenityReel() { harness::adopter(harness::locale_utf8, locale); }

  // Built before the constructor body runs, so adopter can fill it there. The parameterised test
  // passes it to adopter again to put its own locale in place.
  platform::variables_temporaires locale;
  // Names such as pixel.txt are given without a directory, so they resolve against the current
  // one.
  harness::dans_dossier_temporaire dossier;
  harness::conducteur_zenity utilisateur;

  // Returns the action's result by value, whatever its type: a piece, an int, a text or a colour.
  template <class Action, class Reponses>
  auto pendant(Action action, Reponses reponses) {
    return harness::pendant_dialogues(serveur(), std::move(action), std::move(reponses));
  }
};

// The same, started in each locale a user may have.
struct ZenityReelLocale : ZenityReel, ::testing::WithParamInterface<harness::locale_de_test> {};

// Becomes the suffix of the test's name, so each locale's nom must be unique and fit for a
// GoogleTest name.
std::string nom_de_locale(const ::testing::TestParamInfo<harness::locale_de_test>& parametre) {
  return parametre.param.nom;
}

}  // namespace

TEST_P(ZenityReelLocale, LesTextesAccentuesSontMontresIntacts) {
  // Must come before the first dialog starts: the fixture's constructor has already adopted the
  // UTF-8 locale, which would otherwise be the one tested.
  harness::adopter(GetParam(), locale);
  // The four sliders' title holds an accented letter; the window is found by its exact bytes.
  const Resolution::piece choisie = pendant([] { return ask_piece(3); },
                                            [&] {
                                              // Presses of Right per dialog, each slider opening
                                              // at 1: the values are 2, 1, 3, 1. The first goes to
                                              // droite and the third to gauche, giving {1, 3, 1,
                                              // 2} in the order bas, gauche, haut, droite.
                                              for (int droite : {1, 0, 2, 0}) {
                                                // A count of 0 gives an empty list, so Return alone
                                                // accepts the opening value.
                                                std::vector<std::string> touches(static_cast<std::size_t>(droite),
                                                                                 "Right");
                                                touches.push_back("Return");
                                                // All four dialogs share one title, so each pass
                                                // relies on suivant giving the next window, not the
                                                // one just answered.
                                                utilisateur.touches(
                                                    utilisateur.suivant("Quadravel : choix d'une pièce"), touches);
                                              }
                                            });
  EXPECT_EQ(choisie, (Resolution::piece{1, 3, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Locales, ZenityReelLocale,
                         ::testing::Values(harness::locale_posix, harness::locale_lc_all_c, harness::locale_absente,
                                           harness::locale_utf8),
                         nom_de_locale);

TEST_F(ZenityReel, CurseurAvanceDUnCran) {
  const int valeur =
      pendant([] { return ask_int_msg("Veuillez choisir le nombre de couleurs"); },
              [&] {
                // This slider opens at 2, so a single Right gives 3.
                utilisateur.touches(utilisateur.suivant("Quadravel : choisissez une valeur"), {"Right", "Return"});
              });
  EXPECT_EQ(valeur, 3);
  EXPECT_EQ(harness::lire_fichier(fichier_entier), "3\n");
}

TEST_F(ZenityReel, SaisieRenduTelleQuelle) {
  // Quotes and $HOME would be altered if the text went through a shell unquoted.
  const std::string texte = "deux mots 'q' \"g\" $HOME";
  const std::string recu = pendant([] { return ask_value("Un nom <b>gras</b> ?"); },
                                   [&] { utilisateur.saisir(utilisateur.suivant("Quadravel"), texte); });
  EXPECT_EQ(recu, texte);
}

TEST_F(ZenityReel, InformationConfirmeeOuFermeeParEchap) {
  const std::string confirmee =
      pendant([] { return erreur_de([] { zenity_info("<b>Bonjour</b> !"); }); },
              [&] { utilisateur.touches(utilisateur.suivant("Quadravel : information"), {"Return"}); });
  EXPECT_EQ(confirmee, "ok");
  // Escape makes zenity exit with status 1, the number carried by Error_Annule.
  const std::string fermee =
      pendant([] { return erreur_de([] { zenity_info("Au revoir"); }); },
              [&] { utilisateur.touches(utilisateur.suivant("Quadravel : information"), {"Escape"}); });
  EXPECT_EQ(fermee, "Interface.Error_Annule(1)");
}

TEST_F(ZenityReel, CouleurChoisieDansLeSelecteur) {
  const color choisie =
      pendant([] { return ask_couleur(); },
              [&] {
                utilisateur.touches(utilisateur.suivant("Quadravel : information"), {"Return"});
                utilisateur.choisir_couleur(utilisateur.suivant("Quadravel : choisissez une couleur"), "#FF8000");
              });
  EXPECT_EQ(choisie, 0xFF8000);
  // Each 8-bit channel is doubled to 16 bits: FF becomes ffff, 80 becomes 8080, 00 becomes 0000.
  EXPECT_EQ(harness::lire_fichier(fichier_couleur), "#ffff80800000\n");
}

TEST_F(ZenityReel, SelecteurDeCouleurAnnule) {
  const std::string erreur =
      pendant([] { return erreur_de([] { ask_couleur(); }); },
              [&] {
                // The information must be confirmed first: cancelling it would raise the same
                // error without reaching the selector.
                utilisateur.touches(utilisateur.suivant("Quadravel : information"), {"Return"});
                utilisateur.touches(utilisateur.suivant("Quadravel : choisissez une couleur"), {"Escape"});
              });
  EXPECT_EQ(erreur, "Interface.Error_Annule(1)");
}

TEST_F(ZenityReel, LaFenetreEstAJourPendantLaCommande) {
  platform::fenetre::ouvrir(" 200x200");
  platform::fenetre::fixer_titre("Quadravel avant commande");
  platform::fenetre::fixer_couleur(0xFF0000);
  // The sampled pixel (100, 100) is the centre of both square and window, so the direction of the
  // y axis does not matter.
  const std::array<platform::fenetre::point, 4> carre{{{50, 50}, {150, 50}, {150, 150}, {50, 150}}};
  // Nothing here synchronises before faire, so the test also checks that pending drawing reaches
  // the server before the command looks.
  platform::fenetre::remplir_polygone(carre);
  // What another client sees while the command runs: the last title, and the square.
  // (import would wait for a click on a window it cannot find: xdotool looks first.)
  faire(
      "xdotool search --name '^Quadravel avant commande$' > /dev/null && timeout 20 import -silent -window "
      "'Quadravel avant commande' -crop 1x1+100+100 -depth 8 txt:- > pixel.txt");
  EXPECT_NE(harness::lire_fichier("pixel.txt").find("#FF0000"), std::string::npos);
}

TEST_F(ZenityReel, CaptureDeLaFenetreSousLeNomTape) {
  platform::fenetre::ouvrir(" 240x160");
  platform::fenetre::fixer_titre("Quadravel : 3 colonnes");
  harness::zenity_scripte zenity;
  // The name must reach import as a single unexpanded argument, without the newline that ends the
  // scripted answer.
  const std::string nom = "ma capture 'x' $HOME.png";
  zenity.repondre(0, nom + "\n");
  capture_ecran();
  EXPECT_EQ(harness::sortie_outil({"identify", "-format", "%w %h", nom}), "240 160");
  // A file import cannot write: its failure is the capture's.
  zenity.repondre(0, "dossier absent/x.png\n");
  // The directory does not exist, so import fails, and this surfaces as the same error as a
  // cancelled dialog.
  EXPECT_EQ(erreur_de([] { capture_ecran(); }), "Interface.Error_Annule(1)");
}
