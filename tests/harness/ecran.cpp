/*
 * Drives and observes a window by running command-line X tools and parsing what they print.
 * Windows travel between the functions as the id strings xdotool gives. Callers count y from the
 * bottom while X and the stored pixels count from the top, so couleur and y_de_x each flip it.
 * Apart from the title search, a tool that fails raises an exception through sortie_outil.
 */
#include "tests/harness/ecran.hpp"

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/harness/processus_outil.hpp"

namespace harness {

namespace {

// The title as an extended regular expression that matches it (xdotool ignores case and does
// not match bytes beyond ASCII, which become ".*"; the exact comparison follows).
std::string motif_de_titre(const std::string& titre) {
  std::string motif = "^";
  for (char caractere : titre) {
    if (static_cast<unsigned char>(caractere) >= 0x80) {
      // A run of such bytes gives one ".*": the title "é." becomes "^.*\.$", though é is two bytes
      // in UTF-8. A literal ".*" in the title was escaped to "\.\*", so ends_with does not mistake
      // it for one.
      if (!motif.ends_with(".*")) motif += ".*";
      continue;
    }
    if (std::string_view(".[]{}()\\*+?|^$").find(caractere) != std::string_view::npos) motif += '\\';
    motif += caractere;
  }
  return motif + "$";
}

std::string sans_fin_de_ligne(std::string texte) {
  if (!texte.empty() && texte.back() == '\n') texte.pop_back();
  return texte;
}

// The number after "  Width:" (or another label) in xwininfo's report.
int champ_xwininfo(const std::string& rapport, const std::string& etiquette) {
  const std::size_t place = rapport.find("  " + etiquette + ": ");
  if (place == std::string::npos) throw std::runtime_error("xwininfo gave no " + etiquette);
  // The 4 counts the two spaces before the label and the colon and space after it: "  Width: 640"
  // is read from offset 5 + 4 = 9. stoi stops at the first character that is not a digit.
  return std::stoi(rapport.substr(place + etiquette.size() + 4));
}

// A binary PPM (P6, 8 bits per channel) as import writes it.
capture capture_of_ppm(const std::string& ppm) {
  std::istringstream entete(ppm);
  std::string magie;
  int largeur = 0;
  int hauteur = 0;
  int maximum = 0;
  entete >> magie >> largeur >> hauteur >> maximum;
  if (!entete || magie != "P6" || maximum != 255) throw std::runtime_error("import gave no 8-bit PPM");
  // Exactly one whitespace byte separates the maximum from the samples; skipping more could eat
  // samples that look like spaces. For "P6\n2 1\n255\n" tellg gives 10, the samples start at 11,
  // and two pixels need 17 bytes in all.
  const std::size_t debut = static_cast<std::size_t>(entete.tellg()) + 1;
  const std::size_t nombre = static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
  if (ppm.size() < debut + 3 * nombre) throw std::runtime_error("import gave a short PPM");
  std::vector<std::uint32_t> pixels(nombre);
  for (std::size_t k = 0; k < nombre; ++k) {
    const auto octet = [&](std::size_t canal) { return static_cast<unsigned char>(ppm[debut + 3 * k + canal]); };
    // The bytes 0x12, 0x34, 0x56 give 0x123456.
    pixels[k] = static_cast<std::uint32_t>(octet(0) << 16 | octet(1) << 8 | octet(2));
  }
  return capture(largeur, hauteur, std::move(pixels));
}

// Asks for the size at each call, so the result holds after a resize. With a height of 400, y = 0
// becomes 399.
int y_de_x(const std::string& fenetre, int y) { return taille_de(fenetre).hauteur - 1 - y; }

}  // namespace

std::vector<std::string> fenetres_de_titre(const std::string& titre) {
  // xdotool search exits with a failure status when nothing matches, so executer_outil is used
  // here: no match gives an empty list, not an exception.
  const resultat_outil trouvees = executer_outil({"xdotool", "search", "--name", motif_de_titre(titre)});
  std::vector<std::string> exactes;
  std::istringstream lignes(trouvees.sortie);
  for (std::string fenetre; std::getline(lignes, fenetre);)
    if (titre_de(fenetre) == titre) exactes.push_back(fenetre);
  return exactes;
}

std::string fenetre_de_titre(const std::string& titre) {
  const std::vector<std::string> trouvees = fenetres_de_titre(titre);
  if (trouvees.size() != 1)
    throw std::runtime_error(std::to_string(trouvees.size()) + " windows titled \"" + titre + "\"");
  return trouvees.front();
}

std::string titre_de(const std::string& fenetre) {
  return sans_fin_de_ligne(sortie_outil({"xdotool", "getwindowname", fenetre}));
}

dimensions taille_de(const std::string& fenetre) {
  const std::string rapport = sortie_outil({"xwininfo", "-id", fenetre});
  return {champ_xwininfo(rapport, "Width"), champ_xwininfo(rapport, "Height")};
}

capture::capture(int largeur, int hauteur, std::vector<std::uint32_t> pixels)
    : largeur_(largeur), hauteur_(hauteur), pixels_(std::move(pixels)) {}

std::uint32_t capture::couleur(int x, int y) const {
  if (x < 0 || x >= largeur_ || y < 0 || y >= hauteur_) throw std::out_of_range("pixel outside the capture");
  // In a capture 4 wide and 3 high, (1, 0) is in the last stored row: index 2 * 4 + 1 = 9.
  return pixels_[static_cast<std::size_t>(hauteur_ - 1 - y) * static_cast<std::size_t>(largeur_) +
                 static_cast<std::size_t>(x)];
}

// Goes through couleur, so a rectangle that leaves the capture throws std::out_of_range; an empty
// one gives 0.
int capture::compter(std::uint32_t cherchee, int x0, int y0, int x1, int y1) const {
  int nombre = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) nombre += couleur(x, y) == cherchee ? 1 : 0;
  return nombre;
}

