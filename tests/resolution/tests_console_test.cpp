/*
 * Runs the interactive operations test_complet, test_resolution and lecture_et_resolution end to
 * end, with scripted answers as their input. The fixture starts each run in a child process inside
 * a temporary folder, then the tests compare the output, the error text, the status and the files
 * left behind. Instances are mostly random, so the expected text is usually built from the
 * instance file that the run itself wrote. The helper functions assemble these texts, and where
 * the solver's trace lies in between, only the start or the end of the output is compared.
 */
#include "resolution/tests_console.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"
#include "tests/resolution/tirages_scriptes.hpp"

namespace {

namespace fs = std::filesystem;
using harness::lire_fichier;

// The console operations run in a child whose current directory is a fresh one.
class Console : public ::testing::Test {
protected:
  // Each call starts a new child in the same folder, so files written by one run, or put there by
  // the test, are seen by the next run of that test.
  harness::resultat_enfant lancer(const std::string& entree, const std::function<void()>& action) {
    return harness::executer_dans_enfant(dossier.chemin, entree, action);
  }
  std::string lire(const std::string& nom) const { return lire_fichier(dossier.chemin / nom); }
  bool existe(const std::string& nom) const { return fs::exists(dossier.chemin / nom); }
  // Gives bare names in no particular order, so callers should rely only on the count or sort the
  // names first.
  std::vector<std::string> fichiers() const {
    std::vector<std::string> noms;
    for (const auto& entree : fs::directory_iterator(dossier.chemin)) noms.push_back(entree.path().filename().string());
    return noms;
  }

