/*
 * Checks what running a command through the shell gives back: its status, the order of its output
 * against text the program has buffered, and an exception when the command cannot be run. Cases
 * that capture output or alter the process run in a child; the others call the runner directly.
 * Two runners share the failure tests through a table of function pointers.
 */
#include "platform/shell.hpp"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cstdlib>

#include "platform/console.hpp"
#include "platform/erreurs.hpp"
#include "resolution/outils_console.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

struct cas_statut {
  const char* commande;
  int statut;
};

TEST(Shell, RendLeStatutDeSortieDuShell) {
  // 255 stands both for exit 255 and for a shell itself killed by a signal, so the number alone
  // does not tell them apart.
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
  auto resultat =
      harness::executer_dans_enfant(dossier.chemin, "", [] { platform::executer_commande("printf '%s' \"$0\""); });
  EXPECT_EQ(resultat.sortie, "sh");
}

TEST(Shell, NeVideRienAvantLaCommande) {
  harness::dossier_temporaire dossier;
  auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] {
    // Still buffered when the shell writes straight to the shared output, which is why the
    // command's text comes first.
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
  // The explicit length, 4 + 1 + 8 = 13, keeps what follows the null; without it the string would
  // end at "true".
  const std::string ligne("true\0; exit 3", 13);
  for (const coureur& c : coureurs) {
    SCOPED_TRACE(c.nom);
    try {
      c.executer(ligne);
      ADD_FAILURE() << "pas d'erreur";
    } catch (const platform::Sys_error& erreur) {
      EXPECT_EQ(erreur.texte(), ligne + ": Invalid argument");
    }
  }
}

constexpr int sans_espace_de_noms = 77;

// Hides /bin/sh behind /dev/null in a private mount namespace of the child only.
void cacher_le_shell() {
  // Propagation is turned off before the bind mount, which could otherwise spread to the parent
  // namespace.
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    std::_Exit(sans_espace_de_noms);
  // /dev/null is not executable, so starting the shell fails with "Permission denied".
  if (mount("/dev/null", "/bin/sh", nullptr, MS_BIND, nullptr) != 0) std::_Exit(sans_espace_de_noms);
}

TEST(Shell, SysErrorQuandAucunShellNeDemarre) {
  harness::dossier_temporaire dossier;
  for (const coureur& c : coureurs) {
    SCOPED_TRACE(c.nom);
    auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [&c] {
      cacher_le_shell();
      c.executer("exit 0");
    });
    // Tested before the expectations, since a child that could not hide the shell never ran the
    // command.
    if (resultat.statut == sans_espace_de_noms) GTEST_SKIP() << "no private mount namespace here";
    EXPECT_EQ(resultat.statut, 2);
    EXPECT_EQ(resultat.erreur, "Fatal error: exception Sys_error(\"exit 0: Permission denied\")\n");
  }
}

}  // namespace
