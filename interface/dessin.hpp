#pragma once
// Drawing pieces and boards in the drawing window: a piece is a square cut by its diagonals
// into four triangles painted through the current colour scale and labelled with their
// colour numbers; a board is a grid of such squares in a fixed geometry.
#include <span>
#include <string>

#include "interface/couleurs.hpp"
#include "platform/erreurs.hpp"
#include "platform/fenetre.hpp"
#include "resolution/modele.hpp"

namespace Interface {

// A board has more columns than can be drawn.
struct Erreur_trop_grand_h : platform::Exception {
  Erreur_trop_grand_h() : Exception("Interface.Erreur_trop_grand_h") {}
};

// A board has more rows than can be drawn.
struct Erreur_trop_grand_v : platform::Exception {
  Erreur_trop_grand_v() : Exception("Interface.Erreur_trop_grand_v") {}
};

// Board geometry: half side of a drawn piece, distance between neighbouring cells, margin
// left of and below the board, and the largest board that can be drawn.
inline constexpr int demi_cote_plateau = 30;
inline constexpr int pas_plateau = 2 * demi_cote_plateau + 4;
inline constexpr int marge_plateau = 10;
inline constexpr int colonnes_max = 16;
inline constexpr int lignes_max = 11;

// "m=M, n=N, c=C", the parameters as the titles and console lines write them.
std::string texte_parametres(int m, int n, int c);

// "Quadravel", the title that every board drawing leaves.
extern const std::string titre_quadravel;

// Opens a w×h window (an open one is only cleared and keeps its size), titled "Quadravel";
// the current point becomes the origin. Graphic_failure from the window.
void init_fenetre(int w, int h);

// The outline of the rectangle from (x, y), w wide and h high, in the drawing colour;
// colour and current point stay.
void draw_rect(int x, int y, int w, int h);

// k in decimal with its text's bottom-left corner at (x, y); then drawing colour white.
// The current point stays.
void draw_int(int x, int y, int k);

// The polygon filled in col; then drawing colour white. The current point stays.
void fill_custom(color col, std::span<const platform::fenetre::point> sommets);

// The segment from (x1, y1) to (x2, y2) in col; then drawing colour white. The current point stays.
void line_custom(color col, int x1, int y1, int x2, int y2);

// The piece as a 2t×2t square with its lower-left corner at (x, y): outline, four triangles
// in their colours, the four numbers, the diagonals; then drawing colour white and the
// current point back. A colour the current scale cannot draw raises Invalid_argument
// "index out of bounds" before anything is drawn.
void afficher_piece(const Resolution::piece& p, int x = 0, int y = 0, int t = 50);

// An empty cell draws nothing; a full one draws its piece as afficher_piece does.
void afficher_piece_option(const Resolution::Case& cellule, int x = 0, int y = 0, int t = 50);

// Whether the piece drawn as a 2t×2t square inks nothing outside the square's 2t+1 pixels a
// side (its outline included): false when a number's text reaches out, as a three-digit
// number on the right does. Graphic_failure with no window open.
bool piece_dans_son_carre(const Resolution::piece& p, int t);

// A random piece of c colours with half side 40, its lower-left corner at the current point.
void new_piece(int c);

// The whole board in a cleared window titled "Quadravel" (1000×700 when none is open),
// column by column from the left, each from the bottom up, shown in one frame; the current
// point ends at the origin. Erreur_trop_grand_h beyond 16 columns, else Erreur_trop_grand_v
// beyond 11 rows, both before the window is touched; a piece the scale cannot draw stops the
// drawing there. Over the board it drew last, when nothing has touched the window since and
// the scale is the same, it redraws only the cells that differ, to the same pixels.
void afficher_plateau(const Resolution::plateau& p);

// Resizes the window to (2a+4)·m + 20 by (2a+4)·n + 20, which clears it. A size beyond
// what the window takes (negative, or out of range) is refused with Graphic_failure.
void actualise_taille(int a, int n, int m);

// afficher_plateau of the instance laid out as a board.
void afficher_instance(const Resolution::instance& inst);

// Reads the instance in f and draws it, titled "Quadravel : plateau dans le fichier \"f\"".
void lit_et_affiche_plateau(const std::string& f);

// Reads the instance in f and draws it, titled "Quadravel : instance dans le fichier \"f\"".
void lit_et_affiche_instance(const std::string& f);

// A new random instance of m columns, n rows and c colours, drawn, titled with its
// parameters and reported on standard output; failures leave no title and no report.
Resolution::instance creer_instance_random_et_affiche(int m, int n, int c);

// k times: a random instance drawn, a question on standard output, one line read from
// standard input; then the window is closed. End_of_file when standard input ends.
void test_random(int m, int n, int c, int k);

}  // namespace Interface
