// The event queue: key presses (from the opening) and button presses (from the first wait)
// moved out of the X connection at every refresh, so that they are kept while the program is busy.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/fenetre.hpp"
#include "platform/fenetre_etat.hpp"

namespace platform::fenetre {

namespace interne {

namespace {

constexpr std::size_t nombre_cases = std::tuple_size_v<decltype(file_evenements::cases)>;
constexpr unsigned int masque_boutons = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

bool file_vide() noexcept { return etat().file.debut == etat().file.fin; }

// One slot stays free: when the queue is full, the oldest event goes.
void ajouter_evenement(const evenement& nouveau) noexcept {
  file_evenements& file = etat().file;
  file.cases[file.fin] = nouveau;
  file.fin = (file.fin + 1) % nombre_cases;
  if (file.fin == file.debut) file.debut = (file.debut + 1) % nombre_cases;
}

evenement retirer_evenement() noexcept {
  file_evenements& file = etat().file;
  const evenement plus_ancien = file.cases[file.debut];
  file.debut = (file.debut + 1) % nombre_cases;
  return plus_ancien;
}

// The flip between X's y down and y up is its own inverse: point_x serves both ways.
evenement evenement_en(int x_x, int y_x, bool bouton, bool touche_pressee, char touche) noexcept {
  const XPoint position = point_x(x_x, y_x);
  return {position.x, position.y, bouton, touche_pressee, touche};
}

void traiter_evenement(XEvent& recu) {
  switch (recu.type) {
    case KeyPress: {
      char caractere = 0;
      KeySym symbole = NoSymbol;
      // Shift, arrows and the like give no character, and so no event.
      if (XLookupString(&recu.xkey, &caractere, 1, &symbole, nullptr) > 0)
        ajouter_evenement(evenement_en(recu.xkey.x, recu.xkey.y, (recu.xkey.state & masque_boutons) != 0, true,
                                       caractere));
      break;
    }
    case ButtonPress:
      ajouter_evenement(evenement_en(recu.xbutton.x, recu.xbutton.y, true, false, '\0'));
      break;
    case MappingNotify:  // keep XLookupString in step with a changed keyboard map
      XRefreshKeyboardMapping(&recu.xmapping);
      break;
    default:  // the window manager's close request among others: only keys and clicks count
      break;
  }
}

}  // namespace

void collecter_evenements() {
  Display* connexion = etat().x.connexion;
  XEvent recu;
  while (XEventsQueued(connexion, QueuedAfterReading) > 0) {
    XNextEvent(connexion, &recu);
    traiter_evenement(recu);
  }
}

void vider_file() noexcept { etat().file.debut = etat().file.fin = 0; }

}  // namespace interne

evenement attendre_evenement() {
  interne::exiger_fenetre();
  interne::etat_fenetre& e = interne::etat();
  if (!e.boutons_collectes) {
    XSelectInput(e.x.connexion, e.x.fenetre, KeyPressMask | ButtonPressMask);
    e.boutons_collectes = true;
  }
  // A round trip first: whatever reached the window before the wait is in the queue, in order.
  interne::rafraichir(true);
  XEvent recu;
  while (interne::file_vide()) {
    XNextEvent(e.x.connexion, &recu);
    interne::traiter_evenement(recu);
  }
  return interne::retirer_evenement();
}

}  // namespace platform::fenetre
