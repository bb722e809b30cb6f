// Bringing the window up to date: at most about once a display frame while the program is
// busy drawing or setting titles, and always before it blocks.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <ctime>
#include <string_view>

#include "platform/fenetre.hpp"
#include "platform/fenetre_etat.hpp"

namespace platform::fenetre {

namespace interne {

namespace {

// The coarse clock moves in steps of a few milliseconds, and a frame that falls due during a
// drawing batch waits for its end: 10 ms between frames keeps them about 1/60 s apart.
constexpr long long intervalle_images_ns = 10'000'000;

long long horloge_ns() noexcept {
  timespec instant{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &instant);
  return static_cast<long long>(instant.tv_sec) * 1'000'000'000 + instant.tv_nsec;
}

// How many continuation bytes follow a leading byte; 4 for a byte that cannot lead.
std::size_t suite_utf8(unsigned char octet) noexcept {
  if (octet < 0x80) return 0;
  if ((octet & 0xE0) == 0xC0) return 1;
  if ((octet & 0xF0) == 0xE0) return 2;
  if ((octet & 0xF8) == 0xF0) return 3;
  return 4;
}

bool utf8_valide(std::string_view texte) noexcept {
  for (std::size_t i = 0; i < texte.size();) {
    const std::size_t suite = suite_utf8(static_cast<unsigned char>(texte[i]));
    if (suite > 3 || texte.size() - i - 1 < suite) return false;
    for (std::size_t k = 1; k <= suite; ++k)
      if ((static_cast<unsigned char>(texte[i + k]) & 0xC0) != 0x80) return false;
    i += suite + 1;
  }
  return true;
}

void montrer_image() {
  etat_fenetre& e = etat();
  if (!e.image_a_montrer) return;
  // Set again so that the background is the image as it stands now on any server, not only
  // on those that keep a reference to the pixmap.
  XSetWindowBackgroundPixmap(e.x.connexion, e.x.fenetre, e.x.image);
  XCopyArea(e.x.connexion, e.x.image, e.x.fenetre, e.x.gc, 0, 0, static_cast<unsigned>(e.largeur),
            static_cast<unsigned>(e.hauteur), 0, 0);
  e.image_a_montrer = false;
}

void rafraichir_si_du() {
  const etat_fenetre& e = etat();
  if (e.lots_ouverts == 0 && horloge_ns() - e.dernier_rafraichissement >= intervalle_images_ns) rafraichir(false);
}

}  // namespace

void envoyer_titre() {
  etat_fenetre& e = etat();
  e.titre_envoye = e.titre_numero;
  XStoreName(e.x.connexion, e.x.fenetre, e.titre.c_str());
  if (utf8_valide(e.titre))
    XChangeProperty(e.x.connexion, e.x.fenetre, e.x.nom_utf8, e.x.type_utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(e.titre.data()), static_cast<int>(e.titre.size()));
  else
    XDeleteProperty(e.x.connexion, e.x.fenetre, e.x.nom_utf8);  // the window manager falls back on WM_NAME
}

void rafraichir(bool aller_retour) {
  etat_fenetre& e = etat();
  montrer_image();
  if (e.titre_numero != e.titre_envoye) envoyer_titre();
  if (aller_retour)
    XSync(e.x.connexion, False);
  else
    XFlush(e.x.connexion);
  collecter_evenements();
  e.dernier_rafraichissement = horloge_ns();
}

void image_modifiee() {
  etat_fenetre& e = etat();
  e.image_a_montrer = true;
  ++e.generation;
  rafraichir_si_du();
}

}  // namespace interne

void synchroniser() {
  // A round trip: the tool started next (import finds the window by its title) must see
  // the server already done with everything sent.
  if (est_ouverte()) interne::rafraichir(true);
}

void fixer_titre(const std::string& nouveau) {
  interne::etat_fenetre& e = interne::etat();
  if (e.titre != nouveau) {
    e.titre = nouveau;
    ++e.titre_numero;
  }
  if (est_ouverte()) interne::rafraichir_si_du();
}

const std::string& titre() { return interne::etat().titre; }

lot_de_dessin::lot_de_dessin() noexcept {
  // What the image holds now is whole: the frame due, if any, shows it and the title set since.
  if (est_ouverte()) interne::rafraichir_si_du();
  ++interne::etat().lots_ouverts;
}

lot_de_dessin::~lot_de_dessin() {
  // The frame that fell due meanwhile shows the batch's end: its last drawing and title.
  if (--interne::etat().lots_ouverts == 0 && est_ouverte()) interne::rafraichir_si_du();
}

}  // namespace platform::fenetre
