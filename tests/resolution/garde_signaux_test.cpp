// A save interrupted by an end signal while its temporary file exists: seen from a child process
// that makes the temporary file exist and then receives the signal.
#include "resolution/garde_signaux.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <string>

#include "platform/erreurs.hpp"
#include "resolution/sortie_fichier.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

using ::testing::ElementsAre;

const std::string ancien = "ancien contenu\n";

using harness::noms_dans;

// Whether the working directory holds a temporary file of a save.
bool temporaire_present() {
  for (const std::string& nom : noms_dans("."))
    if (nom.starts_with(".quadravel-")) return true;
  return false;
}

using gestionnaire = void (*)(int);

gestionnaire disposition(int signal) {
  struct sigaction actuelle {};
  ::sigaction(signal, nullptr, &actuelle);
  return actuelle.sa_handler;
}

volatile sig_atomic_t recus = 0;
extern "C" void compter(int) { recus = recus + 1; }

class GardeSignaux : public ::testing::Test {
protected:
  void SetUp() override { harness::ecrire_fichier(dossier.chemin / "precieux", ancien); }
  harness::dossier_temporaire dossier;
};

TEST_F(GardeSignaux, UnSignalDeFinPendantLaSauvegardeRetireLeTemporaireEtTermineLeProgramme) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [signal] {
      Resolution::fichier_en_ecriture fichier("precieux");
      fichier.ecrire("nouveau contenu\n");
      if (!temporaire_present()) throw platform::Failure("no temporary file");
      ::raise(signal);
      throw platform::Failure("the signal did not end the process");
    });
    EXPECT_EQ(r.statut, 128 + signal) << r.erreur;
    EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("precieux"));
    EXPECT_EQ(harness::lire_fichier(dossier.chemin / "precieux"), ancien);
  }
}

// A signal ignored when the save begins (nohup's SIGHUP) stays ignored, one that the program
// handles itself stays its own; afterwards every disposition is the one from before.
TEST_F(GardeSignaux, UnSignalIgnoreOuTraiteResteCommeAvant) {
  harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [] {
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGINT, compter);
    Resolution::fichier_en_ecriture fichier("precieux");
    fichier.ecrire("nouveau contenu\n");
    if (disposition(SIGTERM) == SIG_DFL) throw platform::Failure("SIGTERM not guarded during the save");
    ::raise(SIGHUP);
    ::raise(SIGINT);
    if (recus != 1 || !temporaire_present()) throw platform::Failure("the save was disturbed");
    fichier.terminer();
    if (disposition(SIGTERM) != SIG_DFL || disposition(SIGINT) != compter || disposition(SIGHUP) != SIG_IGN)
      throw platform::Failure("dispositions not restored");
  });
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(harness::lire_fichier(dossier.chemin / "precieux"), "nouveau contenu\n");
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("precieux"));
}

// An abandoned save gives the signals back too, and a file that the guard did not create is
// never removed by it: a name taken already fails and stays.
TEST_F(GardeSignaux, UnAbandonOuUnEchecRendLesSignaux) {
  harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [] {
    { Resolution::fichier_en_ecriture abandonne("precieux"); }
    if (disposition(SIGINT) != SIG_DFL) throw platform::Failure("SIGINT still guarded");
    Resolution::garde_signaux garde;
    if (garde.creer("precieux", O_WRONLY | O_CREAT | O_EXCL, 0666) >= 0) throw platform::Failure("created");
    if (disposition(SIGTERM) != SIG_DFL) throw platform::Failure("SIGTERM guarded for nothing");
    ::raise(SIGTERM);
  });
  EXPECT_EQ(r.statut, 128 + SIGTERM) << r.erreur;
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("precieux"));
  EXPECT_EQ(harness::lire_fichier(dossier.chemin / "precieux"), ancien);
}

}  // namespace
