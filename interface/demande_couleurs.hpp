#pragma once
// The colour requests: one colour chosen in Zenity's colour selection, and a colour scale
// built between two chosen colours, with a built-in scale when the user cancels.
#include <optional>
#include <string>
#include <tuple>

#include "interface/couleurs.hpp"

namespace Interface {

// The colour answer file, rewritten by ask_couleur into the line parse_color reads.
inline constexpr const char* fichier_couleur = ".color_choose_zenity.color";

// The (red, green, blue) of a colour-selection answer "rgb(R,G,B)", "rgba(R,G,B,A)",
// "#rrggbb" or "#rrrrggggbbbb" (the first two digits of each group); none for other text.
std::optional<std::tuple<int, int, int>> canaux_of_reponse_couleur(const std::string& reponse);

// The 13-character line "#RRRRGGGGBBBB" of 0..255 channels, each byte written twice.
std::string ligne_couleur_of_canaux(int rouge, int vert, int bleu);

// "Veuillez choisir une couleur", then the colour selection; its answer is rewritten as the
// first line of the colour file in the form parse_color reads (an answer of another form is
// left as it is), and parse_color gives the result. Error_Annule when either is cancelled.
color ask_couleur();

// Explanation, end colour, start colour, confirmation: the n+1 entries between them. Any
// Error_Annule on the way gives echelle_intelligente n instead; other errors pass.
echelle_couleur ask_echelle_couleur(int n);

// Replaces the current scale by ask_echelle_couleur n.
void change_echelle_globale(int n);

}  // namespace Interface
