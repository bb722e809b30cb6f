#pragma once
// The interactive run of corvish: one window showing the current instance as a board,
// driven by single keys and mouse clicks through the event loop, until Escape.
#include <exception>

#include "resolution/modele.hpp"

namespace Interface {

// The run's state, captured by its callbacks: the parameters of the next generated instance
// (colours, rows, columns), the instance shown and the last board generated or found.
struct etat_ic {
  int c;
  int n;
  int m;
  Resolution::instance instance_courante;
  Resolution::plateau plateau_courant;
};

// The state before the start: 4 colours, 2 rows, 2 columns, a random instance of that shape
// and its board. Opens nothing.
etat_ic etat_initial();

// Makes the state, then runs the event loop with init_ic, fin_ic, trait_char, souris_ic and
// except_ic. Never returns normally: fin_ic ends the process; what the start callback or the
// farewell dialog raises leaves it.
void interface_complete();

// Sets the window title "Quadravel : m=M, n=N, c=C".
void titre_ic(int c, int n, int m);

// The three steps the actions share: the window resized to the run's board of half side 30
// (which clears it); the current instance drawn as a board (the title becomes "Quadravel";
// Erreur_trop_grand_h / _v before anything is drawn); the run's parameters in the title.
void redimensionne_ic(const etat_ic& etat);
void dessine_ic(const etat_ic& etat);
void intitule_ic(const etat_ic& etat);

// Start callback: start dialog, the 700×700 window, columns, rows and colours asked, the
// colour scale asked, the window resized, a first random instance drawn and titled,
// "\nINIT OK !" written. Nothing is caught.
void init_ic(etat_ic& etat);

// End callback: clears and closes the window, writes the farewell line, shows the farewell
// dialog and ends the process with status 0 once standard output is written out;
// Error_Annule when the farewell dialog is closed instead of confirmed.
[[noreturn]] void fin_ic();

// Exception callback: ignores every failure of a key or click action.
void except_ic(std::exception_ptr erreur);

// Replaces the piece at the cell of the current instance read as the run's m columns and n
// rows, makes that the current instance, then resizes, draws and titles. Invalid_argument
// when the instance does not hold m×n pieces or the cell lies outside.
void place_piece_ic(etat_ic& etat, const Resolution::piece& p, Resolution::position cellule);

// Mouse callback: a piece asked in four sliders, placed at the clicked cell.
void souris_ic(etat_ic& etat, int x, int y);

// Key callback: the key table's action for the key's code; other codes do nothing.
void trait_char(etat_ic& etat, int code);

}  // namespace Interface