  // GoogleTest builds a new fixture for each test, so no test sees the files of another.
  harness::dossier_temporaire dossier;
};

// The size comparison comes first because the subtraction would wrap for a text shorter than the
// ending, and compare would then throw.
bool finit_par(const std::string& texte, const std::string& fin) {
  return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

const std::string question_ecrasement(const std::string& nom) {
  return "Quadravel - ecriture_instance : le fichier '" + nom + "' existe deja. Voulez-vous l'ecraser ? [O/n]\n";
}

// What test_complet writes when its instance prints as `instance` and the reads give `lectures`.
std::string sortie_test_complet(const std::string& instance, const char* lecture_instance, const char* lecture_plateau,
                                const std::string& question_instance = "", const std::string& question_plateau = "") {
  // The instance is expected twice, once as created and once after the conversion to a board and
  // back to text. The two questions default to empty because they appear only when the file to
  // write already exists.
  return "\nTEST complet : création, écriture, lecture, conversion (pas résolution) ... en cours\n"
         "\nTest création aléatoire d'un instance : check !\n" +
         instance + "Test affichage instance : check !\n" + question_instance +
         "Test ecriture instance dans le fichier externe 'test_complet.instance' : check !\n"
         "Test lecture instance depuis le meme fichier externe : " +
         lecture_instance +
         "\nTest double conversion plateau <-> instance (pas résolution) : check !\n"
         "Test conversion instance -> plateau : check !\n" +
         instance + "Test affichage plateau : check !\n" + question_plateau +
         "Test lecture plateau depuis le meme fichier externe : " + lecture_plateau + "\n";
}

TEST_F(Console, TestCompletDansUnDossierVide) {
  auto resultat = lancer("", [] { Resolution::test_complet(3, 2, 4); });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  // The pieces are random, so the file just written supplies the text expected on the output. Only
  // its header is known beforehand: m, n and c, in the order of the arguments.
  std::string instance = lire("test_complet.instance");
  EXPECT_EQ(lire("test_complet.plateau"), instance);
  EXPECT_EQ(instance.rfind("3 2 4\n", 0), 0u);
  EXPECT_EQ(resultat.sortie, sortie_test_complet(instance, "check !", "check !") + "\n\nTEST réussi !\n");
}

// One run over existing files: the answers typed, how the child ends, and which of the two files
// lost its old content.
struct cas_reprise {
  const char* reponses;
  int statut;
  const char* erreur;
  bool instance_ecrasee;
  bool plateau_ecrase;
};

TEST_F(Console, TestCompletSurSesPropresFichiersDemandeAvantDEcraser) {
  // Only the exact answer "n" refuses: an empty line, "N" and "non" all let the write go on. The
  // instance is asked about first, so "o" then "n" replaces it and keeps the old board, while an
  // empty input fails at the first question and changes nothing.
  const cas_reprise cas[] = {
      {"o\n\n", 0, "", true, true},
      {"N\nnon\n", 0, "", true, true},
      {"n\n", 2, "Fatal error: exception Resolution.Ecriture_refusee\n", false, false},
      {"o\nn\n", 2, "Fatal error: exception Resolution.Ecriture_refusee\n", true, false},
      {"", 2, "Fatal error: exception End_of_file\n", false, false},
  };
  // The runs below ask for a 2 by 2 board with 3 colours, whose header is "2 2 3". A rewritten
  // file therefore cannot equal this text by chance.
  const std::string ancien = "1 1 4\n9 9 9 9\n";
  for (const cas_reprise& c : cas) {
    // Both files are restored for each case, since an earlier case may have replaced them.
    harness::ecrire_fichier(dossier.chemin / "test_complet.instance", ancien);
    harness::ecrire_fichier(dossier.chemin / "test_complet.plateau", ancien);
    auto resultat = lancer(c.reponses, [] { Resolution::test_complet(2, 2, 3); });
    EXPECT_EQ(resultat.statut, c.statut) << c.reponses;
    EXPECT_EQ(resultat.erreur, c.erreur) << c.reponses;
    std::string instance = lire("test_complet.instance");
    EXPECT_EQ(instance != ancien, c.instance_ecrasee) << c.reponses;
    EXPECT_EQ(lire("test_complet.plateau") != ancien, c.plateau_ecrase) << c.reponses;
    // A completed run leaves the new instance on disk, so its whole output can be rebuilt. After a
    // refusal or the end of the input that instance is lost, and only the last question is
    // checked: the one about the first file left untouched.
    if (c.statut == 0)
      EXPECT_EQ(resultat.sortie,
                sortie_test_complet(instance, "check !", "check !", question_ecrasement("test_complet.instance"),
                                    question_ecrasement("test_complet.plateau")) +
                    "\n\nTEST réussi !\n");
    else
      EXPECT_TRUE(finit_par(resultat.sortie,
                            question_ecrasement(c.instance_ecrasee ? "test_complet.plateau" : "test_complet.instance")))
          << resultat.sortie;
  }
}

TEST_F(Console, TestCompletDitQuIlAEchoueQuandUneRelectureDiffere) {
  // A FIFO under the instance's name: a helper drains what the test writes, then feeds it
  // another instance when the test reads it back.
  const std::string fifo = (dossier.chemin / "test_complet.instance").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The trailing & lets std::system return at once, which is needed because opening a FIFO blocks
  // until the other end is opened too. The first cat ends when the test closes its writing side,
  // and only then is the other instance offered. The timeouts keep the helper from waiting forever
  // if the test never opens the FIFO.
  const std::string aide = "{ timeout 30 cat '" + fifo +
                           "' >/dev/null; printf '1 1 4\\n9 9 9 9\\n' | timeout 30 tee '" + fifo + "' >/dev/null; } &";
  ASSERT_EQ(std::system(aide.c_str()), 0);
  // The FIFO already exists under the instance's name, so the overwrite question is asked and
  // needs its "o".
  auto resultat = lancer("o\n", [] { Resolution::test_complet(1, 1, 4); });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  // The board file supplies the generated instance here: the FIFO stores nothing, and opening it
  // again would block. A failed comparison is only reported in the text, so the status stays 0.
  std::string instance = lire("test_complet.plateau");
  EXPECT_EQ(resultat.sortie,
            sortie_test_complet(instance, "fail ...", "check !", question_ecrasement("test_complet.instance")) +
                "\n\nTEST échoué !\n");
}

TEST_F(Console, TestCompletLaissePasserLesErreursDuGenerateur) {
  // With 0 colours the generator raises after the title is printed and before a file is created.
  auto resultat = lancer("", [] { Resolution::test_complet(2, 2, 0); });
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.sortie,
            "\nTEST complet : création, écriture, lecture, conversion (pas résolution) ... en cours\n");
  EXPECT_TRUE(fichiers().empty());
}

// Written at both the start and the end of a complete test_resolution run.
const std::string banniere =
    "\n################################################################################"
    "\n##     Quadravel : test de résolution naïve sur des instances aléatoires      ##"
    "\n################################################################################\n";

// This order fixes the order of the scripted answers: "1\n4\n2\n1\n" means one trial, 4 colours, 2
// columns and 1 row. Answers are not echoed, so the questions follow each other directly in the
// output.
const std::string questions =
    "\n\tCombien voulez-vous faire d'essais ? Nb="
    "\n\tCombien voulez-vous de couleurs différents ? c="
    "\n\tCombien voulez-vous de colonnes ? m="
    "\n\tCombien voulez-vous de lignes ? n=";

TEST_F(Console, TestResolutionSansEssaiPoseQuandMemeSesQuatreQuestions) {
  // The last four answers are not valid integers and are read as 0, which, like a negative number,
  // means no trial. The bad answer still uses up its line, so the other three keep their places.
  for (const char* nb : {"0", "-2", "abc", " 1", "+1", ""}) {
    auto resultat = lancer(std::string(nb) + "\n3\n2\n2\n", [] { Resolution::test_resolution(); });
    EXPECT_EQ(resultat.statut, 0) << nb << resultat.erreur;
    EXPECT_EQ(resultat.sortie,
              banniere + questions + "\n\tLes tests vont commencer." + "\nLes test sont finis." + banniere)
        << nb;
    EXPECT_TRUE(fichiers().empty()) << nb;
  }
}

TEST_F(Console, TestResolutionFinDeLEntreeAUneQuestion) {
  // The input stops after two answers. The third question must already be on the output when the
  // read fails.
  auto resultat = lancer("1\n3\n", [] { Resolution::test_resolution(); });
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreur, "Fatal error: exception End_of_file\n");
  EXPECT_TRUE(finit_par(resultat.sortie, "\n\tCombien voulez-vous de colonnes ? m=")) << resultat.sortie;
}

