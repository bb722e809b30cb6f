/*
 * Builds the argument lists of zenity's information, scale and entry dialogs, and the wording of
 * an overwrite question. Each option and its value form one argument, so spaces and quotes in the
 * texts need no escaping.
 */
#include "tests/harness/zenity_arguments.hpp"

namespace harness {

namespace {
const std::string icone = "--window-icon=.monicone.ico";
}  // namespace

arguments_zenity argv_information(const std::string& texte) {
  return {"--info", icone, "--title=Quadravel : information", "--text=" + texte};
}

arguments_zenity argv_curseur(const std::string& titre, const std::string& texte, int maximum, int depart) {
  return {"--scale",
          icone,
          "--title=" + titre,
          "--text=" + texte,
          "--value=" + std::to_string(depart),
          "--min-value=1",
          "--max-value=" + std::to_string(maximum)};
}

arguments_zenity argv_curseur_valeur(const std::string& texte) {
  // A scale from 1 to 16 that starts at 2.
  return argv_curseur("Quadravel : choisissez une valeur", texte, 16, 2);
}

arguments_zenity argv_saisie(const std::string& texte) {
  return {"--entry", icone, "--title=Quadravel", "--text=" + texte};
}

std::string question_ecrasement(const std::string& nom) {
  return "Quadravel - ecriture_instance : le fichier '" + nom + "' existe deja. Voulez-vous l'ecraser ? [O/n]";
}

}  // namespace harness
