#include "platform/shell.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "platform/environnement_commande.hpp"
#include "platform/erreurs.hpp"

namespace platform {

namespace {

constexpr int statut_shell_introuvable = 127;

// The shell's status as this runner reports it; errno as system() left it.
int statut_de(const std::string& ligne, int statut, int numero_erreur) {
  if (statut == -1) lever_sys_error(ligne, numero_erreur);
  if (!WIFEXITED(statut)) return 255;
  int code = WEXITSTATUS(statut);
  if (code == statut_shell_introuvable && numero_erreur != 0) lever_sys_error(ligne, numero_erreur);
  return code;
}

}  // namespace

int executer_commande(const std::string& ligne) {
  if (ligne.find('\0') != std::string::npos) lever_sys_error(ligne, EINVAL);
  int statut = 0;
  int numero_erreur = 0;
  {
    // Only the command sees these: the program's own environment is back before anything else
    // runs.
    variables_temporaires variables;
    donner_caracteres_utf8(variables);
    // glibc reports a shell it could not start as status 127 with errno set; a command's own
    // 127 leaves errno untouched, hence the reset.
    errno = 0;
    statut = std::system(ligne.c_str());
    numero_erreur = errno;
  }
  return statut_de(ligne, statut, numero_erreur);
}

}  // namespace platform
