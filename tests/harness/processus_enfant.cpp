/*
 * Forks the test process to run a function with its standard streams on files in a temporary
 * directory, then gathers the status and both outputs. The parent writes the input file before
 * forking and reads the results only after waitpid, while the directory still exists.
 */
#include "processus_enfant.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "dossier_temporaire.hpp"
#include "platform/console.hpp"
#include "platform/programme.hpp"
#include "tests/harness/processus_outil.hpp"

namespace harness {

namespace fs = std::filesystem;

namespace {

// The child's side: never returns.
[[noreturn]] void vivre_enfant(const fs::path& repertoire, const fs::path& flux, const std::function<void()>& action) {
  if (std::freopen((flux / "entree").c_str(), "r", stdin) == nullptr ||
      std::freopen((flux / "sortie").c_str(), "w", stdout) == nullptr ||
      std::freopen((flux / "erreur").c_str(), "w", stderr) == nullptr || chdir(repertoire.c_str()) != 0)
    std::_Exit(126);
  platform::console::configurer_sortie();
  // _Exit skips the exit handlers and static destructors the child inherited from the test
  // process.
  std::_Exit(platform::executer_programme([] {}, action));
}

// A child killed by SIGKILL (9) gives 137, as a shell reports it.
int statut_de(int etat) {
  if (WIFEXITED(etat)) return WEXITSTATUS(etat);
  if (WIFSIGNALED(etat)) return 128 + WTERMSIG(etat);
  return -1;
}

}  // namespace

resultat_enfant executer_dans_enfant(const fs::path& repertoire, const std::string& entree,
                                     const std::function<void()>& action) {
  dossier_temporaire flux;
  ecrire_fichier(flux.chemin / "entree", entree);
  // Whatever the test process has buffered must not be written a second time by the child.
  std::fflush(nullptr);
  std::unique_lock<std::mutex> verrou = verrou_des_tuyaux();
  pid_t enfant = fork();
  // Runs in both processes: the child's copy of the mutex is released too, so its action can
  // itself run tools that take the lock.
  verrou.unlock();
  if (enfant < 0) throw std::runtime_error("fork");
  if (enfant == 0) vivre_enfant(repertoire, flux.chemin, action);
  int etat = 0;
  while (waitpid(enfant, &etat, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid");
  return resultat_enfant{statut_de(etat), lire_fichier(flux.chemin / "sortie"), lire_fichier(flux.chemin / "erreur")};
}

}  // namespace harness
