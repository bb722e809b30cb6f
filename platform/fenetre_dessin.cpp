// The drawing operations: every primitive goes into the retained image only; the window is
// brought up to date from it once a frame.
#include <X11/Xlib.h>

#include <algorithm>
#include <bit>
#include <climits>

#include "platform/fenetre.hpp"
#include "platform/fenetre_etat.hpp"

namespace platform::fenetre {

namespace interne {

namespace {

// An 8-bit channel scaled to the bits of its mask, in the mask's place.
unsigned long canal(int valeur, unsigned long masque) noexcept {
  if (masque == 0) return 0;
  const int decalage = std::countr_zero(masque);
  const unsigned long maximum = masque >> decalage;
  return ((static_cast<unsigned long>(valeur) * maximum + 127) / 255) << decalage;
}

unsigned long pixel_alloue(int couleur) {
  etat_fenetre& e = etat();
  const auto [place, nouvelle] = e.pixels_alloues.try_emplace(couleur, 0);
  if (!nouvelle) return place->second;
  XColor demande{};
  demande.red = static_cast<unsigned short>(((couleur >> 16) & 0xFF) * 257);
  demande.green = static_cast<unsigned short>(((couleur >> 8) & 0xFF) * 257);
  demande.blue = static_cast<unsigned short>((couleur & 0xFF) * 257);
  demande.flags = DoRed | DoGreen | DoBlue;
  // A full colour map gives the nearer of black and white rather than an error.
  const bool clair = demande.red / 3 + demande.green / 3 + demande.blue / 3 > 0x7FFF;
  const int ecran = DefaultScreen(e.x.connexion);
  place->second = XAllocColor(e.x.connexion, e.x.palette, &demande) != 0 ? demande.pixel
                  : clair ? WhitePixel(e.x.connexion, ecran)
                          : BlackPixel(e.x.connexion, ecran);
  return place->second;
}

}  // namespace

unsigned long pixel_of_couleur(int couleur) {
  const Visual* visuel = etat().x.visuel;
  couleur &= 0xFFFFFF;
  if (visuel->c_class != TrueColor) return pixel_alloue(couleur);
  return canal((couleur >> 16) & 0xFF, visuel->red_mask) | canal((couleur >> 8) & 0xFF, visuel->green_mask) |
         canal(couleur & 0xFF, visuel->blue_mask);
}

void peindre_blanc() {
  etat_fenetre& e = etat();
  ++e.generation;
  XSetForeground(e.x.connexion, e.x.gc, pixel_of_couleur(0xFFFFFF));
  XFillRectangle(e.x.connexion, e.x.image, e.x.gc, 0, 0, static_cast<unsigned>(e.largeur),
                 static_cast<unsigned>(e.hauteur));
  XSetForeground(e.x.connexion, e.x.gc, e.pixel);
}

}  // namespace interne

using interne::etat;

void effacer() {
  interne::exiger_fenetre();
  interne::peindre_blanc();
  interne::image_modifiee();
}

void fixer_couleur(int couleur) {
  interne::exiger_fenetre();
  interne::etat_fenetre& e = etat();
  e.pixel = interne::pixel_of_couleur(couleur);
  XSetForeground(e.x.connexion, e.x.gc, e.pixel);
}

void tracer_vers(int x, int y) {
  interne::exiger_fenetre();
  interne::etat_fenetre& e = etat();
  const XPoint depart = interne::point_x(e.courant.x, e.courant.y);
  const XPoint arrivee = interne::point_x(x, y);
  XDrawLine(e.x.connexion, e.x.image, e.x.gc, depart.x, depart.y, arrivee.x, arrivee.y);
  e.courant = {x, y};
  interne::image_modifiee();
}

void remplir_polygone(std::span<const point> sommets) {
  interne::exiger_fenetre();
  interne::etat_fenetre& e = etat();
  e.sommets.clear();
  for (const point& sommet : sommets) e.sommets.push_back(interne::point_x(sommet.x, sommet.y));
  // A triangle is always convex, and the server fills convex shapes faster.
  const int forme = sommets.size() <= 3 ? Convex : Complex;
  const int nombre = static_cast<int>(std::min<std::size_t>(e.sommets.size(), INT_MAX));
  XFillPolygon(e.x.connexion, e.x.image, e.x.gc, e.sommets.data(), nombre, forme, CoordModeOrigin);
  interne::image_modifiee();
}

void dessiner_texte(std::string_view texte) {
  interne::exiger_fenetre();
  interne::etat_fenetre& e = etat();
  const int longueur = static_cast<int>(std::min<std::size_t>(texte.size(), INT_MAX));
  const XPoint coin = interne::point_x(e.courant.x, e.courant.y);
  // The box's bottom row (its lowest descender row) lies on the current point's row.
  const int ligne_de_base = coin.y + 1 - e.x.police->descent;
  XDrawString(e.x.connexion, e.x.image, e.x.gc, coin.x, ligne_de_base, texte.data(), longueur);
  const long long apres = static_cast<long long>(e.courant.x) + XTextWidth(e.x.police, texte.data(), longueur);
  e.courant.x = static_cast<int>(std::min<long long>(apres, INT_MAX));
  interne::image_modifiee();
}

void dessiner_caractere(char caractere) { dessiner_texte(std::string_view(&caractere, 1)); }

encre encre_du_texte(std::string_view texte) {
  interne::exiger_fenetre();
  XFontStruct* police = etat().x.police;
  const int longueur = static_cast<int>(std::min<std::size_t>(texte.size(), INT_MAX));
  int sens = 0;
  int montee = 0;
  int descente = 0;
  XCharStruct ensemble{};
  XTextExtents(police, texte.data(), longueur, &sens, &montee, &descente, &ensemble);
  // dessiner_texte puts the baseline descent - 1 rows above the box's bottom row.
  const int ligne_de_base = police->descent - 1;
  return {ensemble.lbearing, ligne_de_base - ensemble.descent + 1, ensemble.rbearing - 1,
          ligne_de_base + ensemble.ascent};
}

unsigned long long generation() noexcept { return etat().generation; }

}  // namespace platform::fenetre
