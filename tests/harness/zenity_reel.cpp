#include "tests/harness/zenity_reel.hpp"

#include <stdexcept>
#include <thread>

#include "tests/harness/ecran.hpp"
#include "tests/harness/processus_outil.hpp"

namespace harness {

namespace {

std::string pid_de(const std::string& fenetre) {
  const resultat_outil resultat = executer_outil({"xdotool", "getwindowpid", fenetre});
  return resultat.statut == 0 ? resultat.sortie : "";
}

// Whether the window is mapped and shown: only then can it take the keyboard.
bool visible(const std::string& fenetre) {
  const resultat_outil resultat = executer_outil({"xwininfo", "-id", fenetre});
  return resultat.statut == 0 && resultat.sortie.find("Map State: IsViewable") != std::string::npos;
}

// The windows titled so; none while one of them vanishes under the search (the last dialog
// closing), which the next poll sees again.
std::vector<std::string> fenetres_de_titre_ou_rien(const std::string& titre) {
  try {
    return fenetres_de_titre(titre);
  } catch (const std::runtime_error&) {
    return {};
  }
}

void donner_le_clavier(const dialogue_zenity& dialogue) {
  sortie_outil({"xdotool", "windowfocus", "--sync", dialogue.fenetre});
}

}  // namespace

dialogue_zenity conducteur_zenity::suivant(const std::string& titre, std::chrono::milliseconds delai) {
  dialogue_zenity trouve;
  const bool apparu = attendre_que(
      [&] {
        for (const std::string& fenetre : fenetres_de_titre_ou_rien(titre)) {
          const std::string pid = pid_de(fenetre);
          if (!pid.empty() && pid != dernier_pid_ && visible(fenetre)) {
            trouve = {fenetre, pid};
            return true;
          }
        }
        return false;
      },
      delai);
  if (!apparu) throw std::runtime_error("no new dialog titled \"" + titre + "\" appeared");
  dernier_pid_ = trouve.pid;
  // A dialog takes keys only once GTK has set it up behind its first map.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return trouve;
}

void conducteur_zenity::touches(const dialogue_zenity& dialogue, const std::vector<std::string>& noms) {
  taper(dialogue.fenetre, noms);
}

void conducteur_zenity::saisir(const dialogue_zenity& dialogue, const std::string& texte) {
  donner_le_clavier(dialogue);
  sortie_outil({"xdotool", "type", "--delay", "30", "--", texte});
  taper(dialogue.fenetre, {"Return"});
}

void conducteur_zenity::choisir_couleur(const dialogue_zenity& dialogue, const std::string& couleur) {
  // Return on the selected swatch opens the custom editor, its hexadecimal entry selected.
  taper(dialogue.fenetre, {"Return"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  saisir(dialogue, couleur);
  // The Select button sits in the bottom-right corner.
  const dimensions taille = taille_de(dialogue.fenetre);
  cliquer(dialogue.fenetre, taille.largeur - 51, 25);
}

}  // namespace harness
