// Opening, resizing and closing the window: the X resources behind it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/fenetre.hpp"
#include "platform/fenetre_etat.hpp"

namespace platform::fenetre {

namespace {

using interne::etat;

struct taille {
  int largeur;
  int hauteur;
};

constexpr long long cote_maximal = 32767;  // X carries sizes in 16 bits
// The retained image lives in the X server: a size read from a file must not make it take
// gigabytes (32767 x 32767 would be 4 GiB), so its area is bounded (256 MiB at 32 bits a pixel).
constexpr long long aire_maximale = 1LL << 26;

[[noreturn]] void taille_refusee(const std::string& taille_texte) {
  throw Graphic_failure("window size out of range: " + taille_texte);
}

taille taille_verifiee(long long largeur_voulue, long long hauteur_voulue) {
  if (largeur_voulue < 1 || largeur_voulue > cote_maximal || hauteur_voulue < 1 || hauteur_voulue > cote_maximal ||
      largeur_voulue * hauteur_voulue > aire_maximale)
    taille_refusee(std::to_string(largeur_voulue) + "x" + std::to_string(hauteur_voulue));
  return {static_cast<int>(largeur_voulue), static_cast<int>(hauteur_voulue)};
}

// One side of a geometry, in decimal (a minus sign allowed, so that it is refused as a size).
long long cote_of_texte(std::string_view texte, const std::string& geometrie) {
  long long valeur = 0;
  const auto [apres, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  if (erreur == std::errc::result_out_of_range) taille_refusee(geometrie);
  if (erreur != std::errc{} || apres != texte.data() + texte.size())
    throw Graphic_failure("invalid window geometry: " + geometrie);
  return valeur;
}

// " 700x700": blanks, the width, "x", the height, nothing after.
taille taille_of_geometrie(const std::string& geometrie) {
  const std::string_view texte = geometrie;
  const std::size_t debut = std::min(texte.find_first_not_of(' '), texte.size());
  const std::size_t croix = std::min(texte.find('x', debut), texte.size());
  const long long largeur_voulue = cote_of_texte(texte.substr(debut, croix - debut), geometrie);
  const long long hauteur_voulue = cote_of_texte(texte.substr(std::min(croix + 1, texte.size())), geometrie);
  return taille_verifiee(largeur_voulue, hauteur_voulue);
}

// The window manager's view: class, program-chosen size, and a close box that asks
// instead of killing the connection (the request is then ignored: only keys and clicks count).
void decrire_au_gestionnaire(Display* connexion, Window fenetre, taille t) {
  XClassHint classe{const_cast<char*>("quadravel"), const_cast<char*>("Quadravel")};
  XSetClassHint(connexion, fenetre, &classe);
  XSizeHints tailles{};
  tailles.flags = PSize;
  tailles.width = t.largeur;
  tailles.height = t.hauteur;
  XSetWMNormalHints(connexion, fenetre, &tailles);
  Atom fermeture = XInternAtom(connexion, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(connexion, fenetre, &fermeture, 1);
}

void liberer_ressources() {
  interne::etat_fenetre& e = etat();
  Display* connexion = e.x.connexion;
  if (e.x.police != nullptr) XFreeFont(connexion, e.x.police);
  if (e.x.gc != nullptr) XFreeGC(connexion, e.x.gc);
  XCloseDisplay(connexion);  // the window and the pixmap go with the connection
  e.x = {};
  e.pixels_alloues.clear();
  ++e.generation;  // what was drawn in this window is gone
  e.boutons_collectes = false;
  e.image_a_montrer = false;
  interne::vider_file();
  e.redimensionnements.clear();
}

// The pixmap, its GC and the font; the image painted white.
void creer_image_et_crayon(Window racine, taille t) {
  interne::ressources_x& x = etat().x;
  x.image = XCreatePixmap(x.connexion, racine, static_cast<unsigned>(t.largeur), static_cast<unsigned>(t.hauteur),
                          static_cast<unsigned>(x.profondeur));
  XGCValues valeurs{};
  valeurs.graphics_exposures = False;  // no NoExpose answer to every copy
  x.gc = XCreateGC(x.connexion, x.image, GCGraphicsExposures, &valeurs);
  x.police = XLoadQueryFont(x.connexion, "fixed");
  if (x.police == nullptr) throw Graphic_failure("cannot load the font \"fixed\"");
  XSetFont(x.connexion, x.gc, x.police->fid);
  interne::peindre_blanc();
}

void creer_fenetre_x(taille t) {
  interne::etat_fenetre& e = etat();
  Display* connexion = e.x.connexion;
  const int ecran = DefaultScreen(connexion);
  const Window racine = RootWindow(connexion, ecran);
  e.x.visuel = DefaultVisual(connexion, ecran);
  e.x.palette = DefaultColormap(connexion, ecran);
  e.x.profondeur = DefaultDepth(connexion, ecran);
  e.largeur = t.largeur;
  e.hauteur = t.hauteur;
  interne::surveiller_requetes(connexion);
  creer_image_et_crayon(racine, t);
  // The server repaints uncovered parts from the background itself, even while we are busy.
  XSetWindowAttributes attributs{};
  attributs.background_pixmap = e.x.image;
  attributs.event_mask = interne::evenements_choisis;
  e.x.fenetre = XCreateWindow(connexion, racine, 0, 0, static_cast<unsigned>(t.largeur),
                              static_cast<unsigned>(t.hauteur), 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWBackPixmap | CWEventMask, &attributs);
  decrire_au_gestionnaire(connexion, e.x.fenetre, t);
  e.x.nom_utf8 = XInternAtom(connexion, "_NET_WM_NAME", False);
  e.x.type_utf8 = XInternAtom(connexion, "UTF8_STRING", False);
  interne::envoyer_titre();
  XMapWindow(connexion, e.x.fenetre);
  interne::verifier_requetes(connexion, "cannot create the window");
  fixer_couleur(0x000000);
}

std::string nom_affichage() {
  const std::string nom = XDisplayName(nullptr);
  return nom.empty() ? "(DISPLAY is not set)" : nom;
}

void creer_fenetre(taille t) {
  interne::installer_gestionnaires();
  Display* connexion = XOpenDisplay(nullptr);
  if (connexion == nullptr) throw Graphic_failure("cannot open display " + nom_affichage());
  etat().x.connexion = connexion;
  try {
    creer_fenetre_x(t);
  } catch (...) {
    liberer_ressources();
    throw;
  }
  interne::rafraichir(false);
}

}  // namespace

void ouvrir(const std::string& geometrie) {
  const taille t = taille_of_geometrie(geometrie);
  if (est_ouverte())
    effacer();
  else
    creer_fenetre(t);
  aller_a(0, 0);
}

void redimensionner(int largeur_voulue, int hauteur_voulue) {
  interne::exiger_fenetre();
  const taille t = taille_verifiee(largeur_voulue, hauteur_voulue);
  interne::ressources_x& x = etat().x;
  interne::surveiller_requetes(x.connexion);
  const Pixmap nouvelle = XCreatePixmap(x.connexion, x.fenetre, static_cast<unsigned>(t.largeur),
                                        static_cast<unsigned>(t.hauteur), static_cast<unsigned>(x.profondeur));
  // A pixmap the server could not allocate leaves the window as it was.
  interne::verifier_requetes(x.connexion, "cannot resize the window");
  interne::annoncer_redimensionnement();
  XResizeWindow(x.connexion, x.fenetre, static_cast<unsigned>(t.largeur), static_cast<unsigned>(t.hauteur));
  XSetWindowBackgroundPixmap(x.connexion, x.fenetre, nouvelle);
  XFreePixmap(x.connexion, x.image);
  x.image = nouvelle;
  etat().largeur = t.largeur;
  etat().hauteur = t.hauteur;
  interne::peindre_blanc();
  interne::image_modifiee();
}

void fermer() {
  if (est_ouverte()) liberer_ressources();
}

}  // namespace platform::fenetre
