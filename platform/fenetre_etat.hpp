#pragma once
// Private to the fenetre*.cpp files (the only code that sees X): the one window's state and
// the steps its operations share. Nothing outside platform/fenetre*.cpp includes this header.
#include <X11/Xlib.h>

#include <array>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fenetre.hpp"

namespace platform::fenetre::interne {

// The X resources of the open window; connexion is null while no window is open.
struct ressources_x {
  Display* connexion = nullptr;
  Window fenetre = 0;
  Pixmap image = 0;  // the retained image, also the window's background
  GC gc = nullptr;
  XFontStruct* police = nullptr;
  Visual* visuel = nullptr;
  Colormap palette = 0;
  int profondeur = 0;
  Atom nom_utf8 = 0;   // _NET_WM_NAME
  Atom type_utf8 = 0;  // UTF8_STRING
};

// Key and button presses waiting for the event wait: 256 slots, the 255 latest kept.
struct file_evenements {
  std::array<evenement, 256> cases{};
  std::size_t debut = 0;
  std::size_t fin = 0;
};

// The events the window asks for from its opening: key presses, and its own destruction by
// another client (structure events); button presses are added at the first wait.
constexpr long evenements_choisis = KeyPressMask | StructureNotifyMask;

// A resize that the events read so far have not passed: the server made every event before
// it handled request `requete` (the XResizeWindow) while the drawing was `ancienne_hauteur` high.
struct redimensionnement_en_cours {
  unsigned long requete;
  int ancienne_hauteur;
};

struct etat_fenetre {
  ressources_x x;
  int largeur = 0;
  int hauteur = 0;
  point courant{0, 0};
  unsigned long pixel = 0;                              // the drawing colour as the visual has it
  std::unordered_map<int, unsigned long> pixels_alloues;  // colours allocated on a non-TrueColor visual
  std::vector<XPoint> sommets;  // the polygon being filled, in X coordinates
  std::string titre;  // the last title set
  // Counts the title changes; the X server has the title of change titre_envoye. A number,
  // not a copy, so that bringing the window up to date allocates nothing and cannot throw.
  unsigned long long titre_numero = 0;
  unsigned long long titre_envoye = 0;
  bool image_a_montrer = false;  // the retained image changed since it was last copied to the window
  unsigned long long generation = 0;  // changes with the retained image and with the window
  bool boutons_collectes = false;
  int lots_ouverts = 0;  // drawing batches under way: no frame is shown meanwhile
  long long dernier_rafraichissement = 0;  // coarse monotonic clock, nanoseconds
  file_evenements file;
  std::deque<redimensionnement_en_cours> redimensionnements;  // oldest first
};

// The module's one window.
etat_fenetre& etat() noexcept;

// Graphic_failure "no window is open" unless a window is open.
void exiger_fenetre();

// The X coordinates of a point given with y up from the bottom-left corner of a drawing
// `hauteur` pixels high, held to X's 16-bit range: the one place where y is flipped
// (y_X = hauteur - 1 - y, which also turns X's coordinates back into ours).
XPoint point_x(int x, int y, int hauteur) noexcept;

// point_x on the window's drawing as it is now.
XPoint point_x(int x, int y) noexcept;

// Marks the retained image as changed (a new drawing generation), and brings the window up
// to date when a frame is due.
void image_modifiee();

// Brings the window up to date now: image copied if changed, title sent if changed, pending
// requests sent, events that arrived moved into the queue. aller_retour: also waits for the
// server to have handled every request, so that every event it sent before is in the queue.
// Throws nothing: the end of a drawing batch calls it.
void rafraichir(bool aller_retour);

// Moves the events that Xlib has already read, or can read without blocking, into the queue.
// Ends the program through the fatal-error path when one says that the window was destroyed.
void collecter_evenements();

// Called just before the request that resizes the window is sent, after a round trip: the
// events the server made before handling it keep the position they had on the drawing of the
// height until now. Collects the events already read first (see collecter_evenements).
void annoncer_redimensionnement();

// Empties the queue.
void vider_file() noexcept;

// Sends the last title set to the window (WM_NAME, and _NET_WM_NAME when it is UTF-8).
void envoyer_titre();

// The pixel of a colour 0xRRGGBB on the window's visual (allocated once on a non-TrueColor one).
unsigned long pixel_of_couleur(int couleur);

// Paints the whole retained image white, keeping the drawing colour (a new drawing generation).
void peindre_blanc();

// Starts recording X protocol errors instead of letting Xlib end the process.
void installer_gestionnaires();

// The requests sent from now on are the ones the next verifier_requetes checks.
void surveiller_requetes(Display* connexion);

// Waits for the server to have handled every request; Graphic_failure naming `quoi` when one
// of those watched since surveiller_requetes failed (unless the window's destruction, which
// such a failure may come from, ends the program first).
void verifier_requetes(Display* connexion, const char* quoi);

// Ends the program through the fatal-error path with Graphic_failure `texte`: without its
// connection or its window, the program has nothing left to draw in or wait on.
[[noreturn]] void terminer_sur_perte(const std::string& texte) noexcept;

}  // namespace platform::fenetre::interne
