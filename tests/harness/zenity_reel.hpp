#pragma once
// Driving the real zenity under the test's Xvfb as a user would: wait for each dialog by its
// title, give it the keyboard, press keys, type text, pick a colour.
#include <chrono>
#include <future>
#include <string>

#include "tests/harness/xvfb.hpp"

namespace harness {

// One open dialog: its window and the process that shows it.
struct dialogue_zenity {
  std::string fenetre;
  std::string pid;
};

// Follows a run's dialogs one after the other.
class conducteur_zenity {
public:
  // Waits for the next dialog titled `titre`: one shown by another process than the last
  // dialog returned (a window id may come back once its owner has ended). Throws
  // std::runtime_error after the delay.
  dialogue_zenity suivant(const std::string& titre, std::chrono::milliseconds delai = std::chrono::seconds(30));

  // Gives the dialog the keyboard and presses the keys (xdotool names: "Right", "Return").
  static void touches(const dialogue_zenity& dialogue, const std::vector<std::string>& noms);
  // Gives the dialog the keyboard and types the text, then presses Return.
  static void saisir(const dialogue_zenity& dialogue, const std::string& texte);
  // In a colour-selection dialog: opens the custom editor, enters the colour "#RRGGBB" and
  // presses the Select button.
  static void choisir_couleur(const dialogue_zenity& dialogue, const std::string& couleur);

private:
  std::string dernier_pid_;
};

// Runs `action` on its own thread while `utilisateur` answers its dialogs; gives its result.
// When the user's side fails or the action is not over within the delay, the X server is
// ended, which closes every dialog, so that no test waits forever on a window.
template <class Action, class Utilisateur>
auto pendant_dialogues(serveur_xvfb& serveur, Action action, Utilisateur utilisateur,
                       std::chrono::seconds delai = std::chrono::seconds(60)) {
  auto resultat = std::async(std::launch::async, std::move(action));
  try {
    utilisateur();
  } catch (...) {
    serveur.arreter();
    resultat.wait();
    throw;
  }
  if (resultat.wait_for(delai) != std::future_status::ready) serveur.arreter();
  return resultat.get();
}

}  // namespace harness
