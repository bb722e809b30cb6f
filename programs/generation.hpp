#pragma once
// What the two instance generators, ardelot and belvane, share around their generator: the
// start dialog and the three dimension sliders, and the closing lines.
#include <string>

#include "interface/interface.hpp"
#include "platform/console.hpp"

namespace Generation {

// The three answers: colours, rows, columns.
struct dimensions {
  int c;
  int n;
  int m;
};

// The question of the file-name dialog.
inline constexpr const char* question_fichier =
    "Donnez un nom de fichier ou ecrire l'instance aléatoire générée (au format décrit en annexe):";

// The start dialog showing `lancement`, then the colours, rows and columns sliders, in that
// order; each cancelled dialog raises Error_Annule before the next is shown.
inline dimensions demander_dimensions(const std::string& lancement) {
  Interface::zenity_info(lancement);
  const int c = Interface::ask_int_msg(Interface::question_couleurs);
  const int n = Interface::ask_int_msg(Interface::question_lignes);
  const int m = Interface::ask_int_msg(Interface::question_colonnes);
  return {c, n, m};
}

// The closing text, a line feed, and the credit line, left without a line feed.
inline void terminer(const std::string& fin) {
  platform::console::ecrire(fin);
  platform::console::ecrire("\n");
  platform::console::ecrire(" Quadravel : écrit par l'équipe du projet Quadravel.");
}

}  // namespace Generation