// The text of one trial around what the solver writes.
std::string debut_essai(int k, const std::string& instance) {
  return "\n\t\tTest numéro " + std::to_string(k) + ".\n\t\t Instance aléatoire crée :\n" + instance +
         "\n\t\t Résolution en cour ...";
}
std::string fin_essai(const std::string& instance) {
  return "\n\t\t Instance qu'on voulait résoudre :\n" + instance + "\n\t\t Voulez-vous continuer ?[O/n]";
}

// The final empty line of the input answers the question about continuing.
TEST_F(Console, TestResolutionUnEssaiResolu) {
  // One cell: every instance is solved by its own piece.
  auto resultat = lancer("1\n4\n1\n1\n\n", [] { Resolution::test_resolution(); });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  std::string instance = lire("test_resolution_1.instance");
  EXPECT_EQ(lire("test_resolution_1.plateau"), instance);
  std::string debut = banniere + questions + "\n\tLes tests vont commencer." + debut_essai(1, instance);
  // The solution appears twice: the solver announces it, then test_resolution prints the board it
  // got back.
  std::string fin = "\n\nUne solution a été trouvée. La voici :\n" + instance + instance + fin_essai(instance) +
                    "\nLes test sont finis." + banniere;
  EXPECT_EQ(resultat.sortie.rfind(debut, 0), 0u) << resultat.sortie;
  EXPECT_TRUE(finit_par(resultat.sortie, fin)) << resultat.sortie;
}

TEST_F(Console, TestResolutionSansSolutionEcritLeVerdictEtContinue) {
  // Each trial: two pieces of two columns and one row that fit neither way round,
  // (droite 1, gauche 2) and (droite 3, gauche 4), every other edge 1.
  auto resultat = lancer("2\n4\n2\n1\nN\nnon\n", [] {
    // A trial uses eight draws, four per piece, and each edge is the draw plus one: 0 0 1 0 gives
    // "1 1 2 1" and 2 0 3 0 gives "3 1 4 1". The file lists the piece drawn last first. The script
    // must stay alive during the call, hence the named local.
    tirages_scriptes tirages(suite_de_tirages({0, 0, 1, 0, 2, 0, 3, 0, 0, 0, 1, 0, 2, 0, 3, 0}));
    Resolution::test_resolution();
  });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  std::string instance = lire("test_resolution_1.instance");
  EXPECT_EQ(instance, "2 1 4\n3 1 4 1\n1 1 2 1\n");
  EXPECT_EQ(lire("test_resolution_2.instance"), instance);
  EXPECT_FALSE(existe("test_resolution_1.plateau"));
  EXPECT_FALSE(existe("test_resolution_2.plateau"));
  std::string verdict =
      "\n\nAucune solution n'a été trouvée.\n\n\t\t/!/ \tErreur Aucune solution !\n" + fin_essai(instance);
  // Both trials have the same instance and verdict, so the second trial's opening is searched for
  // from the first verdict onward, which shows that the run went on.
  std::string::size_type premier = resultat.sortie.find(verdict);
  ASSERT_NE(premier, std::string::npos) << resultat.sortie;
  EXPECT_NE(resultat.sortie.find(debut_essai(2, instance), premier), std::string::npos);
  EXPECT_TRUE(finit_par(resultat.sortie, verdict + "\nLes test sont finis." + banniere));
}