capture capturer(const std::string& fenetre) {
  // "-depth 8" asks for the maximum of 255 that capture_of_ppm insists on, and "ppm:-" sends the
  // image to standard output.
  return capture_of_ppm(sortie_outil({"import", "-silent", "-window", fenetre, "-depth", "8", "ppm:-"}));
}

std::string ecart(const capture& a, const capture& b) {
  if (a.largeur() != b.largeur() || a.hauteur() != b.hauteur())
    return "sizes " + std::to_string(a.largeur()) + "x" + std::to_string(a.hauteur()) + " and " +
           std::to_string(b.largeur()) + "x" + std::to_string(b.hauteur());
  int nombre = 0;
  std::ostringstream premier;
  // The sizes are equal from here on, so one pair of bounds serves both captures. nombre++ runs
  // only for a pixel that differs: it counts them all, and only the first is described.
  for (int y = 0; y < a.hauteur(); ++y)
    for (int x = 0; x < a.largeur(); ++x)
      if (a.couleur(x, y) != b.couleur(x, y) && nombre++ == 0)
        premier << "first at (" << x << ", " << y << "): 0x" << std::hex << a.couleur(x, y) << " and 0x"
                << b.couleur(x, y);
  return nombre == 0 ? "" : std::to_string(nombre) + " pixels differ, " + premier.str();
}

void taper(const std::string& fenetre, const std::vector<std::string>& touches) {
  // "--sync" waits until the focus has changed before the keys are sent; they go to whichever
  // window has the focus.
  std::vector<std::string> commande{"xdotool", "windowfocus", "--sync", fenetre, "key", "--delay", "0"};
  commande.insert(commande.end(), touches.begin(), touches.end());
  sortie_outil(commande);
}

void pointer(const std::string& fenetre, int x, int y) {
  sortie_outil({"xdotool", "mousemove", "--window", fenetre, std::to_string(x), std::to_string(y_de_x(fenetre, y))});
}

void cliquer(const std::string& fenetre, int x, int y, int bouton) {
  // The click names no window and falls where the pointer is, so the move must come first.
  pointer(fenetre, x, y);
  sortie_outil({"xdotool", "click", std::to_string(bouton)});
}

void enfoncer_bouton(int bouton) { sortie_outil({"xdotool", "mousedown", std::to_string(bouton)}); }

void relacher_bouton(int bouton) { sortie_outil({"xdotool", "mouseup", std::to_string(bouton)}); }

bool attendre_que(const std::function<bool()>& condition, std::chrono::milliseconds delai) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  for (;;) {
    // Tested before the deadline, so the condition runs at least once even with a zero delay, and
    // a change during the last sleep still counts.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace harness
