/*
 * Runs the solver on the current instance and reports how it went through the window title,
 * standard output and dialogs. A solve draws the instance, waits for confirmation, starts the
 * chronometer, then calls the solver with a display hook that reads that chronometer. A solution
 * replaces the caller's board and instance, while a failed search ends in a report on the instance
 * as it was. Drawing a board changes the window title, so each function here sets its own title
 * after drawing. Checking an instance is separate and only builds a text from the solver's
 * verdict.
 */
#include "interface/resolution_ic.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "interface/dessin.hpp"
#include "interface/dialogues.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "resolution/solveur.hpp"
#include "resolution/verification.hpp"
#include "temps/temps.hpp"

namespace Interface {

namespace {

using Resolution::instance;
using Resolution::plateau;

// Held as strings so that setting a title builds no temporary.
const std::string titre_en_cours = "Quadravel : resolution EN COURS ...";
const std::string titre_termine = "Quadravel : resolution terminee (UNE solution est affichee)";
const std::string titre_echec = "Quadravel : resolution ECHOUEE (aucune solution n'a ete trouvee)";
constexpr std::string_view debut_titre_chrono = "Quadravel : resolution en cours depuis ";

// What tells the two solve keys apart.
struct mode_resolution {
  // Both views point at string literals, which last as long as the program, so the modes own no
  // text.
  std::string_view confirmation;
  plateau (*resoud)(const instance&);
  std::string_view debut_compte_rendu;
};

const mode_resolution mode_avec_affichage{
    "La resolution de l'instance courante va commencer. Confirmez-vous ?", resoud_printP_chrono,
    "La résolution de l'instance courante avec affichage intermédiaire est terminée.\nTemps interne mis = "
    "<b><span color='red'>"};

const mode_resolution mode_sans_affichage{
    "La resolution de l'instance courante sans affichages intermédiaires va commencer. Confirmez-vous ?",
    resoud_printP_chrono_no,
    "La résolution de l'instance courante sans affichage intermédiaire est terminée.\nTemps interne mis = "
    "<b><span color='red'>"};

// The elapsed time in the title, then a second reading on standard output.
void affiche_temps_courant() {
  // One buffer serves every node, so the title costs no allocation once it has grown.
  static std::string titre;
  // assign keeps the capacity already reached, and the view is copied in without a temporary
  // string.
  titre.assign(debut_titre_chrono);
  titre.append(Temps::temps_chrono());
  platform::fenetre::fixer_titre(titre);
  platform::console::ecrire("\n  Temps courant : ");
  platform::console::ecrire(Temps::temps_chrono());
}

// The four outcomes of a search that found no solution.
bool est_echec_de_recherche(const platform::Exception& erreur) {
  // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so an exception
  // of another type simply makes this false and resoud_ic lets it pass.
  return dynamic_cast<const Resolution::Aucune_solution*>(&erreur) != nullptr ||
         dynamic_cast<const Resolution::Mauvais_tableau*>(&erreur) != nullptr ||
         dynamic_cast<const Resolution::Erreur_compatibilite_h*>(&erreur) != nullptr ||
         dynamic_cast<const Resolution::Erreur_compatibilite_v*>(&erreur) != nullptr;
}

// The chronometer is read when this text is built, which resoud_et_rend_compte does after drawing
// the solution, so the time shown covers that drawing too.
std::string compte_rendu(const mode_resolution& mode, int c, int n, int m) {
  return std::string(mode.debut_compte_rendu) + Temps::temps_chrono() +
         "</span></b>\nRésolution lancée avec c=" + std::to_string(c) + ", n=" + std::to_string(n) +
         ", m=" + std::to_string(m);
}

// The solve proper, once the chronometer runs: the solution becomes the current board and
// instance, drawn, titled and reported with the run's numbers.
void resoud_et_rend_compte(const mode_resolution& mode, instance& instance_courante, plateau& plateau_courant, int c,
                           int n, int m) {
  // Board and instance are both built in locals before either is moved out, so an exception from
  // the solver or the conversion leaves the caller's pair unchanged. Once moved they stay, even if
  // the drawing or the closing dialog raises.
  plateau solution = mode.resoud(instance_courante);
  instance instance_solution = Resolution::instance_of_plateau(solution);
  plateau_courant = std::move(solution);
  instance_courante = std::move(instance_solution);
  afficher_plateau(Resolution::plateau_of_instance(instance_courante));
  platform::fenetre::fixer_titre(titre_termine);
  zenity_info(compte_rendu(mode, c, n, m));
}

std::string texte_paire(Resolution::position a, Resolution::position b) {
  // A std::string first: GCC 12 at -O3 falsely warns (-Wrestrict) on a literal + string.
  return std::string("(") + std::to_string(a.i) + "," + std::to_string(a.j) + ") et (" + std::to_string(b.i) + "," +
         std::to_string(b.j) + ").";
}

std::string texte_verdict(const Resolution::verdict& v) {
  const std::string non_valide = "Le plateau affiché à l'écran <span color='red'>n'est pas valide</span> \n<b>car</b> ";
  const Resolution::position p = v.pos;
  switch (v.sorte) {
    case Resolution::verdict::nature::solution_trouvee:
      return "Le plateau affiché à l'écran <span color='red'>est valide</span>.";
    case Resolution::verdict::nature::erreur_compatibilite_h:
      // The verdict holds only the first cell of the pair; its neighbour is one column further.
      // Position (0,1) gives "(0,1) et (1,1).".
      return non_valide + "il y a une incompatibilité horizontale, entre la case " + texte_paire(p, {p.i + 1, p.j});
    case Resolution::verdict::nature::erreur_compatibilite_v:
      // Here the neighbour is one row further in the same column: (0,1) gives "(0,1) et (0,2).".
      return non_valide + "il y a une incompatibilité verticale, entre la case " + texte_paire(p, {p.i, p.j + 1});
    case Resolution::verdict::nature::mauvais_tableau:
      break;
  }
  return non_valide + "il est mal construit.";
}

}  // namespace

void printP(const plateau& p) {
  // One batch for the whole hook: a frame shows its board under the title it ends with.
  const platform::fenetre::lot_de_dessin tout_le_hook;
  afficher_plateau(p);
  // Must follow afficher_plateau, which leaves its own title on the window.
  platform::fenetre::fixer_titre(titre_en_cours);
  platform::console::ecrire("\nLe plateau courant a été affiché.");
}

void printP_chrono(const plateau& p) {
  // This batch encloses the one printP opens, so the frame waits for the elapsed time instead of
  // showing the in-progress title first.
  const platform::fenetre::lot_de_dessin tout_le_hook;
  printP(p);
  affiche_temps_courant();
}

// The board parameter stays, unnamed, because the solver's hook is called with one.
void printP_chrono_no(const plateau&) { affiche_temps_courant(); }

plateau resoud_printP(const instance& inst) { return Resolution::resoud_naivement(inst, printP); }

plateau resoud_printP_chrono(const instance& inst) { return Resolution::resoud_naivement(inst, printP_chrono); }

plateau resoud_printP_chrono_no(const instance& inst) { return Resolution::resoud_naivement(inst, printP_chrono_no); }

void fail_recherche(const instance& inst) {
  // Set before the dialog so that the title already tells of the failure while the dialog holds
  // the program; the drawing below replaces it, hence the second call.
  platform::fenetre::fixer_titre(titre_echec);
  zenity_info(
      "<b>Aucune solution n'a ete trouvee</b> a l'instance suivante qui a ete reaffichee dans la fenetre "
      "graphique");
  afficher_plateau(Resolution::plateau_of_instance(inst));
  platform::fenetre::fixer_titre(titre_echec);
}

void resoud_ic(bool avec_affichage, instance& instance_courante, plateau& plateau_courant, int c, int n, int m) {
  const mode_resolution& mode = avec_affichage ? mode_avec_affichage : mode_sans_affichage;
  afficher_plateau(Resolution::plateau_of_instance(instance_courante));
  zenity_info(std::string(mode.confirmation));
  // Started only after the confirmation, so the time spent in that dialog is not counted, and
  // before the solve, whose hooks read it.
  Temps::lancer_chrono();
  platform::fenetre::fixer_titre(titre_en_cours);
  try {
    resoud_et_rend_compte(mode, instance_courante, plateau_courant, c, n, m);
  } catch (const platform::Exception& erreur) {
    // Errors such as a cancelled dialog or a failed drawing are not search results: they go on to
    // the caller without the failure report.
    if (!est_echec_de_recherche(erreur)) throw;
    // A solver failure comes before any move into instance_courante, so the instance redrawn is
    // the one that was posed.
    fail_recherche(instance_courante);
  }
}

void verifie_ic(const instance& instance_courante) {
  zenity_info(texte_verdict(Resolution::verdict_plateau(Resolution::plateau_of_instance(instance_courante))));
}

}  // namespace Interface
