#pragma once
// The help dialog of the interactive run.
#include <string>

namespace Interface {

// The help text, in French with Pango markup: header, key lines, how to close it.
extern const std::string texte_aide;

// Writes "Ouverture de l'aide ..." and shows the help text in a 1000×600 information dialog
// titled "Quadravel : aide"; Error_Annule unless it is confirmed with its OK button.
void aide_ic();

}  // namespace Interface
