#include "interface/dessin.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <string_view>

#include "platform/console.hpp"
#include "resolution/fichier_instance.hpp"
#include "resolution/instances_aleatoires.hpp"

namespace Interface {

namespace fenetre = platform::fenetre;
using fenetre::point;

namespace {

constexpr color noir = 0x000000;
constexpr color blanc = 0xFFFFFF;

// (2a+4)·k + 20, held to the int range so that an absurd size reaches the window as one
// it refuses instead of as an overflowed, plausible one. In range, the double is exact.
int cote_fenetre(int a, int k) {
  // With a = 40 and k = 10 this gives 84 * 10 + 20 = 860: ten cell steps and 10 pixels on either
  // side.
  const double cote = (2.0 * a + 4.0) * k + 20.0;
  return static_cast<int>(std::clamp(cote, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The triangle in col, from three corners.
void triangle(color col, point a, point b, point c) {
  const std::array<point, 3> sommets{a, b, c};
  fill_custom(col, sommets);
}

// A colour number in black at (x, y).
void numero(int x, int y, int k) {
  // Set again for each number, since fill_custom and draw_int both leave the colour white.
  fenetre::fixer_couleur(noir);
  draw_int(x, y, k);
}

// k in decimal, as draw_int writes it, without allocating.
class decimal {
public:
  explicit decimal(int k) noexcept
      : longueur_(static_cast<std::size_t>(
            std::to_chars(chiffres_.data(), chiffres_.data() + chiffres_.size(), k).ptr - chiffres_.data())) {}
  std::string_view texte() const noexcept { return {chiffres_.data(), longueur_}; }

private:
  std::array<char, 12> chiffres_{};
  std::size_t longueur_;
};

// A colour number of a drawn piece and the bottom-left corner of its text.
struct numero_place {
  int x;
  int y;
  Resolution::couleur k;
};

// The four numbers of the piece drawn as a 2t×2t square at (x, y), in drawing order.
std::array<numero_place, 4> numeros(const Resolution::piece& p, int x, int y, int t) {
  return {{{x + t, y + t / 5, p.bas},
           {x + t / 5, y + t, p.gauche},
           {x + t, y + t + 3 * t / 5, p.haut},
           {x + t + 3 * t / 5, y + t, p.droite}}};
}

void lit_et_affiche(const std::string& f, const std::string& prefixe_titre) {
  // Reading and converting finish before any drawing, so a failure there leaves the window as it
  // was. The title has to come afterwards, because afficher_plateau sets it back through
  // init_fenetre.
  afficher_plateau(Resolution::plateau_of_instance(Resolution::lecture_instance(f)));
  fenetre::fixer_titre(prefixe_titre + "\"" + f + "\"");
}

}  // namespace

std::string texte_parametres(int m, int n, int c) {
  return "m=" + std::to_string(m) + ", n=" + std::to_string(n) + ", c=" + std::to_string(c);
}

const std::string titre_quadravel = "Quadravel";

void init_fenetre(int w, int h) {
  // A std::string first: GCC 12 at -O3 falsely warns (-Wrestrict) on a literal + string.
  fenetre::ouvrir(std::string(" ") + std::to_string(w) + "x" + std::to_string(h));
  fenetre::fixer_titre(titre_quadravel);
}

// The outline is drawn in the caller's colour, which stays set, and the current point is restored
// at the end.
void draw_rect(int x, int y, int w, int h) {
  const point depart = fenetre::point_courant();
  fenetre::aller_a(x, y);
  fenetre::tracer_vers(x, y + h);
  fenetre::tracer_vers(x + w, y + h);
  fenetre::tracer_vers(x + w, y);
  fenetre::tracer_vers(x, y);
  fenetre::aller_a(depart.x, depart.y);
}

void draw_int(int x, int y, int k) {
  const point depart = fenetre::point_courant();
  fenetre::aller_a(x, y);
  fenetre::dessiner_texte(decimal(k).texte());
  fenetre::fixer_couleur(blanc);
  fenetre::aller_a(depart.x, depart.y);
}

void fill_custom(color col, std::span<const point> sommets) {
  fenetre::fixer_couleur(col);
  fenetre::remplir_polygone(sommets);
  fenetre::fixer_couleur(blanc);
}

void line_custom(color col, int x1, int y1, int x2, int y2) {
  const point depart = fenetre::point_courant();
  fenetre::fixer_couleur(col);
  fenetre::aller_a(x1, y1);
  fenetre::tracer_vers(x2, y2);
  fenetre::fixer_couleur(blanc);
  fenetre::aller_a(depart.x, depart.y);
}

void afficher_piece(const Resolution::piece& p, int x, int y, int t) {
  // Every lookup before the first primitive, so that a colour the scale lacks draws nothing.
  const color bas = bijection_couleur_color(echelle_globale, p.bas);
  const color gauche = bijection_couleur_color(echelle_globale, p.gauche);
  const color haut = bijection_couleur_color(echelle_globale, p.haut);
  const color droite = bijection_couleur_color(echelle_globale, p.droite);
  const point depart = fenetre::point_courant();
  const int cote = 2 * t;
  const point bas_gauche{x, y}, bas_droit{x + cote, y}, haut_gauche{x, y + cote}, haut_droit{x + cote, y + cote};
  const point centre{x + t, y + t};

  fenetre::fixer_couleur(noir);
  draw_rect(x, y, cote, cote);
  triangle(bas, bas_gauche, bas_droit, centre);
  triangle(gauche, bas_gauche, haut_gauche, centre);
  triangle(haut, centre, haut_gauche, haut_droit);
  triangle(droite, centre, bas_droit, haut_droit);
  for (const numero_place& place : numeros(p, x, y, t)) numero(place.x, place.y, place.k);

  fenetre::fixer_couleur(noir);
  fenetre::aller_a(bas_gauche.x, bas_gauche.y);
  fenetre::tracer_vers(haut_droit.x, haut_droit.y);
  fenetre::aller_a(haut_gauche.x, haut_gauche.y);
  fenetre::tracer_vers(bas_droit.x, bas_droit.y);
  fenetre::fixer_couleur(blanc);
  fenetre::aller_a(depart.x, depart.y);
}

void afficher_piece_option(const Resolution::Case& cellule, int x, int y, int t) {
  // An empty cell draws nothing and erases nothing, so whatever the window shows there remains.
  if (cellule) afficher_piece(*cellule, x, y, t);
}

bool piece_dans_son_carre(const Resolution::piece& p, int t) {
  const int cote = 2 * t;
  for (const numero_place& place : numeros(p, 0, 0, t)) {
    const fenetre::encre encre = fenetre::encre_du_texte(decimal(place.k).texte());
    if (place.x + encre.gauche < 0 || place.x + encre.droite > cote || place.y + encre.bas < 0 ||
        place.y + encre.haut > cote)
      return false;
  }
  return true;
}

// The current scale must have an entry for each colour drawn: with the fifteen start-up greys,
// colour number 16 raises in afficher_piece.
void new_piece(int c) {
  const Resolution::piece p = Resolution::piece_random(c);
  const point ici = fenetre::point_courant();
  afficher_piece(p, ici.x, ici.y, 40);
}

// The width comes from the columns m and the height from the rows n, the reverse of the parameter
// order.
void actualise_taille(int a, int n, int m) { fenetre::redimensionner(cote_fenetre(a, m), cote_fenetre(a, n)); }

void afficher_instance(const Resolution::instance& inst) { afficher_plateau(Resolution::plateau_of_instance(inst)); }

void lit_et_affiche_plateau(const std::string& f) { lit_et_affiche(f, "Quadravel : plateau dans le fichier "); }

void lit_et_affiche_instance(const std::string& f) { lit_et_affiche(f, "Quadravel : instance dans le fichier "); }

Resolution::instance creer_instance_random_et_affiche(int m, int n, int c) {
  Resolution::instance inst = Resolution::creer_instance_random(m, n, c);
  // A board above the display limits raises here, and the new instance is then not returned.
  afficher_instance(inst);
  const std::string parametres = texte_parametres(m, n, c);
  fenetre::fixer_titre("Quadravel : instance aleatoire " + parametres);
  platform::console::ecrire("\nVoila un exemple d'instance aléatoire, avec les paramètres suivants : ");
  platform::console::ecrire(parametres);
  return inst;
}

void test_random(int m, int n, int c, int k) {
  for (int fois = 0; fois < k; ++fois) {
    afficher_instance(Resolution::creer_instance_random(m, n, c));
    platform::console::ecrire("\nVoila un exemple d'instance aléatoire.\nContinuons-nous ?");
    // The program blocks on the answer: the window must show the whole board meanwhile.
    fenetre::synchroniser();
    // The line read serves as a pause: its text is ignored, so k boards are shown whatever is
    // typed.
    platform::console::lire_ligne();
  }
  fenetre::fermer();
}

}  // namespace Interface
