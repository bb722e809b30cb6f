#pragma once
// The arguments zenity receives from each of the system's dialogs, for comparing with what
// the scripted stand-in recorded.
#include <string>
#include <vector>

namespace harness {

using arguments_zenity = std::vector<std::string>;

// The information dialog showing `texte`.
arguments_zenity argv_information(const std::string& texte);

// A slider titled `titre` showing `texte`, from 1 to `maximum`, starting at `depart`.
arguments_zenity argv_curseur(const std::string& titre, const std::string& texte, int maximum, int depart);

// The number slider of ask_int_msg (1 to 16, starting at 2).
arguments_zenity argv_curseur_valeur(const std::string& texte);

// The text-entry dialog showing `texte`.
arguments_zenity argv_saisie(const std::string& texte);

// The question of the graphical overwrite confirmation for the file `nom`, without the line
// end the dialog adds and the console's hint.
std::string question_ecrasement(const std::string& nom);

}  // namespace harness
