/*
 * Judges a board by scanning its cells and touching pairs, and reports the result as a plain value
 * or as an exception. One private scan finds the first mismatch and serves the full verdict, the
 * yes-or-no test and the raising test; the full verdict looks for an empty cell before using it. A
 * single function maps a verdict to its exception.
 */
#include "resolution/verification.hpp"

#include <string>

namespace Resolution {

namespace {

std::string argument_position(position p) { return std::to_string(p.i) + ", " + std::to_string(p.j); }

// The first mismatching pair among filled cells, horizontal pass then vertical pass.
std::optional<verdict> premier_desaccord(const plateau& p) noexcept {
  const matrice<Case>& t = p.matrix;
  // The bound i + 1 < p.m keeps the right neighbour inside the board: with m = 3, i takes 0 and 1,
  // and with m = 1 there is no horizontal pair.
  for (int i = 0; i + 1 < p.m; ++i)
    for (int j = 0; j < p.n; ++j)
      if (!compatible_h_option(t(i, j), t(i + 1, j)))
        return verdict{verdict::nature::erreur_compatibilite_h, {i, j}};
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j + 1 < p.n; ++j)
      if (!compatible_v_option(t(i, j), t(i, j + 1)))
        return verdict{verdict::nature::erreur_compatibilite_v, {i, j}};
  return std::nullopt;
}

}  // namespace

Erreur_compatibilite_h::Erreur_compatibilite_h(position p)
    : Exception("Resolution.Erreur_compatibilite_h", argument_position(p)), pos(p) {}

Erreur_compatibilite_v::Erreur_compatibilite_v(position p)
    : Exception("Resolution.Erreur_compatibilite_v", argument_position(p)), pos(p) {}

verdict verdict_plateau(const plateau& p) noexcept {
  for (int i = 0; i < p.m; ++i)
    for (int j = 0; j < p.n; ++j)
      if (!p.matrix(i, j)) return verdict{verdict::nature::mauvais_tableau, {0, 0}};
  // With every cell filled, the first mismatch among filled cells is the first mismatch.
  return premier_desaccord(p).value_or(verdict{verdict::nature::solution_trouvee, {0, 0}});
}

void lever_verdict(const verdict& v) {
  switch (v.sorte) {
    case verdict::nature::solution_trouvee: throw Solution_trouvee();
    case verdict::nature::mauvais_tableau: throw Mauvais_tableau();
    case verdict::nature::erreur_compatibilite_h: throw Erreur_compatibilite_h(v.pos);
    case verdict::nature::erreur_compatibilite_v: throw Erreur_compatibilite_v(v.pos);
  }
  // Reached only if sorte holds a value outside the enumeration; without this throw the function
  // could then return, which [[noreturn]] forbids.
  throw Mauvais_tableau();
}

void est_valide_plateau(const plateau& p) { lever_verdict(verdict_plateau(p)); }

bool nest_pas_faux(const plateau& p) noexcept { return !premier_desaccord(p).has_value(); }

void compatible(const plateau& p) {
  if (auto desaccord = premier_desaccord(p)) lever_verdict(*desaccord);
}

}  // namespace Resolution
