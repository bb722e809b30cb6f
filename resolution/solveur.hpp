#pragma once
// The naive depth-first solver and its two exceptions; its trace printer comes with it.
#include <algorithm>
#include <vector>

#include "resolution/fichier_instance.hpp"
#include "resolution/modele.hpp"
#include "resolution/trace.hpp"

namespace Resolution {

// Raised at the search node whose board passes the check; carries that board. Caught by
// resoud_naivement only.
struct Solution_trouvee_arg : platform::Exception {
  explicit Solution_trouvee_arg(plateau s);
  plateau solution;
};

// The search produced no board at all.
struct Aucune_solution : platform::Exception {
  Aucune_solution() : Exception("Resolution.Aucune_solution") {}
};

// Whether piece q may go into cell (i, j) of p: the cell is empty and every filled neighbour
// matches q; Invalid_argument "index out of bounds" when (i, j) is not a cell of p.
bool est_rajoutable(const piece& q, int i, int j, const plateau& p);

// Fills reste with l without its first element equal to x, the others in order (all of l when
// there is none); reste's storage is reused.
template <class T>
void suppri_liste_dans(std::vector<T>& reste, const T& x, const std::vector<T>& l) {
  auto premier = std::find(l.begin(), l.end(), x);
  bool trouve = premier != l.end();
  reste.resize(l.size() - (trouve ? 1 : 0));
  auto suite = std::copy(l.begin(), premier, reste.begin());
  if (trouve) std::copy(premier + 1, l.end(), suite);
}

// l without its first element equal to x, the others in order; all of l when there is none.
template <class T>
std::vector<T> suppri_liste(const T& x, const std::vector<T>& l) {
  std::vector<T> reste;
  suppri_liste_dans(reste, x, l);
  return reste;
}

// The cell after (i, j) in filling order on n rows and m columns (rows before columns):
// (i+1, j) while i < m-1, else (0, j+1). Bounds nothing.
position indices_suivants(int i, int j, int n, int m) noexcept;

// A child node of the search: the pieces still to place, its board and the cell to fill next.
struct successeur {
  std::vector<piece> restantes;
  plateau p;
  int i;
  int j;
};

// The child that places q at (i, j): q taken out of restantes, a fresh copy of p's cells with
// q at (i, j) and the flag set, and the next cell. p is not changed.
successeur argument_suivant(const std::vector<piece>& restantes, const plateau& p, int i, int j, const piece& q);

// Explores the node (restantes, p, i, j) and everything below it, tracing each node and handing
// its board to the hook in depth-first pre-order; gives the boards of the nodes that had no piece
// left, in that order. Solution_trouvee_arg at the first board that passes the check; whatever
// the hook raises passes unchanged. The hook must not keep the boards it is handed: it copies one
// it wants to keep.
std::vector<plateau> resoud_naivement_aux(const affichage& hook, const std::vector<piece>& restantes,
                                          const plateau& p, int i, int j);

// Solves inst by depth-first search, writing its header, the instance, the node traces and the
// outcome to standard output and handing the boards to the hook; gives the solution. Otherwise
// raises, after its message, Aucune_solution (no board at all), or the verdict of the first
// board returned (Mauvais_tableau, Erreur_compatibilite_h, Erreur_compatibilite_v). Exceptions of
// the hook and of the empty board's creation pass unchanged.
plateau resoud_naivement(const instance& inst, const affichage& hook = print_plateau);

}  // namespace Resolution
