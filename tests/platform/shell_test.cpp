/*
 * Runs real shell commands through platform::executer_commande and checks the status returned, the
 * order of output, the environment the command sees and the caller's state afterwards. Tests that
 * capture output, change the root or alter signal handling do so in a child process, so the test
 * process keeps its own state. The status, NUL byte and locale tests call the runner directly.
 * Refused commands and a shell that cannot start are also tried on Resolution::d_d, through a
 * shared table.
 */
#include "platform/shell.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/console.hpp"
#include "platform/environnement_commande.hpp"
#include "platform/erreurs.hpp"
#include "resolution/outils_console.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/locales.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

struct cas_statut {
  const char* commande;
  int statut;
};

TEST(Shell, RendLeStatutDeSortieDuShell) {
  // A signal that kills the shell itself gives 255, the same value as a plain "exit 255", so the
  // two cannot be told apart. In the 137 case the outer shell survives its child and exits
  // normally with 137.
  const cas_statut cas[] = {
      {"true", 0},
      {"exit 3", 3},
      {"exit 255", 255},
      {"exit 127", 127},
      {"commande_qui_nexiste_pas_quadravel 2>/dev/null", 127},
      {"kill -9 $$", 255},
      {"kill -TERM $$", 255},
      {"exec 2>/dev/null; sh -c 'kill -9 $$'", 137},  // a killed child is the shell's own 128 + 9
      {"test \"$(printf '%s' 'a b')\" = 'a b'", 0},
      {"", 0},
  };
  for (const cas_statut& c : cas) EXPECT_EQ(platform::executer_commande(c.commande), c.statut) << c.commande;
}

TEST(Shell, LeShellEstBinShAvecDashC) {
  harness::dossier_temporaire dossier;
  // Under sh -c with no further operand, $0 is the name the shell was started with, so the command
  // prints its own argv[0].
  auto resultat =
      harness::executer_dans_enfant(dossier.chemin, "", [] { platform::executer_commande("printf '%s' \"$0\""); });
  EXPECT_EQ(resultat.sortie, "sh");
}

TEST(Shell, NeVideRienAvantLaCommande) {
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] {
    // This text is still in the program's buffer when the command writes straight to the shared
    // standard output, hence "commande;" comes first. A runner that flushed before starting the
    // shell would give "avant;commande;apres".
    platform::console::ecrire("avant;");
    platform::executer_commande("printf 'commande;'");
    platform::console::ecrire("apres");
  });
  EXPECT_EQ(resultat.statut, 0);
  EXPECT_EQ(resultat.sortie, "commande;avant;apres");
}

// The two runners that report a shell's failure: the platform's, and the model's own d_d.
struct coureur {
  const char* nom;
  int (*executer)(const std::string& ligne);
};
const coureur coureurs[] = {{"executer_commande", platform::executer_commande}, {"d_d", Resolution::d_d}};

TEST(Shell, UnOctetNulEstRefuseAuLieuDeCouperLaCommande) {
  // The explicit length, 4 + 1 + 8 = 13, keeps the NUL and what follows it. Passed on as a C
  // string, the line would shrink to "true" and succeed with 0.
  const std::string ligne("true\0; exit 3", 13);
  for (const coureur& c : coureurs) {
    SCOPED_TRACE(c.nom);
    try {
      c.executer(ligne);
      // Reached only when the runner returns instead of throwing.
      ADD_FAILURE() << "pas d'erreur";
    } catch (const platform::Sys_error& erreur) {
      EXPECT_EQ(erreur.texte(), ligne + ": Invalid argument");
    }
  }
}

// Exit status by which the child reports that the root could not be changed; it differs from the 2
// expected of an uncaught error.
constexpr int sans_chroot = 77;

// Hides /bin/sh from the child only: its root becomes its empty working directory. A chroot
// needs no mount namespace, so this also works inside a chroot or a container.
void cacher_le_shell() {
  // chroot leaves the working directory as it was, so chdir follows to start from the new root.
  // _Exit leaves at once, without exit handlers, so the status reaches the parent as given.
  if (chroot(".") != 0 || chdir("/") != 0) std::_Exit(sans_chroot);
}

TEST(Shell, SysErrorQuandAucunShellNeDemarre) {
  harness::dossier_temporaire dossier;
  for (const coureur& c : coureurs) {
    SCOPED_TRACE(c.nom);
    auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [&c] {
      cacher_le_shell();
      c.executer("exit 0");
    });
    // The skip leaves the whole test, so the remaining runner is not tried either.
    if (resultat.statut == sans_chroot) GTEST_SKIP() << "no chroot allowed here";
    EXPECT_EQ(resultat.statut, 2);
    EXPECT_EQ(resultat.erreur, "Fatal error: exception Sys_error(\"exit 0: No such file or directory\")\n");
  }
}

