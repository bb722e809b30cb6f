#pragma once
// The window seen from outside, as a user sees it, through the X tools: find it by its title,
// read its title, size and pixels (ImageMagick's import), press keys and click (xdotool).
// Positions are given as the system gives them: y up from the window's bottom-left corner.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace harness {

// The top-level windows whose title is exactly `titre`, as xdotool names them (decimal ids).
std::vector<std::string> fenetres_de_titre(const std::string& titre);

// The one window titled `titre`; throws std::runtime_error when there is none or several.
std::string fenetre_de_titre(const std::string& titre);

// The window's title (WM_NAME) and its size.
std::string titre_de(const std::string& fenetre);

struct dimensions {
  int largeur;
  int hauteur;
  friend bool operator==(const dimensions&, const dimensions&) = default;
};
dimensions taille_de(const std::string& fenetre);

// What the window shows, read back with import.
class capture {
public:
  capture(int largeur, int hauteur, std::vector<std::uint32_t> pixels);

  int largeur() const { return largeur_; }
  int hauteur() const { return hauteur_; }
  // The colour 0xRRGGBB shown at (x, y), y up from the bottom-left corner.
  std::uint32_t couleur(int x, int y) const;
  // How many pixels of the rectangle [x0, x1) × [y0, y1) (y up) show `couleur`.
  int compter(std::uint32_t couleur, int x0, int y0, int x1, int y1) const;

private:
  int largeur_;
  int hauteur_;
  std::vector<std::uint32_t> pixels_;  // rows from the top, as X keeps them
};
capture capturer(const std::string& fenetre);

// "" when the two captures have one size and the same pixels; otherwise what differs: the
// sizes, or how many pixels and the first of them (y up) with both colours.
std::string ecart(const capture& a, const capture& b);

// Gives the window the keyboard (there is no window manager), then presses and releases each
// key, named as xdotool names them ("a", "Return", "shift+a").
void taper(const std::string& fenetre, const std::vector<std::string>& touches);

// Moves the pointer to (x, y) in the window.
void pointer(const std::string& fenetre, int x, int y);

// Moves the pointer to (x, y) in the window and clicks `bouton` there.
void cliquer(const std::string& fenetre, int x, int y, int bouton = 1);

// Presses `bouton` where the pointer is, and lets it go.
void enfoncer_bouton(int bouton = 1);
void relacher_bouton(int bouton = 1);

// Polls the condition every 20 ms until it holds (true) or the delay has passed (false):
// what another X client shows follows our requests only once the server has handled them.
bool attendre_que(const std::function<bool()>& condition,
                  std::chrono::milliseconds delai = std::chrono::seconds(5));

}  // namespace harness
