/*
 * Runs external commands through the shell: d_d is the common path, and faire adds an exception
 * for a non-zero status.
 */
#include "interface/commandes.hpp"

#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "platform/shell.hpp"

namespace Interface {

Error_Annule::Error_Annule(int statut_sortie)
    : Exception("Interface.Error_Annule", std::to_string(statut_sortie)), statut(statut_sortie) {}

std::string mot_shell(const std::string& texte) {
  std::string mot = "'";
  for (char caractere : texte) {
    // Nothing can be escaped inside single quotes, so the word is closed, a backslashed quote
    // added and the word reopened: l'aide becomes 'l'\''aide'.
    if (caractere == '\'')
      mot += "'\\''";
    else
      mot += caractere;
  }
  return mot + "'";
}

int d_d(const std::string& ligne) {
  // The command blocks the program: the window must show its latest state meanwhile.
  if (platform::fenetre::est_ouverte()) platform::fenetre::synchroniser();
  return platform::executer_commande(ligne);
}

void faire(const std::string& ligne) {
  const int statut = d_d(ligne);
  if (statut != 0) throw Error_Annule(statut);
}

// The status is grep's own: 1 when no line matches.
int print_signature() { return d_d("grep -h -E '^[a-zA-Z].*[;{]$' interface/*.hpp"); }

void ex() {
  platform::console::ecrire(
      "Quadravel - rappel : reconstruire avec 'cmake --build build', puis relancer les tests avec 'ctest'.\n");
}

}  // namespace Interface
