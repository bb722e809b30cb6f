#include "interface/fichiers_dialogues.hpp"

#include "interface/dialogues.hpp"
#include "platform/console.hpp"
#include "resolution/fichier_instance.hpp"

namespace Interface {

namespace {

constexpr const char* demande_nom_instance =
    "Donnez un nom de fichier ou ecrire l'instance courante (au format décrit en annexe):";

void ecrire_sous(const Resolution::instance& inst, const std::string& fichier) {
  Resolution::ecriture_instance(inst, fichier, demande_confirmation_graphique);
}

}  // namespace

void demande_confirmation_graphique(const std::string& fichier) {
  const std::string question =
      "Quadravel - ecriture_instance : le fichier '" + fichier + "' existe deja. Voulez-vous l'ecraser ? [O/n]";
  platform::console::ecrire(question);
  platform::console::ecrire(" (cocher 'Valider' dans la fenètre Zenity pour oui, ou 'Annuler' pour non)\n");
  zenity_info(question + "\n");
}

void ecrit_instance_browse(const Resolution::instance& inst) { ecrire_sous(inst, ask_value(demande_nom_instance)); }

void ecrit_instance_browse_2(const Resolution::instance& inst) {
  zenity_info(demande_nom_instance);
  ecrire_sous(inst, ask_fichier());
}

Resolution::instance browse_instance() { return Resolution::lecture_instance(ask_fichier()); }

}  // namespace Interface