// This process's environment, sorted.
std::vector<std::string> environnement() {
  std::vector<std::string> lignes;
  for (char** entree = environ; *entree != nullptr; ++entree) lignes.emplace_back(*entree);
  std::sort(lignes.begin(), lignes.end());
  return lignes;
}

// The lines of a text, sorted.
std::vector<std::string> lignes_triees(const std::string& texte) {
  std::vector<std::string> lignes;
  for (std::size_t debut = 0; debut < texte.size();) {
    // A last line without a newline makes find return npos, which min brings back to the text's
    // size. "a\nb" gives "a" from 0 to 1, then "b" from 2 to 3; a final newline adds no empty
    // line.
    const std::size_t fin = std::min(texte.find('\n', debut), texte.size());
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 1;
  }
  std::sort(lignes.begin(), lignes.end());
  return lignes;
}

// What a command sees of LC_ALL=valeur once the runner has moved it aside: every other category
// set to it, and UTF-8 characters.
std::vector<std::string> lc_all_reparti(const std::string& valeur) {
  // LC_ALL is missing from the list on purpose: if set, it would override LC_CTYPE and every other
  // category.
  std::vector<std::string> vues{"LC_CTYPE=C.UTF-8"};
  for (const char* categorie : {"LC_COLLATE", "LC_MONETARY", "LC_NUMERIC", "LC_TIME", "LC_MESSAGES", "LC_PAPER",
                                "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"})
    vues.push_back(std::string(categorie) + "=" + valeur);
  return vues;
}

struct cas_locale {
  const char* nom;
  std::map<std::string, std::string> parent;  // the program's locale variables (empty ones set empty)
  std::vector<std::string> vues;              // the command's
};

// The command's locale variables, then the character set its setlocale(LC_ALL, "") gives (the C
// library's complaints included: a locale it cannot load, for instance).
constexpr const char* vue_locale = "{ env | grep -E '^(LANG|LANGUAGE|LC_[A-Z]+)='; locale charmap; } > vue 2>&1";

TEST(Shell, LesCommandesOntToujoursDesCaracteresUtf8) {
  const std::vector<std::string> lc_all_c = lc_all_reparti("C");
  std::vector<std::string> lc_all_c_et_lang = lc_all_c;
  lc_all_c_et_lang.push_back("LANG=C.UTF-8");
  // Three outcomes are covered. A loadable UTF-8 locale is left alone; a C or POSIX one gets
  // LC_CTYPE=C.UTF-8, with a non-empty LC_ALL spread over the other categories; a locale that
  // cannot be loaded gets LC_ALL=C.UTF-8 over the rest. An empty LC_ALL counts as unset and stays.
  // Under LC_ALL=C, the parent's LC_MESSAGES=C.UTF-8 was already overridden, so the command must
  // see C there.
  const cas_locale cas[] = {
      {"aucune variable", {}, {"LC_CTYPE=C.UTF-8"}},
      {"LANG=C", {{"LANG", "C"}}, {"LANG=C", "LC_CTYPE=C.UTF-8"}},
      {"LANGUAGE gardé", {{"LANGUAGE", "fr"}}, {"LANGUAGE=fr", "LC_CTYPE=C.UTF-8"}},
      {"LC_ALL vide", {{"LC_ALL", ""}, {"LANG", "POSIX"}}, {"LANG=POSIX", "LC_ALL=", "LC_CTYPE=C.UTF-8"}},
      {"LC_ALL=C", {{"LC_ALL", "C"}}, lc_all_c},
      {"LC_ALL=POSIX", {{"LC_ALL", "POSIX"}}, lc_all_reparti("POSIX")},
      {"LC_ALL=C sur LC_CTYPE=C.UTF-8", {{"LC_ALL", "C"}, {"LC_CTYPE", "C.UTF-8"}}, lc_all_c},
      {"LC_ALL=C sur une LANG UTF-8",
       {{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}, {"LC_MESSAGES", "C.UTF-8"}},
       lc_all_c_et_lang},
      {"LC_CTYPE=C, LC_MESSAGES en UTF-8",
       {{"LC_CTYPE", "C"}, {"LC_MESSAGES", "C.UTF-8"}},
       {"LC_CTYPE=C.UTF-8", "LC_MESSAGES=C.UTF-8"}},
      {"LC_ALL=C.UTF-8 laissée", {{"LC_ALL", "C.UTF-8"}}, {"LC_ALL=C.UTF-8"}},
      {"LANG=C.UTF-8 laissée", {{"LANG", "C.UTF-8"}}, {"LANG=C.UTF-8"}},
      {"LANG=C.utf8 laissée", {{"LANG", "C.utf8"}}, {"LANG=C.utf8"}},
      {"LC_CTYPE=C.UTF-8 laissée", {{"LANG", "C"}, {"LC_CTYPE", "C.UTF-8"}}, {"LANG=C", "LC_CTYPE=C.UTF-8"}},
      {"LANG absente", {{"LANG", "qq_QQ.UTF-8"}}, {"LANG=qq_QQ.UTF-8", "LC_ALL=C.UTF-8"}},
      {"LC_ALL absente", {{"LC_ALL", "qq_QQ.UTF-8"}}, {"LC_ALL=C.UTF-8"}},
      {"une catégorie absente",
       {{"LANG", "C.UTF-8"}, {"LC_TIME", "qq_QQ.UTF-8"}},
       {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "LC_TIME=qq_QQ.UTF-8"}},
  };
  harness::dans_dossier_temporaire dossier;
  for (const cas_locale& c : cas) {
    SCOPED_TRACE(c.nom);
    platform::variables_temporaires variables;
    harness::adopter(harness::locale_posix, variables);
    // Set after the base locale, so the case's own values win for a variable named in both.
    for (const auto& [nom, valeur] : c.parent) variables.fixer(nom, valeur.c_str());
    // Taken once the case's variables are in place: the adjustments made for the command must not
    // remain in the caller's environment.
    const std::vector<std::string> avant = environnement();
    // The group's status is that of its last command, locale charmap, so a grep without a match
    // does not count.
    ASSERT_EQ(platform::executer_commande(vue_locale), 0);
    EXPECT_EQ(environnement(), avant);
    std::vector<std::string> attendues = c.vues;
    // The line printed by locale charmap. Standard error goes to the same file, so a warning would
    // add a line and break the equality.
    attendues.push_back("UTF-8");
    std::sort(attendues.begin(), attendues.end());
    EXPECT_EQ(lignes_triees(harness::lire_fichier("vue")), attendues);
  }
}

