// belvane: asks the numbers of colours, rows and columns in dialogs, and writes an instance
// that has a solution (the shuffled pieces of a random solved board) to the file named in a
// last dialog.
#include "interface/interface.hpp"
#include "platform/console.hpp"
#include "platform/programme.hpp"
#include "programs/generation.hpp"
#include "resolution/generateur.hpp"
#include "resolution/resolution.hpp"

namespace {

// Asks the file name and writes the instance there, an existing file only once confirmed.
void ecrit_instance_generee_sol(const Resolution::instance& inst) {
  Interface::ecrit_instance_demandee(inst, Generation::question_fichier);
}

// The dialogs, the solvable instance (rows, columns, colours), and its writing.
void launch_sol() {
  const auto [c, n, m] = Generation::demander_dimensions("Génération d'une instance ayant une solution : lancement !");
  ecrit_instance_generee_sol(Resolution::generer_instance_solution(n, m, c));
}

void entree() {
  platform::console::ecrire("Lancement de l'interface utilisateur de génération d'une instance ayant une solution ...");
  launch_sol();
  Generation::terminer(
      "Interface utilisateur de génération d'une instance ayant une solution du Quadravel : terminée.");
}

}  // namespace

int main() { return platform::executer_programme(Interface::demarrer_systeme, entree); }
