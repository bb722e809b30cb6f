// The event queue: key presses (from the opening) and button presses (from the first wait)
// moved out of the X connection at every refresh, so that they are kept while the program is
// busy, each with its position at the press; and the window's destruction noticed there too.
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

// The height of the drawing when the server made an event whose last handled request was
// `serie`: the one before the first resize it had not handled yet, or the present one.
int hauteur_a(unsigned long serie) noexcept {
  for (const redimensionnement_en_cours& en_cours : etat().redimensionnements)
    if (serie < en_cours.requete) return en_cours.ancienne_hauteur;
  return etat().hauteur;
}

// Every event still to come was made after the server had handled request `serie`: the
// resizes up to it no longer matter.
void oublier_redimensionnements(unsigned long serie) noexcept {
  std::deque<redimensionnement_en_cours>& en_cours = etat().redimensionnements;
  while (!en_cours.empty() && en_cours.front().requete <= serie) en_cours.pop_front();
}

// The position as it was on the drawing at the press, whatever resize came since. The flip
// between X's y down and y up is its own inverse: point_x serves both ways.
evenement evenement_en(const XEvent& recu, int x_x, int y_x, bool bouton, bool touche_pressee, char touche) noexcept {
  const XPoint position = point_x(x_x, y_x, hauteur_a(recu.xany.serial));
  return {position.x, position.y, bouton, touche_pressee, touche};
}

void traiter_evenement(XEvent& recu) {
  switch (recu.type) {
    case KeyPress: {
      char caractere = 0;
      KeySym symbole = NoSymbol;
      // Shift, arrows and the like give no character, and so no event.
      if (XLookupString(&recu.xkey, &caractere, 1, &symbole, nullptr) > 0)
        ajouter_evenement(evenement_en(recu, recu.xkey.x, recu.xkey.y, (recu.xkey.state & masque_boutons) != 0,
                                       true, caractere));
      break;
    }
    case ButtonPress:
      ajouter_evenement(evenement_en(recu, recu.xbutton.x, recu.xbutton.y, true, false, '\0'));
      break;
    case MappingNotify:  // keep XLookupString in step with a changed keyboard map
      XRefreshKeyboardMapping(&recu.xmapping);
      break;
    case DestroyNotify:  // by another client: no window is left to show anything or to wait on
      if (recu.xdestroywindow.window == etat().x.fenetre) terminer_sur_perte("the window was destroyed");
      break;
    default:  // the window manager's close request among others: only keys and clicks count
      break;
  }
  oublier_redimensionnements(recu.xany.serial);
}

}  // namespace

void collecter_evenements() {
  Display* connexion = etat().x.connexion;
  XEvent recu;
  while (XEventsQueued(connexion, QueuedAfterReading) > 0) {
    XNextEvent(connexion, &recu);
    traiter_evenement(recu);
  }
  // Nothing read is left: whatever comes next, the server made after the last request it has
  // answered for, so also after every resize up to it (a round trip passes them all).
  oublier_redimensionnements(LastKnownRequestProcessed(connexion));
}

void annoncer_redimensionnement() {
  // Queued first, the events read so far take every earlier resize the last round trip has
  // passed out of the list: the list stays short whatever the caller does.
  collecter_evenements();
  etat().redimensionnements.push_back({NextRequest(etat().x.connexion), etat().hauteur});
}

void vider_file() noexcept { etat().file.debut = etat().file.fin = 0; }

}  // namespace interne

evenement attendre_evenement() {
  interne::exiger_fenetre();
  interne::etat_fenetre& e = interne::etat();
  if (!e.boutons_collectes) {
    XSelectInput(e.x.connexion, e.x.fenetre, interne::evenements_choisis | ButtonPressMask);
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