// The child's report: each command's status, then whether SIGCHLD's disposition came back.
void executer_sous(const struct sigaction& disposition) {
  ::sigaction(SIGCHLD, &disposition, nullptr);
  std::string rapport;
  for (const char* commande : {"true", "exit 3", "kill -9 $$"})
    rapport += std::to_string(platform::executer_commande(commande)) + " ";
  struct sigaction apres {};
  ::sigaction(SIGCHLD, nullptr, &apres);
  // Only the handler and SA_NOCLDWAIT are compared; a change in the mask or in other flags would
  // go unnoticed.
  const bool rendue = apres.sa_handler == disposition.sa_handler &&
                      (apres.sa_flags & SA_NOCLDWAIT) == (disposition.sa_flags & SA_NOCLDWAIT);
  platform::console::ecrire(rapport + (rendue ? "rendue" : "changée"));
}

// A handler of the program's own, so that one case must give back a real function and not just
// SIG_IGN or SIG_DFL.
void rien(int) {}

TEST(Shell, LeStatutRevientQuandLeParentNAttendPasSesEnfants) {
  struct cas_sigchld {
    const char* nom;
    void (*action)(int);
    int options;
  };
  // With SIGCHLD ignored or SA_NOCLDWAIT set, the kernel discards an ended child's status and a
  // wait fails with ECHILD. The runner must still return the true status in each case, then put
  // the disposition back.
  const cas_sigchld cas[] = {{"ignoré", SIG_IGN, 0},
                             {"défaut sans attente", SIG_DFL, SA_NOCLDWAIT},
                             {"attrapé sans attente", rien, SA_NOCLDWAIT | SA_RESTART}};
  harness::dossier_temporaire dossier;
  for (const cas_sigchld& c : cas) {
    SCOPED_TRACE(c.nom);
    struct sigaction disposition {};
    disposition.sa_handler = c.action;
    disposition.sa_flags = c.options;
    sigemptyset(&disposition.sa_mask);
    // The disposition is installed inside the child, since it applies to a whole process and would
    // otherwise disturb the harness's own wait.
    const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [&] { executer_sous(disposition); });
    EXPECT_EQ(resultat.erreur, "");
    EXPECT_EQ(resultat.sortie, "0 3 255 rendue");
  }
}

}  // namespace
