/*
 * Checks how shell command lines are run and how their exit statuses come back: faire throws
 * Error_Annule for a status other than 0, while d_d returns it. Other tests pass awkward strings
 * through mot_shell and a real shell, and compare the order of console and command output in a
 * child process, where the whole output can be read back.
 */
#include "interface/commandes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/console.hpp"
#include "temps/commande.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

using namespace Interface;

namespace {

// Turns the exception into a plain number, 0 meaning that faire returned normally. A thrown status
// of 0 would look like success, so it is reported as a failure here.
int statut_de_faire(const std::string& ligne) {
  try {
    faire(ligne);
    return 0;
  } catch (const Error_Annule& erreur) {
    EXPECT_NE(erreur.statut, 0);
    return erreur.statut;
  }
}

}  // namespace

TEST(Commandes, StatutDeSortieDevientErrorAnnule) {
  EXPECT_EQ(statut_de_faire("true"), 0);
  EXPECT_EQ(statut_de_faire("exit 1"), 1);
  EXPECT_EQ(statut_de_faire("exit 7"), 7);
  EXPECT_EQ(statut_de_faire("exit 255"), 255);
  // 127 is the shell's own status for a command it cannot find; its error message is discarded.
  EXPECT_EQ(statut_de_faire("outil_qui_nexiste_pas_quadravel 2>/dev/null"), 127);
  // The shell itself ended by a signal.
  EXPECT_EQ(statut_de_faire("kill -KILL $$"), 255);
}

TEST(Commandes, NomImprimeAvecLeStatut) {
  try {
    faire("exit 1");
    FAIL();
  } catch (const platform::Exception& erreur) {
    // Caught through the base class, so this also checks that what() carries the exception's name
    // with the status in parentheses.
    EXPECT_STREQ(erreur.what(), "Interface.Error_Annule(1)");
  }
}

TEST(Commandes, DistincteDeCelleDuModuleTemps) {
  // Neither type may derive from the other, or a handler for one would also catch the other. The
  // nested try below confirms it at run time: the inner handler must let status 3 through to the
  // outer one.
  static_assert(!std::is_base_of_v<Temps::Error_Annule, Error_Annule>);
  static_assert(!std::is_base_of_v<Error_Annule, Temps::Error_Annule>);
  bool attrapee_par_interface = false;
  try {
    try {
      faire("exit 3");
    } catch (const Temps::Error_Annule&) {
      FAIL() << "Temps handler caught Interface.Error_Annule";
    }
  } catch (const Error_Annule& erreur) {
    attrapee_par_interface = erreur.statut == 3;
  }
  EXPECT_TRUE(attrapee_par_interface);
}

TEST(Commandes, DDDonneLeStatutSansLever) {
  EXPECT_EQ(d_d("true"), 0);
  EXPECT_EQ(d_d("exit 4"), 4);
  EXPECT_EQ(d_d("kill -KILL $$"), 255);
}

TEST(Commandes, MotShellTransmisTelQuel) {
  harness::dans_dossier_temporaire dossier;
  const std::string valeurs[] = {"",
                                 "deux mots  et   des blancs",
                                 "l'apostrophe '' et 'quotes'",
                                 "\"guillemets\" et \\ barre \\n",
                                 "$HOME ${PATH} $(echo non) `echo non` $$",
                                 "ligne 1\nligne 2\n\n",
                                 "<b>gras</b> &amp; <span color='red'>rouge</span>",
                                 "; exit 3 ; | & > fichier < * ? ~ #",
                                 "-n",
                                 "\tà é è ç\t"};
  for (const std::string& valeur : valeurs) {
    // printf '%s' adds no line end and leaves backslashes in its argument alone, so the file holds
    // exactly the bytes the shell passed on, trailing line ends included.
    faire("printf '%s' " + mot_shell(valeur) + " > recu");
    EXPECT_EQ(harness::lire_fichier("recu"), valeur);
  }
  // An apostrophe cannot be escaped inside single quotes: the quote is closed, \' is written, and
  // the quote is opened again.
  EXPECT_EQ(mot_shell("a'b"), "'a'\\''b'");
  EXPECT_EQ(mot_shell(""), "''");
}

TEST(Commandes, LaSortieEnAttenteNestPasVidee) {
  harness::dossier_temporaire dossier;
  const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] {
    platform::console::ecrire("avant ");
    faire("printf commande");
    platform::console::ecrire("apres");
  });
  EXPECT_EQ(resultat.statut, 0);
  // "avant " is still in the console's buffer when the command writes straight to the shared
  // output, so it comes out after "commande". A flush inside faire would change this order.
  EXPECT_EQ(resultat.sortie, "commandeavant apres");
}

TEST(Commandes, RappelDuDeveloppeurSurLaSortie) {
  harness::dossier_temporaire dossier;
  const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] { ex(); });
  EXPECT_EQ(resultat.statut, 0);
  ASSERT_FALSE(resultat.sortie.empty());
  // The first line end is also the last character, so the text is exactly one line. The emptiness
  // check above must stop the test first, as size() - 1 would wrap on an empty string.
  EXPECT_EQ(resultat.sortie.find('\n'), resultat.sortie.size() - 1);
}

TEST(Commandes, SignatureListeLesDeclarations) {
  harness::dans_dossier_temporaire dossier;
  std::filesystem::current_path(std::filesystem::path(QUADRAVEL_TESTS_DIR).parent_path());
  EXPECT_EQ(print_signature(), 0);
}
