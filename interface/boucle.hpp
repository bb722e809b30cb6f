#pragma once
// The event loop that drives everything the front end does in its window, the click on a
// drawn board that gives a cell, and a small demonstration on the same loop.
#include <exception>
#include <functional>
#include <optional>

#include "platform/erreurs.hpp"
#include "resolution/modele.hpp"

namespace Interface {

// The end signal of a wait: raised by a key or mouse callback, it ends squel's loop.
struct Fin : platform::Exception {
  Fin() : Exception("Interface.Fin") {}
};

// The callbacks of a wait: a key's character code (0 to 255, Escape 27); a click's x and y
// from the window's bottom-left corner; what a wait or a callback raised.
using rappel_touche = std::function<void(int code)>;
using rappel_souris = std::function<void(int x, int y)>;
using rappel_exception = std::function<void(std::exception_ptr erreur)>;

// Hands events to the callbacks until one of them raises Fin; any other failure goes to
// the exception callback and the loop goes on. Fin from the exception callback ends the
// loop too; anything else it raises leaves. A failure after which no window is open leaves
// as it is, since no wait could follow.
void boucle_evenements(const rappel_touche& touche, const rappel_souris& souris,
                       const rappel_exception& exception);

// The start callback, outside any handling (what it raises leaves at once), then the loop,
// then the end callback, whose result is the result.
template <class Debut, class Terminaison>
auto squel(Debut&& debut, Terminaison&& fin, const rappel_touche& touche, const rappel_souris& souris,
           const rappel_exception& exception) -> decltype(fin()) {
  debut();
  boucle_evenements(touche, souris, exception);
  return fin();
}

// The cell under (x, y) on a board drawn with half side taille, 2·taille + 4 pixels apart
// from 10 pixels off the window's left and bottom edges, in divisions that truncate toward
// zero (the margins count for column and row 0); no range test. Division_by_zero for
// taille -2.
Resolution::position position_du_clic(int x, int y, int taille);

// The cell of a click on the board of n rows and m columns drawn with half side taille:
// placement prompt in the title, an information dialog, a wait for a click, its position
// on standard output. None for Escape or a click outside the board (with a dialog naming
// the coordinate); Error_Annule when the dialog is closed instead of confirmed.
std::optional<Resolution::position> ask_position(int n, int m, int taille);

// The demonstration: an 800×600 window where keys type and space drops random pieces of c
// colours at the current point, which a click moves; returns after Escape.
void exemples_piece_aleatoire(int c);

namespace demonstration {

// The demonstration's key action: line feed clears, Escape raises Fin, space draws a random
// piece of c colours at the current point, any other key is typed there in black.
void trait_char(int c, int code);

}  // namespace demonstration

}  // namespace Interface
