#pragma once
// Instances sure to have a solution: a random solved board, then its pieces shuffled.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>
#include <vector>

#include "resolution/aleatoire.hpp"
#include "resolution/modele.hpp"

namespace Resolution {

// A full random board on n rows, m columns and c colours (rows first), every touching pair
// matching, flag false; 4·m·n draws, four per cell, column after column from the bottom up.
// Invalid_argument from the first draw when c is outside 1..2^30-1 and the board has cells;
// Invalid_argument "Array.make" for a negative m, or a negative n with a positive m.
plateau generer_plateau_solution(int n, int m, int c);

// The piece for cell (i, j) of the matrix t being filled on n rows, m columns, c colours: four
// colours drawn right, top, left, bottom, then each side facing a filled cell takes that cell's
// touching colour.
piece nouvelle_piece_sous_contrainte(int i, int j, const matrice<Case>& t, int n, int m, int c);

// When the cell holds a piece, r takes that piece's edge facing the new piece, dir naming the
// new piece's side that the cell touches: "bas" → haut, "droite" → gauche, "gauche" → droite,
// "haut" → bas; Invalid_argument "actualise_couleur" for another word. An empty cell changes
// nothing and looks at no word.
void actualise_couleur(couleur& r, std::string_view dir, const Case& voisine);

// The elements of l except the one at 0-based position k, in order; all of l when k is not a
// position of l.
template <class T>
std::vector<T> suppri_liste_indice(std::ptrdiff_t k, const std::vector<T>& l) {
  std::vector<T> reste(l);
  if (k >= 0 && k < static_cast<std::ptrdiff_t>(l.size())) reste.erase(reste.begin() + k);
  return reste;
}

// acc followed by the elements of l in a uniformly random order: one draw below the length of
// what is left for each element (bounds N, N-1, ..., 1), taking the element at that position.
template <class T>
std::vector<T> auxi_melange_liste(std::vector<T> l, std::vector<T> acc) {
  while (!l.empty()) {
    // A length beyond int stays beyond the draw's bounds instead of wrapping round into them.
    int k = tirage(static_cast<int>(std::min<std::size_t>(l.size(), INT_MAX)));
    acc.push_back(l[static_cast<std::size_t>(k)]);
    l = suppri_liste_indice(k, l);
  }
  return acc;
}

// The elements of l in a uniformly random order.
template <class T>
std::vector<T> melange_liste(const std::vector<T>& l) {
  return auxi_melange_liste(l, std::vector<T>{});
}

// The elements of t in board order, shuffled as melange_liste does; the second argument is
// not used.
template <class T, class Ignore>
std::vector<T> melanger_matrix_to_list(const matrice<T>& t, const Ignore&) {
  return melange_liste(list_of_matrix(t));
}

// The shuffled pieces of a fresh generer_plateau_solution(n, m, c) board, as the instance
// (c, n, m, pieces); 5·m·n draws, the board's then the shuffle's.
instance generer_instance_solution(int n, int m, int c);

}  // namespace Resolution
