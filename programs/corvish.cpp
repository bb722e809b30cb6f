// corvish, the interactive program: a start line, then the interactive run until Escape.
#include "interface/interface.hpp"
#include "platform/console.hpp"
#include "platform/programme.hpp"

namespace {

// The entry module: the run ends the process itself, never by returning.
void entree() {
  platform::console::ecrire("Lancement de l'interface utilisateur en cours ...");
  Interface::interface_complete();
}

}  // namespace

int main() { return platform::executer_programme(Interface::demarrer_systeme, entree); }
