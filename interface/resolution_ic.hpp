#pragma once
// Solving and checking the current instance from the interactive run: the solver's display
// hooks with the elapsed processor time, the solver functions built on them, the failure
// report of a solve and the actions of the keys 'r', 'k' and 'v'.
#include "resolution/modele.hpp"

namespace Interface {

// Draws the board (the title becomes "Quadravel"), then sets the in-progress title and
// writes "\nLe plateau courant a été affiché."; raises what the drawing raises. One drawing
// batch: a frame shows the board under the in-progress title.
void printP(const Resolution::plateau& p);

// printP of the board, then the elapsed time of the running chronometer in the title and,
// from a second reading, on standard output ("\n  Temps courant : ..."). One drawing batch:
// a frame shows the board under the elapsed time.
void printP_chrono(const Resolution::plateau& p);

// The title and the console line of printP_chrono only; the board is not looked at.
void printP_chrono_no(const Resolution::plateau& p);

// resoud_naivement with printP, printP_chrono and printP_chrono_no as display hooks:
// the solution, or the solver's exceptions.
Resolution::plateau resoud_printP(const Resolution::instance& inst);
Resolution::plateau resoud_printP_chrono(const Resolution::instance& inst);
Resolution::plateau resoud_printP_chrono_no(const Resolution::instance& inst);

// The failure report of a solve: failure title, failure dialog, the instance drawn again and
// the failure title again. A cancelled dialog (Error_Annule) skips the drawing and the title.
void fail_recherche(const Resolution::instance& inst);

// Keys 'r' (avec_affichage true: every intermediate board drawn) and 'k' (false): draws the
// instance, asks for confirmation, starts the chronometer and solves. On success the board
// and the instance become the solution's and a dialog shows the elapsed time with the run's
// c, n and m; a search that finds nothing goes to fail_recherche and changes nothing. A
// board that cannot be drawn or a refused confirmation raises before any solve.
void resoud_ic(bool avec_affichage, Resolution::instance& instance_courante, Resolution::plateau& plateau_courant,
               int c, int n, int m);

// Key 'v': the verdict of the board that the instance forms, in a dialog with the first
// mismatching pair; draws nothing. Raises, with no dialog, when the instance forms no board.
void verifie_ic(const Resolution::instance& instance_courante);

}  // namespace Interface