TEST_F(Console, TestResolutionSArreteSurN) {
  // Three trials are requested, but the "n" after the first one ends the program with an
  // exception. That trial's two files are written before the question, so they remain.
  auto resultat = lancer("3\n4\n1\n1\nn\n", [] { Resolution::test_resolution(); });
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreur, "Fatal error: exception Resolution.Interuption_clavier\n");
  EXPECT_TRUE(finit_par(resultat.sortie, fin_essai(lire("test_resolution_1.instance")))) << resultat.sortie;
  EXPECT_EQ(fichiers().size(), 2u);
  EXPECT_TRUE(existe("test_resolution_1.plateau"));
}

TEST_F(Console, TestResolutionSArreteQuandOnRefuseDEcraserLaSolution) {
  harness::ecrire_fichier(dossier.chemin / "test_resolution_1.plateau", "ancien");
  // The last "n" meets the overwrite question, which comes before the one about continuing. The
  // instance file is new and raises no question.
  auto resultat = lancer("1\n4\n1\n1\nn\n", [] { Resolution::test_resolution(); });
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreur, "Fatal error: exception Resolution.Ecriture_refusee\n");
  EXPECT_TRUE(finit_par(resultat.sortie, question_ecrasement("test_resolution_1.plateau")));
  EXPECT_EQ(lire("test_resolution_1.plateau"), "ancien");
}

const std::string debut_lecture(const std::string& nom) {
  return "\nLecture de l'instance enregistrée dans le fichier : " + nom + "\nDébut de la résolution";
}

TEST_F(Console, LectureEtResolutionDUnFichierResoluble) {
  // Two columns, one row, listed [b, a]: a's right edge meets b's left one.
  harness::ecrire_fichier(dossier.chemin / "x.instance", "2 1 4\n3 1 2 1\n2 1 1 1\n");
  auto resultat = lancer("", [] { Resolution::lecture_et_resolution("x.instance"); });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  const std::string solution = "2 1 4\n2 1 1 1\n3 1 2 1\n";
  // The result goes to the input's name with "solution_" in front, and its pieces are in board
  // order, so the two lines are swapped compared with the input.
  EXPECT_EQ(lire("solution_x.instance"), solution);
  EXPECT_EQ(resultat.sortie.rfind(debut_lecture("x.instance"), 0), 0u) << resultat.sortie;
  EXPECT_TRUE(finit_par(resultat.sortie, "\n\nUne solution a été trouvée. La voici :\n" + solution + solution));
}

TEST_F(Console, LectureEtResolutionSansSolutionRevientNormalement) {
  // Neither order fits: a right edge of 3 would meet a left edge of 2, or 1 would meet 4. The
  // missing solution is reported as text and the status stays 0.
  harness::ecrire_fichier(dossier.chemin / "x.instance", "2 1 4\n3 1 4 1\n1 1 2 1\n");
  auto resultat = lancer("", [] { Resolution::lecture_et_resolution("x.instance"); });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  EXPECT_TRUE(
      finit_par(resultat.sortie, "\n\nAucune solution n'a été trouvée.\n\n\t\t/!/ \tErreur Aucune solution !\n"));
  EXPECT_FALSE(existe("solution_x.instance"));
}

TEST_F(Console, LectureEtResolutionDUnFichierAbsent) {
  auto resultat = lancer("", [] { Resolution::lecture_et_resolution("absent.instance"); });
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreur, "Fatal error: exception Sys_error(\"absent.instance: No such file or directory\")\n");
  // The line announcing the start of the solving is absent, as the file is opened before it is
  // printed.
  EXPECT_EQ(resultat.sortie, "\nLecture de l'instance enregistrée dans le fichier : absent.instance");
}

TEST_F(Console, LectureEtResolutionGardeLaPartieRepertoireDuNom) {
  fs::create_directory(dossier.chemin / "d");
  harness::ecrire_fichier(dossier.chemin / "d" / "x", "1 1 4\n1 2 3 4\n");
  // The prefix goes before the whole path, not before the file name, so "d/x" becomes
  // "solution_d/x". Without a folder of that name the write fails; the second run succeeds once
  // the folder exists.
  auto sans_repertoire = lancer("", [] { Resolution::lecture_et_resolution("d/x"); });
  EXPECT_EQ(sans_repertoire.statut, 2);
  EXPECT_EQ(sans_repertoire.erreur, "Fatal error: exception Sys_error(\"solution_d/x: No such file or directory\")\n");

  fs::create_directory(dossier.chemin / "solution_d");
  auto resultat = lancer("", [] { Resolution::lecture_et_resolution("d/x"); });
  ASSERT_EQ(resultat.statut, 0) << resultat.erreur;
  EXPECT_EQ(lire("solution_d/x"), "1 1 4\n1 2 3 4\n");
  EXPECT_EQ(resultat.sortie.rfind(debut_lecture("d/x"), 0), 0u);
}

}  // namespace
