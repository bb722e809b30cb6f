#pragma once
// Shell commands whose failure is an error of this module.
#include <string>

#include "platform/erreurs.hpp"

namespace Temps {

// A command run by faire0 ended with this non-zero exit status. Distinct from
// Interface::Error_Annule: a handler for one does not catch the other.
struct Error_Annule : platform::Exception {
  explicit Error_Annule(int statut_sortie)
      : Exception("Temps.Error_Annule", std::to_string(statut_sortie)), statut(statut_sortie) {}
  int statut;
};

// Runs the command line through the shell and waits for it; returns on status 0, raises
// Error_Annule with any other status (255 for a shell killed by a signal). The shell
// runner's Sys_error passes unchanged.
void faire0(const std::string& commande);

}  // namespace Temps
