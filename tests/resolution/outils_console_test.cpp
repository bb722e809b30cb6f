/*
 * Runs the Resolution console helpers against real streams and checks what they leave there.
 * Except for the exit statuses of d_d, the calls happen in a child process that receives its input
 * as one string, and the parent compares the captured output, error text and status. Some tests
 * mix buffered writes with shell commands, since their order in the output shows when the buffer
 * was flushed.
 */
#include "resolution/outils_console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

struct cas_entier {
  const char* ligne;
  int valeur;
};

TEST(OutilsConsole, ReadIntLitUneLigneEntiere) {
  // A refused line gives 0 but is still consumed, so each input line yields one output line.
  // Underscores may follow a digit but not lead ("1__0_" is 10, "_1" is 0), and a value past the
  // int range is refused, not wrapped.
  const cas_entier cas[] = {
      {"42", 42},
      {"-7", -7},
      {"0x1F", 31},
      {"0X1f", 31},
      {"0o17", 15},
      {"0b101", 5},
      {"0B11", 3},
      {"-0x10", -16},
      {"1_000", 1000},
      {"1__0_", 10},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 0},
      {" 42", 0},
      {"+42", 0},
      {"4 2", 0},
      {"42 ", 0},
      {"abc", 0},
      {"", 0},
      {"_1", 0},
      {"0x", 0},
      {"42\r", 0},
      {"-", 0},
      {"0b2", 0},
  };
  std::string entree;
  for (const cas_entier& c : cas) entree += std::string(c.ligne) + "\n";
  entree += "17";  // a last line without its line feed is still a line
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, entree, [] {
    // The loop has no exit of its own: read_int ends the child once the input runs out, after the
    // 17.
    for (;;) {
      platform::console::ecrire_entier(Resolution::read_int());
      platform::console::ecrire("\n");
    }
  });
  std::string attendu;
  for (const cas_entier& c : cas) attendu += std::to_string(c.valeur) + "\n";
  EXPECT_EQ(resultat.sortie, attendu + "17\n");
  // The end of the input is not a 0: it ends the caller.
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreur, "Fatal error: exception End_of_file\n");
}

TEST(OutilsConsole, ReadIntMontreLaQuestionAvantDeLire) {
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, "5\n", [] {
    platform::console::ecrire("n=");
    int valeur = Resolution::read_int();
    // The command writes straight to the shared output. Had read_int left "n=" in the buffer, the
    // result would be "[commande]n=5".
    Resolution::d_d("printf '[commande]'");
    platform::console::ecrire_entier(valeur);
  });
  EXPECT_EQ(resultat.sortie, "n=[commande]5");
}

TEST(OutilsConsole, PsAjouteUneFinDeLigneSansVider) {
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] {
    Resolution::ps("bonjour");
    // "bonjour" is still buffered here and comes out later, hence after "commande;".
    Resolution::d_d("printf 'commande;'");
    Resolution::ps("");
  });
  EXPECT_EQ(resultat.sortie, "commande;bonjour\n\n");
}

TEST(OutilsConsole, DDRendLeStatutSansLever) {
  EXPECT_EQ(Resolution::d_d("true"), 0);
  EXPECT_EQ(Resolution::d_d("exit 3"), 3);
  // The shell dies by a signal and so has no exit code of its own; d_d gives 255.
  EXPECT_EQ(Resolution::d_d("kill -9 $$"), 255);
  EXPECT_EQ(Resolution::d_d("exit 127"), 127) << "a command's own 127 is a status";
}

TEST(OutilsConsole, PrintSignatureListeLesDeclarationsDuModule) {
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] {
    int statut = Resolution::print_signature();
    platform::console::ecrire("\nstatut=");
    platform::console::ecrire_entier(statut);
  });
  const std::string& sortie = resultat.sortie;
  for (const char* attendu :
       {"// resolution/outils_console.hpp\n", "int print_signature();\n", "void test_complet(int m, int n, int c);\n",
        "// resolution/modele.hpp\n", "plateau plateau_of_instance(const instance& inst);\n",
        "// resolution/solveur.hpp\n", "// resolution/generateur.hpp\n", "instance generer_instance_solution(int n, int m, int c);\n"})
    EXPECT_NE(sortie.find(attendu), std::string::npos) << attendu;
  EXPECT_EQ(sortie.find("#include"), std::string::npos);
  // The suffix is 9 characters long; the size test keeps the subtraction from wrapping on a
  // shorter output.
  EXPECT_TRUE(sortie.size() >= 9 && sortie.compare(sortie.size() - 9, 9, "\nstatut=0") == 0) << sortie;
}

TEST(OutilsConsole, ExEcritLaLigneQuiOuvreLaConsoleDuModule) {
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] { Resolution::ex(); });
  const std::string& ligne = resultat.sortie;
  // The first line feed must also be the last character. An empty output would pass here, as both
  // sides become npos, but fails the prefix check below.
  EXPECT_EQ(ligne.find('\n'), ligne.size() - 1);
  EXPECT_EQ(ligne.rfind("cmake -S '", 0), 0u) << ligne;
  EXPECT_NE(ligne.find("--target console_resolution"), std::string::npos) << ligne;
  EXPECT_TRUE(ligne.find("build-console/tools/console_resolution\n") != std::string::npos) << ligne;
}

}  // namespace
