/*
 * Asks for colours through Zenity and builds the scale between two of them. An answer travels
 * through a file: the shell redirects Zenity's output there, canaux_of_reponse_couleur recognises
 * its notation, and the file is rewritten in one form for parse_color to read back.
 * ask_echelle_couleur does this twice, and change_echelle_globale installs the result as the scale
 * that drawing reads.
 */
#include "interface/demande_couleurs.hpp"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "interface/commandes.hpp"
#include "interface/dialogues.hpp"
#include "interface/reponses.hpp"
#include "platform/erreurs.hpp"

namespace Interface {

namespace {

bool chiffres_hexadecimaux(const std::string& texte, std::size_t debut) {
  for (std::size_t position = debut; position < texte.size(); ++position)
    if (!std::isxdigit(static_cast<unsigned char>(texte[position]))) return false;
  return true;
}

// "#" followed by three groups of `largeur` hexadecimal digits: the first two of each group.
std::optional<std::tuple<int, int, int>> canaux_hexadecimaux(const std::string& reponse, std::size_t largeur) {
  // The size test comes first, so reponse[0] and the substrings below exist: 7 characters for
  // largeur 2, 13 for largeur 4.
  if (reponse.size() != 1 + 3 * largeur || reponse[0] != '#' || !chiffres_hexadecimaux(reponse, 1)) return {};
  // With largeur 4, "#12ab34cd56ef" gives 0x12, 0x34 and 0x56, the high byte of each channel.
  return std::make_tuple(int_of_hex2(reponse.substr(1, 2)), int_of_hex2(reponse.substr(1 + largeur, 2)),
                         int_of_hex2(reponse.substr(1 + 2 * largeur, 2)));
}

bool canal(int valeur) { return valeur >= 0 && valeur <= 255; }

// "rgb(R,G,B)" or "rgba(R,G,B,A)", R, G and B in 0..255.
std::optional<std::tuple<int, int, int>> canaux_decimaux(const std::string& reponse) {
  int rouge = -1, vert = -1, bleu = -1, fin = 0;
  const char* texte = reponse.c_str();
  // %n is not counted in the result, so three numbers without the closing parenthesis still return
  // 3; fin then stays 0 and the length test below refuses the answer.
  if (std::sscanf(texte, "rgb(%3d ,%3d ,%3d )%n", &rouge, &vert, &bleu, &fin) != 3 &&
      std::sscanf(texte, "rgba(%3d ,%3d ,%3d ,%*[0-9. ])%n", &rouge, &vert, &bleu, &fin) != 3)
    return {};
  // Comparing fin with the length also refuses trailing text. %3d accepts a sign and values up to
  // 999, hence the range tests.
  if (static_cast<std::size_t>(fin) != reponse.size() || !canal(rouge) || !canal(vert) || !canal(bleu)) return {};
  return std::make_tuple(rouge, vert, bleu);
}

void ecrire_ligne(const std::string& fichier, const std::string& ligne) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> flux(std::fopen(fichier.c_str(), "wb"), std::fclose);
  if (!flux) platform::lever_sys_error(fichier, errno);
  const std::string texte = ligne + "\n";
  // The explicit flush brings write errors out here, because the deleter discards the result of
  // fclose.
  if (std::fwrite(texte.data(), 1, texte.size(), flux.get()) != texte.size() || std::fflush(flux.get()) != 0)
    platform::lever_sys_error(fichier, errno);
}

}  // namespace

std::optional<std::tuple<int, int, int>> canaux_of_reponse_couleur(const std::string& reponse) {
  if (auto canaux = canaux_decimaux(reponse)) return canaux;
  if (auto canaux = canaux_hexadecimaux(reponse, 2)) return canaux;
  return canaux_hexadecimaux(reponse, 4);
}

std::string ligne_couleur_of_canaux(int rouge, int vert, int bleu) {
  // Room for '#', twelve digits and the terminator. A channel above 255 would take more digits and
  // the line would be cut.
  char ligne[14];
  std::snprintf(ligne, sizeof ligne, "#%02x%02x%02x%02x%02x%02x", rouge, rouge, vert, vert, bleu, bleu);
  return ligne;
}

color ask_couleur() {
  zenity_info("Veuillez choisir une couleur");
  // The redirection spells out the value of fichier_couleur, so the two must change together. The
  // shell empties the file before Zenity starts, and a cancelled dialog therefore loses the
  // previous answer.
  faire(
      "zenity --color-selection --window-icon=\".monicone.ico\" --title=\"Quadravel : choisissez une couleur\" "
      "> .color_choose_zenity.color");
  if (const auto canaux = canaux_of_reponse_couleur(parse_fichier(fichier_couleur))) {
    const auto [rouge, vert, bleu] = *canaux;
    ecrire_ligne(fichier_couleur, ligne_couleur_of_canaux(rouge, vert, bleu));
  }
  return parse_color(fichier_couleur);
}

echelle_couleur ask_echelle_couleur(int n) {
  try {
    zenity_info(
        "\nPour colorer les pièces, le systeme utilise une echelle de couleur.\nVous avez choisi de la configurer "
        "vous meme : veuillez choisir deux couleurs pour creer cette echelle.\n\t<i>L'echelle generee est une "
        "simple interpolation entre les codes RGB des deux couleurs rentrees.\n\tVeuillez donc choisir des couleurs "
        "bien differentes pour distinguer quelque chose sur l'affichage !</i>");
    // The end colour is asked first, although genere_echelle_couleur takes the start colour first.
    const color fin = ask_couleur();
    const color debut = ask_couleur();
    echelle_couleur echelle = genere_echelle_couleur(debut, fin, entrees_pour(n));
    // Cancelling even this last dialog drops the chosen scale for the built-in one.
    zenity_info(
        "L'echelle de couleur a bien ete enregistree et sera utilisee tant que le programme ne sera pas quitte.");
    return echelle;
  } catch (const Error_Annule&) {
    return echelle_intelligente(n);
  }
}

// The assignment comes after the whole scale is built, so an exception leaves the current one in
// place.
void change_echelle_globale(int n) { echelle_globale = ask_echelle_couleur(n); }

}  // namespace Interface
