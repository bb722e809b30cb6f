/*
 * Runs a program in a forked child and returns its status and both outputs. The environment, paths
 * and argument array are built before the fork, so the child only has to redirect, change
 * directory and exec. The outputs go to files in a temporary directory, which the parent reads
 * after the child has ended; unlike a pipe, a file cannot fill up and block the child.
 */
#include "tests/harness/programme_lance.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

#include "tests/harness/dossier_temporaire.hpp"

extern char** environ;

namespace harness {

std::filesystem::path programme_construit(const std::string& nom) {
  return std::filesystem::path(QUADRAVEL_BINARY_DIR) / "programs" / nom;
}

namespace {

std::vector<std::string> environnement(const std::map<std::string, std::string>& variables) {
  std::vector<std::string> resultat;
  for (char** entree = environ; *entree != nullptr; ++entree) {
    const std::string ligne = *entree;
    // A name present in variables is dropped here whatever its value, so a changed variable
    // appears once in the result and a blank one not at all.
    if (!variables.contains(ligne.substr(0, ligne.find('=')))) resultat.push_back(ligne);
  }
  for (const auto& [nom, valeur] : variables)
    if (!valeur.empty()) resultat.push_back(nom + "=" + valeur);
  return resultat;
}

// A program ended by SIGTERM (15) gives 143.
int statut_de(int etat) { return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat); }

}  // namespace

resultat_programme lancer_programme(const std::filesystem::path& programme, const std::filesystem::path& repertoire,
                                    const std::map<std::string, std::string>& variables,
                                    const std::function<void()>& preparer) {
  dossier_temporaire captures;
  const std::string sortie = (captures.chemin / "sortie").string();
  const std::string erreurs = (captures.chemin / "erreurs").string();
  const std::vector<std::string> lignes = environnement(variables);
  std::vector<char*> env;
  // These pointers lead into lignes, which must stay alive and unchanged until the exec.
  for (const std::string& ligne : lignes) env.push_back(const_cast<char*>(ligne.c_str()));
  env.push_back(nullptr);
  const std::string chemin = programme.string();
  const std::string dossier = repertoire.string();
  char* argv[] = {const_cast<char*>(chemin.c_str()), nullptr};

  // Only async-signal-safe calls between fork and exec: the test may run other threads.
  const pid_t enfant = ::fork();
  if (enfant < 0) throw std::runtime_error("fork failed");
  if (enfant == 0) {
    const int entree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // dup2 clears close-on-exec on the copies, so 0, 1 and 2 survive the exec. The chdir comes
    // before it too: a relative programme is looked up from repertoire. Status 126 means this
    // set-up failed, 127 that the exec did.
    if (entree < 0 || out < 0 || err < 0 || ::dup2(entree, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
        ::chdir(dossier.c_str()) != 0)
      ::_exit(126);
    if (preparer) preparer();
    ::execve(chemin.c_str(), argv, env.data());
    ::_exit(127);
  }
  int etat = 0;
  // A signal handled by the test can interrupt the wait, which is then begun again.
  while (::waitpid(enfant, &etat, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  return {statut_de(etat), lire_fichier(sortie), lire_fichier(erreurs)};
}

}  // namespace harness
