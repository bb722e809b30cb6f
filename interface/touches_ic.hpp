#pragma once
// The key table of the interactive run: each key's character code and its action, as the
// help text lists them.
#include <span>

#include "interface/interactif.hpp"

namespace Interface {

// One key of the table: its character code and what it does to the run.
struct touche_ic {
  int code;
  void (*action)(etat_ic& etat);
};

// The whole table; a code that is not in it does nothing.
std::span<const touche_ic> table_touches_ic();

}  // namespace Interface
