#include "interface/capture.hpp"

#include "interface/commandes.hpp"
#include "interface/dialogues.hpp"
#include "platform/fenetre.hpp"

namespace Interface {

void capture_ecran() {
  // import finds the window by this title.
  platform::fenetre::fixer_titre("Quadravel");
  const std::string fichier = ask_value("Donnez un nom de fichier ou ecrire la capture d'ecran (au format .jpg):");
  faire("import -silent -window \"Quadravel\" " + mot_shell(fichier));
}

}  // namespace Interface
