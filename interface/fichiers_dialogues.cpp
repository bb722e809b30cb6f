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
  const auto question = [](const std::string& nom) {
    return "Quadravel - ecriture_instance : le fichier '" + nom + "' existe deja. Voulez-vous l'ecraser ? [O/n]";
  };
  platform::console::ecrire(question(fichier));
  platform::console::ecrire(" (cocher 'Valider' dans la fenètre Zenity pour oui, ou 'Annuler' pour non)\n");
  // A name holding & or < would be broken markup, and zenity would then show its own default
  // text instead of the question: the name is shown as it is.
  zenity_info(question(markup_of_texte(fichier)) + "\n");
}

void ecrit_instance_demandee(const Resolution::instance& inst, const std::string& question) {
  ecrire_sous(inst, ask_value(question));
}

void ecrit_instance_browse(const Resolution::instance& inst) { ecrit_instance_demandee(inst, demande_nom_instance); }

void ecrit_instance_browse_2(const Resolution::instance& inst) {
  zenity_info(demande_nom_instance);
  ecrire_sous(inst, ask_fichier());
}

Resolution::instance browse_instance() { return Resolution::lecture_instance(ask_fichier()); }

}  // namespace Interface
