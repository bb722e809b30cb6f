/*
 * Turns a non-zero shell status into an exception carrying that status.
 */
#include "temps/commande.hpp"

#include "platform/shell.hpp"

namespace Temps {

void faire0(const std::string& commande) {
  int statut = platform::executer_commande(commande);
  if (statut != 0) throw Error_Annule(statut);
}

}  // namespace Temps
