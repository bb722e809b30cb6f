/*
 * Waits for window events and hands them to callbacks, for a general loop, for picking a board
 * cell and for a small demonstration. Both kinds of wait take events one at a time through
 * traiter_evenement, and a callback ends either of them by raising Fin. ask_position chains the
 * prompt, the click and the conversion from pixels to a cell.
 */
#include "interface/boucle.hpp"

#include "interface/dessin.hpp"
#include "interface/dialogues.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"

namespace Interface {

namespace fenetre = platform::fenetre;

namespace {

constexpr int code_echap = 27;
constexpr int code_saut_de_ligne = 10;
constexpr int code_espace = 32;

// One event to its callback; the key first, even while a mouse button is held.
void traiter_evenement(const rappel_touche& touche, const rappel_souris& souris) {
  const fenetre::evenement e = fenetre::attendre_evenement();
  // The cast keeps codes from 128 up positive: where char is signed, byte 0xE9 would otherwise
  // arrive as -23 instead of 233.
  if (e.touche_pressee)
    touche(static_cast<unsigned char>(e.touche));
  else if (e.bouton)
    souris(e.x, e.y);
}

// The first click, or none when Escape comes before it; other keys are dropped.
std::optional<fenetre::point> attendre_clic() {
  std::optional<fenetre::point> clic;
  const rappel_touche f_key = [](int code) {
    if (code == code_echap) throw Fin();
  };
  const rappel_souris f_mouse = [&clic](int x, int y) {
    // Stored before Fin unwinds the loop, since the exception carries no position; Escape leaves
    // clic empty, which tells the two endings apart.
    clic = fenetre::point{x, y};
    fenetre::aller_a(x, y);
    throw Fin();
  };
  // Fin is the normal way out of this endless loop; any other exception passes to the caller.
  try {
    for (;;) traiter_evenement(f_key, f_mouse);
  } catch (const Fin&) {
  }
  return clic;
}

// The cell under the click, when it lies on the board; a dialog names the coordinate that does not.
std::optional<Resolution::position> case_du_clic(fenetre::point clic, int n, int m, int taille) {
  const auto [i, j] = position_du_clic(clic.x, clic.y, taille);
  // i is a column, so its bound is m, while the row j is held against n. A click outside both ways
  // gets one dialog, about the column.
  if (i < 0 || i >= m) {
    zenity_info("Quadravel : où placer cette pièce ? La coordonnée horizontale n'est pas valide");
    return std::nullopt;
  }
  if (j < 0 || j >= n) {
    zenity_info("Quadravel : où placer cette pièce ? La coordonnée verticale n'est pas valide");
    return std::nullopt;
  }
  return Resolution::position{i, j};
}

}  // namespace

Resolution::position position_du_clic(int x, int y, int taille) {
  // With taille 40 the step is 84, so x = 200 gives (200 - 10) / 84 = 2, the third column. The
  // 4-pixel gap after a piece counts for that piece's cell.
  const int pas = 2 * taille + 4;
  // Integer division by zero is undefined in C++, so this case has to be raised by hand.
  if (pas == 0) throw platform::Exception("Division_by_zero");
  return {(x - marge_plateau) / pas, (y - marge_plateau) / pas};
}

void boucle_evenements(const rappel_touche& touche, const rappel_souris& souris,
                       const rappel_exception& exception) {
  for (;;) {
    try {
      // Two levels are needed because a handler's own throw skips its sibling handlers: the outer
      // try is what catches a Fin raised by the exception callback.
      try {
        traiter_evenement(touche, souris);
      } catch (const Fin&) {
        throw;
      } catch (...) {
        // Without a window every later wait fails alike: handing this on would loop for ever.
        if (!fenetre::est_ouverte()) throw;
        exception(std::current_exception());
      }
    } catch (const Fin&) {
      return;
    }
  }
}

std::optional<Resolution::position> ask_position(int n, int m, int taille) {
  // The dialog is gone by the time the click is awaited; the title keeps the instruction in view
  // and is not restored here.
  fenetre::fixer_titre(
      "Quadravel : ou placer cette piece ? (Cliquer sur une case du plateau, ou 'Echap' pour annuler)");
  zenity_info("Quadravel : où placer cette pièce ? (Cliquer sur une case du plateau, ou 'Echap' pour annuler)");
  const std::optional<fenetre::point> clic = attendre_clic();
  if (!clic) return std::nullopt;
  platform::console::ecrire("Vous avez cliqué en x=");
  platform::console::ecrire_entier(clic->x);
  platform::console::ecrire(", et y=");
  platform::console::ecrire_entier(clic->y);
  platform::console::ecrire(". Cela vous conviend ?");
  return case_du_clic(*clic, n, m, taille);
}

namespace demonstration {

void trait_char(int c, int code) {
  switch (code) {
    case code_saut_de_ligne:
      fenetre::effacer();
      break;
    case code_echap:
      throw Fin();
    case code_espace:
      // Drawing a piece puts the current point back, so a second space without a click in between
      // draws over the same spot.
      new_piece(c);
      break;
    default:
      fenetre::fixer_couleur(0x000000);
      fenetre::dessiner_caractere(static_cast<char>(code));
  }
}

}  // namespace demonstration

void exemples_piece_aleatoire(int c) {
  // The empty exception callback drops errors, so a key whose action fails leaves the
  // demonstration running.
  squel(
      [] {
        init_fenetre(800, 600);
        fenetre::aller_a(100, 100);
      },
      [] {
        fenetre::effacer();
        platform::console::ecrire("\nJ'espère que ca vous a fait rire :D !");
        fenetre::fermer();
      },
      [c](int code) { demonstration::trait_char(c, code); }, [](int x, int y) { fenetre::aller_a(x, y); },
      [](std::exception_ptr) {});
}

}  // namespace Interface
