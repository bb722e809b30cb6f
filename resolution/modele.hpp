#pragma once
// Pieces, instances and boards, and the conversions between a piece list and a board.
#include <functional>
#include <optional>
#include <vector>

#include "platform/erreurs.hpp"

namespace Resolution {

// A colour number; generated colours are 1..c, files may carry any integer.
using couleur = int;

// Four edges in field order; written as text right, top, left, bottom. Never rotated.
struct piece {
  couleur bas;
  couleur gauche;
  couleur haut;
  couleur droite;
  friend bool operator==(const piece&, const piece&) = default;
};

// The filler piece that stands for an empty cell when a board becomes an instance.
inline constexpr piece piece_de_remplissage{0, 0, 0, 0};

// One cell: empty, or holding one piece.
using Case = std::optional<piece>;

// A cell's coordinates: i the column from the left, j the row from the bottom.
struct position {
  int i;
  int j;
  friend bool operator==(const position&, const position&) = default;
};

// c colours, n rows, m columns and the pieces in board order (piece k at column k mod m, row k div m).
struct instance {
  int c;
  int n;
  int m;
  std::vector<piece> pieces;
  friend bool operator==(const instance&, const instance&) = default;
};

// A rectangular matrix indexed by column then row; every checked access outside it
// fails with Invalid_argument "index out of bounds".
template <class T>
class matrice {
public:
  // A matrix without columns.
  matrice() = default;
  // colonnes columns of lignes copies of valeur; Invalid_argument "Array.make" for a
  // negative colonnes, or a negative lignes with a positive colonnes.
  matrice(int colonnes, int lignes, const T& valeur) {
    if (colonnes < 0 || (colonnes > 0 && lignes < 0)) throw platform::Invalid_argument("Array.make");
    if (colonnes == 0) return;
    colonnes_ = colonnes;
    lignes_ = lignes;
    cellules_.assign(static_cast<std::size_t>(colonnes) * static_cast<std::size_t>(lignes), valeur);
  }

  int colonnes() const noexcept { return colonnes_; }
  // The length of every column (0 for a matrix without columns).
  int lignes() const noexcept { return lignes_; }

  const T& at(int i, int j) const { return cellules_[indice_verifie(i, j)]; }
  T& at(int i, int j) { return cellules_[indice_verifie(i, j)]; }

  // Unchecked access, for loops already bounded by colonnes() and lignes().
  const T& operator()(int i, int j) const noexcept { return cellules_[indice(i, j)]; }
  T& operator()(int i, int j) noexcept { return cellules_[indice(i, j)]; }

  friend bool operator==(const matrice&, const matrice&) = default;

private:
  std::size_t indice(int i, int j) const noexcept {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(lignes_) + static_cast<std::size_t>(j);
  }
  std::size_t indice_verifie(int i, int j) const {
    if (i < 0 || i >= colonnes_ || j < 0 || j >= lignes_) throw platform::Invalid_argument("index out of bounds");
    return indice(i, j);
  }

  int colonnes_ = 0;
  int lignes_ = 0;
  std::vector<T> cellules_;  // column after column
};

// The board: c, n rows, m columns, the cells and whether the search built it.
struct plateau {
  int c;
  int n;
  int m;
  matrice<Case> matrix;
  bool issu_resolution;
  friend bool operator==(const plateau&, const plateau&) = default;
};

// The display hook handed to the solver and to creer_plateau_vide; must not change the board.
using affichage = std::function<void(const plateau&)>;

// The exception of kill_option on an empty cell.
struct Erreur_option : platform::Exception {
  Erreur_option() : Exception("Resolution.Erreur_option") {}
};

// The number of columns.
template <class T>
int dimX(const matrice<T>& t) noexcept {
  return t.colonnes();
}

// The number of rows; Invalid_argument "index out of bounds" for a matrix without columns.
template <class T>
int dimY(const matrice<T>& t) {
  if (t.colonnes() == 0) throw platform::Invalid_argument("index out of bounds");
  return t.lignes();
}

// Whether some element equals the value.
template <class T>
bool in_list(const T& valeur, const std::vector<T>& liste) {
  for (const T& element : liste)
    if (element == valeur) return true;
  return false;
}

// The elements in board order: row 0 from left to right, then row 1, and so on.
template <class T>
std::vector<T> list_of_matrix(const matrice<T>& t) {
  std::vector<T> liste;
  if (t.colonnes() == 0) return liste;
  liste.reserve(static_cast<std::size_t>(t.colonnes()) * static_cast<std::size_t>(t.lignes()));
  for (int j = 0; j < t.lignes(); ++j)
    for (int i = 0; i < t.colonnes(); ++i) liste.push_back(t(i, j));
  return liste;
}

// Invalid_argument "matrix_of_list : dimensions mismatch |l| <> n*m" unless |l| = a·b.
void verifier_dimensions(std::size_t longueur, int a, int b);

// The fresh matrix of a columns and b rows whose element (x, y) is l[x + y·a]; fails as
// verifier_dimensions, then as the matrice constructor.
template <class T>
matrice<T> matrix_of_list(const std::vector<T>& l, int a, int b) {
  verifier_dimensions(l.size(), a, b);
  matrice<T> t(a, b, T{});
  for (int y = 0; y < t.lignes(); ++y)
    for (int x = 0; x < t.colonnes(); ++x)
      t(x, y) = l[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(a)];
  return t;
}

// The piece of a filled cell; Erreur_option for an empty one.
piece kill_option(const Case& cellule);
// The piece of a filled cell; the filler piece for an empty one.
piece kill_option2(const Case& cellule) noexcept;

// a to the left of b: a.droite = b.gauche.
bool compatible_h(const piece& a, const piece& b) noexcept;
// a below b: a.haut = b.bas.
bool compatible_v(const piece& a, const piece& b) noexcept;
// True when either cell is empty, else the piece relation.
bool compatible_h_option(const Case& a, const Case& b) noexcept;
bool compatible_v_option(const Case& a, const Case& b) noexcept;

// (c, n, m, the cells in board order with empty cells as the filler piece); the flag is dropped.
instance instance_of_plateau(const plateau& p);
// (c, n, m, the pieces as filled cells laid out by matrix_of_list, flag false).
plateau plateau_of_instance(const instance& inst);
// The empty board of inst's shape (flag false), handed once to the hook, then returned.
plateau creer_plateau_vide(const affichage& hook, const instance& inst);

}  // namespace Resolution
