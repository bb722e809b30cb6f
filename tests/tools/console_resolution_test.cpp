/*
 * Runs the built console program in a child process, inside a temporary directory, with a scripted
 * standard input. The tests then compare its status, its output and error texts, and a file it
 * leaves behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

const std::string console = std::string(QUADRAVEL_BINARY_DIR) + "/tools/console_resolution";

harness::resultat_enfant lancer_console(const std::filesystem::path& dossier, const std::string& entree) {
  return harness::executer_dans_enfant(dossier, entree, [] {
    execl(console.c_str(), console.c_str(), static_cast<char*>(nullptr));
    // execl returns only when it fails. _Exit then ends the child without running the exit
    // handlers inherited from the test program, and 127 differs from the statuses 0 and 2 expected
    // below.
    std::_Exit(127);
  });
}

bool contient(const std::string& texte, const std::string& morceau) { return texte.find(morceau) != std::string::npos; }

TEST(ConsoleResolution, MenuVersLesOperationsDuModule) {
  ASSERT_TRUE(std::filesystem::exists(console)) << "build the target console_resolution";
  harness::dossier_temporaire dossier;
  // The input chooses 6, then 4 with the command "exit 3", then the unknown 9, then 1 with m=2,
  // n=1, c=3, and finally 0 to leave.
  auto resultat = lancer_console(dossier.chemin, "6\n4\nexit 3\n9\n1\n2\n1\n3\n0\n");
  EXPECT_EQ(resultat.statut, 0) << resultat.erreur;
  const std::string& sortie = resultat.sortie;
  // Searching backwards from position 0 tests that the output starts with this text.
  EXPECT_EQ(sortie.rfind("\nQuadravel : console de développement du module Resolution\n  1  test_complet\n", 0), 0u);
  // The typed answers are not echoed into the captured output, so each operation's text directly
  // follows the prompt.
  EXPECT_TRUE(contient(sortie, "Votre choix ? cmake -S '")) << sortie;
  EXPECT_TRUE(contient(sortie, "Votre choix ? Commande : Statut : 3\n")) << sortie;
  EXPECT_TRUE(contient(sortie, "Votre choix ? Choix inconnu.\n")) << sortie;
  EXPECT_TRUE(contient(sortie, "Votre choix ? Colonnes m=Lignes n=Couleurs c=\nTEST complet")) << sortie;
  EXPECT_TRUE(contient(sortie, "\n\nTEST réussi !\n")) << sortie;
  // The three numbers appear in the order they were entered.
  EXPECT_EQ(harness::lire_fichier(dossier.chemin / "test_complet.instance").rfind("2 1 3\n", 0), 0u);
}

// Both failures must end the session with status 2 and a message on standard error: a file that
// does not exist, then an input that ends before any choice is read.
TEST(ConsoleResolution, UneErreurFinitLaSessionCommeDansLesProgrammes) {
  ASSERT_TRUE(std::filesystem::exists(console)) << "build the target console_resolution";
  harness::dossier_temporaire dossier;
  auto refus = lancer_console(dossier.chemin, "3\nabsent\n");
  EXPECT_EQ(refus.statut, 2);
  EXPECT_EQ(refus.erreur, "Fatal error: exception Sys_error(\"absent: No such file or directory\")\n");
  auto fin = lancer_console(dossier.chemin, "");
  EXPECT_EQ(fin.statut, 2);
  EXPECT_EQ(fin.erreur, "Fatal error: exception End_of_file\n");
}

}  // namespace
