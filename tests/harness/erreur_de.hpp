#pragma once
// The printed form of the system error an action raises, for tests that compare reports.
#include <string>

#include "platform/erreurs.hpp"

namespace harness {

// The report of the system error the action raises ("Interface.Error_Annule(1)"), or "ok".
template <class Action>
std::string erreur_de(Action action) {
  try {
    action();
    return "ok";
  } catch (const platform::Exception& erreur) {
    return erreur.what();
  }
}

}  // namespace harness
