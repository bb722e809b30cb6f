// X protocol errors are recorded instead of ending the process; a lost connection, or a lost
// window, ends the program through the fatal-error path.
#include <X11/Xlib.h>

#include <array>
#include <string>

#include "platform/fenetre_etat.hpp"
#include "platform/programme.hpp"

namespace platform::fenetre::interne {

namespace {

// The first error of a request from `seuil` on (Success when none). Xlib calls the handler
// from inside its own functions, so it only records.
unsigned long seuil = 0;
unsigned char premiere_erreur = Success;

int noter_erreur(Display*, XErrorEvent* erreur) {
  if (premiere_erreur == Success && erreur->serial >= seuil) premiere_erreur = erreur->error_code;
  return 0;
}

// Xlib ends the process itself if this returns.
[[noreturn]] int connexion_perdue(Display*) { terminer_sur_perte("the connection to the X server was lost"); }

}  // namespace

void installer_gestionnaires() {
  XSetErrorHandler(noter_erreur);
  XSetIOErrorHandler(connexion_perdue);
}

void surveiller_requetes(Display* connexion) {
  seuil = NextRequest(connexion);
  premiere_erreur = Success;
}

void verifier_requetes(Display* connexion, const char* quoi) {
  XSync(connexion, False);
  const unsigned char code = premiere_erreur;
  premiere_erreur = Success;
  if (code == Success) return;
  // A window destroyed by another client fails every request on it: that is what to report.
  collecter_evenements();
  std::array<char, 160> description{};
  XGetErrorText(connexion, code, description.data(), static_cast<int>(description.size()));
  throw Graphic_failure(std::string(quoi) + ": " + description.data());
}

void terminer_sur_perte(const std::string& texte) noexcept { terminer_sur_erreur(Graphic_failure(texte).what()); }

}  // namespace platform::fenetre::interne
