#pragma once
// The drawing window: one window on the default X display, y pointing up from the
// bottom-left corner. Everything drawn goes into a retained image that the window shows;
// the window is brought up to date at least 60 times a second during busy work and always
// before the program blocks (synchroniser), so no primitive flushes the connection. A window
// destroyed by another client ends the program through the fatal-error path (Graphic_failure
// "the window was destroyed", status 2) at the next refresh, wait or failed request.
#include <span>
#include <string>
#include <string_view>

#include "platform/erreurs.hpp"

namespace platform::fenetre {

// The window's own failure: no display, no window open, a size X cannot take, an X error.
class Graphic_failure : public Exception {
public:
  explicit Graphic_failure(std::string texte);
  const std::string& texte() const noexcept { return texte_; }

private:
  std::string texte_;
};

struct point {
  int x;
  int y;
  friend bool operator==(const point&, const point&) = default;
};

// What the wait reports: the pointer position, whether a mouse button was down (always for
// a button press), whether the event is a key press, and the key's character (Latin-1 byte;
// Return 13, Escape 27; '\0' for a button press).
struct evenement {
  int x;
  int y;
  bool bouton;
  bool touche_pressee;
  char touche;
};

// Open (" 700x700"): with no window, creates a white window of that size titled with the
// last title set, drawing colour black; with one open, only clears it. The current point
// becomes (0, 0). Graphic_failure when the display cannot be reached, or the geometry is not
// blanks, width, "x", height, or a side is outside 1..32767, or the area is above 2^26 pixels
// (refused before any request).
void ouvrir(const std::string& geometrie);

// Sets the title, also with no window open (the next one opens with it); shown within one
// display frame, and always before the program blocks, never sent once per call.
void fixer_titre(const std::string& titre);

// The title last set (what the window shows once it is brought up to date).
const std::string& titre();

// Gives the window a new size and clears it. A side outside 1..32767, or an area above 2^26
// pixels, is refused before any request; a size the server cannot allocate leaves the window
// as it was. Graphic_failure.
void redimensionner(int largeur, int hauteur);

// Paints the whole window white; drawing colour and current point stay.
void effacer();

// Removes the window; nothing happens when none is open.
void fermer();

// Whether a window is open.
bool est_ouverte() noexcept;

// The window's size in pixels; Graphic_failure with no window open.
int largeur();
int hauteur();

// Sets the drawing colour from 0xRRGGBB.
void fixer_couleur(int couleur);

// The current point; moving it; a segment from it to (x, y), which becomes the current point.
point point_courant() noexcept;
void aller_a(int x, int y) noexcept;
void tracer_vers(int x, int y);

// Fills the polygon in the drawing colour; the current point stays.
void remplir_polygone(std::span<const point> sommets);

// Draws text in the core font "fixed", its box's bottom-left corner at the current point,
// which then moves right by the text's width.
void dessiner_texte(std::string_view texte);
void dessiner_caractere(char caractere);

// The pixels that dessiner_texte would ink with the current point at (0, 0): columns gauche
// to droite and rows bas to haut (y up), ends included; gauche > droite when none. Asks the
// font, not the server. Graphic_failure with no window open.
struct encre {
  int gauche;
  int bas;
  int droite;
  int haut;
};
encre encre_du_texte(std::string_view texte);

// The drawing generation: a number that changes with every drawing primitive and every change
// of the window (opening, closing, resizing, clearing), and with nothing else. Equal numbers
// at two moments mean that the window showed the same image all along in between.
unsigned long long generation() noexcept;

// Blocks until the next key press (collected from the opening) or mouse-button press
// (collected from the first wait), oldest first; the queue keeps the 255 latest. The position
// is the one at the press, y counted on the window as it was then, whatever resize came since.
evenement attendre_evenement();

// Brings the window up to date now: retained image, title, pending requests sent and
// processed by the server, arrived events queued. Call it before blocking (a command, a dialog); nothing when no window is open.
void synchroniser();

// While one lives (they nest), what is drawn and the titles set go into the retained state
// only: a frame that falls due meanwhile is shown when the outermost batch ends, never
// half-way, so that a frame shows a whole board under the title set last. synchroniser and
// the wait still bring the window up to date. Neither end throws.
class lot_de_dessin {
public:
  lot_de_dessin() noexcept;
  ~lot_de_dessin();
  lot_de_dessin(const lot_de_dessin&) = delete;
  lot_de_dessin& operator=(const lot_de_dessin&) = delete;
};

}  // namespace platform::fenetre
