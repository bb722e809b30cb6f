// ardelot: asks the numbers of colours, rows and columns in dialogs, and writes a random
// instance to the file named in a last dialog.
#include "interface/interface.hpp"
#include "platform/console.hpp"
#include "platform/programme.hpp"
#include "programs/generation.hpp"
#include "resolution/resolution.hpp"

namespace {

// Asks the file name and writes the instance there, an existing file only once confirmed.
void ecrit_instance_generee(const Resolution::instance& inst) {
  Interface::ecrit_instance_demandee(inst, Generation::question_fichier);
}

// The dialogs, the random instance (columns, rows, colours), and its writing.
void launch() {
  const auto [c, n, m] = Generation::demander_dimensions("Génération d'une instance : lancement !");
  ecrit_instance_generee(Resolution::creer_instance_random(m, n, c));
}

void entree() {
  platform::console::ecrire("Lancement de l'interface utilisateur de génération d'une instance ...");
  launch();
  Generation::terminer("Interface utilisateur de génération d'une instance du Quadravel : terminée.");
}

}  // namespace

int main() { return platform::executer_programme(Interface::demarrer_systeme, entree); }
