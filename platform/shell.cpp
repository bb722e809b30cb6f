#include "platform/shell.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "platform/erreurs.hpp"

namespace platform {

namespace {
constexpr int statut_shell_introuvable = 127;
}  // namespace

int executer_commande(const std::string& ligne) {
  if (ligne.find('\0') != std::string::npos) lever_sys_error(ligne, EINVAL);
  // glibc reports a shell it could not start as status 127 with errno set; a command's own
  // 127 leaves errno untouched, hence the reset.
  errno = 0;
  int statut = std::system(ligne.c_str());
  int numero_erreur = errno;
  if (statut == -1) lever_sys_error(ligne, numero_erreur);
  if (!WIFEXITED(statut)) return 255;
  int code = WEXITSTATUS(statut);
  if (code == statut_shell_introuvable && numero_erreur != 0) lever_sys_error(ligne, numero_erreur);
  return code;
}

}  // namespace platform
