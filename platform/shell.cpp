#include "platform/shell.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "platform/erreurs.hpp"

namespace platform {

int executer_commande(const std::string& ligne) {
  int statut = std::system(ligne.c_str());
  if (statut == -1) lever_sys_error(ligne, errno);
  if (WIFEXITED(statut)) return WEXITSTATUS(statut);
  return 255;
}

}  // namespace platform
