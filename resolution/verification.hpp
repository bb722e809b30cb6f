#pragma once
// The board check: the one judge of whether a board solves its instance.
#include "resolution/modele.hpp"

namespace Resolution {

// Every cell is filled and every touching pair matches.
struct Solution_trouvee : platform::Exception {
  Solution_trouvee() : Exception("Resolution.Solution_trouvee") {}
};
// At least one cell is empty.
struct Mauvais_tableau : platform::Exception {
  Mauvais_tableau() : Exception("Resolution.Mauvais_tableau") {}
};
// Cells pos and its right neighbour are filled and do not match.
struct Erreur_compatibilite_h : platform::Exception {
  explicit Erreur_compatibilite_h(position p);
  position pos;
};
// Cells pos and the one above it are filled and do not match.
struct Erreur_compatibilite_v : platform::Exception {
  explicit Erreur_compatibilite_v(position p);
  position pos;
};

// The check's verdict as a plain value, for callers that must not pay for a throw.
struct verdict {
  enum class nature { solution_trouvee, mauvais_tableau, erreur_compatibilite_h, erreur_compatibilite_v };
  nature sorte;
  position pos;  // the left or lower cell of a mismatching pair; unused otherwise
};

// The verdict est_valide_plateau raises: empty cells first, then horizontal pairs, then
// vertical ones, each pass column-major; a board without cells is a solution.
verdict verdict_plateau(const plateau& p) noexcept;

// Raises the exception that carries the verdict.
[[noreturn]] void lever_verdict(const verdict& v);

// Never returns: raises the board's verdict.
[[noreturn]] void est_valide_plateau(const plateau& p);

// Whether every touching pair of filled cells matches; pairs with an empty cell are skipped.
bool nest_pas_faux(const plateau& p) noexcept;

// Returns when every touching pair of filled cells matches, else raises the first
// mismatch's Erreur_compatibilite_h or Erreur_compatibilite_v.
void compatible(const plateau& p);

}  // namespace Resolution
