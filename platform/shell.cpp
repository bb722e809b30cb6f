#include "platform/shell.hpp"

#include "platform/appel_systeme.hpp"
#include "platform/environnement_commande.hpp"

namespace platform {

int executer_commande(const std::string& ligne) {
  // Only the command sees these: the program's own environment is back before anything else runs.
  variables_temporaires variables;
  donner_caracteres_utf8(variables);
  return appeler_system(ligne);
}

}  // namespace platform
