/*
 * Drives the interactive run: interface_complete makes one etat_ic and lends it by reference to
 * the callbacks it hands to squel. init_ic fills it from the dialogs, then keys go through
 * trait_char to the key table and clicks through souris_ic to place_piece_ic. Redrawing keeps the
 * order resize, draw, title, because resizing clears the window and drawing resets the title.
 */
#include "interface/interactif.hpp"

#include <cstdlib>

#include "interface/boucle.hpp"
#include "interface/demande_couleurs.hpp"
#include "interface/dessin.hpp"
#include "interface/dialogues.hpp"
#include "interface/touches_ic.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "resolution/instances_aleatoires.hpp"

namespace Interface {

namespace fenetre = platform::fenetre;

etat_ic etat_initial() {
  Resolution::instance inst = Resolution::creer_instance_random(2, 2, 4);
  // The board has to be built before inst is moved into the state.
  Resolution::plateau p = Resolution::plateau_of_instance(inst);
  return {4, 2, 2, std::move(inst), std::move(p)};
}

void interface_complete() {
  etat_ic etat = etat_initial();
  squel([&etat] { init_ic(etat); }, [] { fin_ic(); }, [&etat](int code) { trait_char(etat, code); },
        [&etat](int x, int y) { souris_ic(etat, x, y); }, except_ic);
}

void titre_ic(int c, int n, int m) { fenetre::fixer_titre("Quadravel : " + texte_parametres(m, n, c)); }

// With half side 30, m=3 and n=2 give a window of 64·3 + 20 = 212 by 64·2 + 20 = 148.
void redimensionne_ic(const etat_ic& etat) { actualise_taille(demi_cote_plateau, etat.n, etat.m); }

void dessine_ic(const etat_ic& etat) { afficher_instance(etat.instance_courante); }

void intitule_ic(const etat_ic& etat) { titre_ic(etat.c, etat.n, etat.m); }

void init_ic(etat_ic& etat) {
  zenity_info("Lancement de l'interface utilisateur du Quadravel en cours...");
  init_fenetre(700, 700);
  etat.m = new_m_ic();
  etat.n = new_n_ic();
  etat.c = new_c_ic();
  // Must come before dessine_ic, since a piece with a colour outside the current scale cannot be
  // drawn.
  change_echelle_globale(etat.c);
  redimensionne_ic(etat);
  etat.instance_courante = Resolution::creer_instance_random(etat.m, etat.n, etat.c);
  etat.plateau_courant = Resolution::plateau_of_instance(etat.instance_courante);
  dessine_ic(etat);
  intitule_ic(etat);
  platform::console::ecrire("\nINIT OK !");
}

void fin_ic() {
  fenetre::effacer();
  platform::console::ecrire("\nJ'espere que ca vous a fait rire :D !");
  fenetre::fermer();
  zenity_info("Merci d'avoir utilisé le <b>Quadravel</b> ! A bientôt.");
  platform::console::vider();
  std::exit(0);
}

// Returning normally drops the failure; what the action changed before it raised stays in the
// state.
void except_ic(std::exception_ptr) {}

void place_piece_ic(etat_ic& etat, const Resolution::piece& p, Resolution::position cellule) {
  auto matrix = Resolution::matrix_of_list(etat.instance_courante.pieces, etat.m, etat.n);
  // A cell outside the board raises here, before the current instance is replaced. plateau_courant
  // is not updated by this method.
  matrix.at(cellule.i, cellule.j) = p;
  etat.instance_courante = {etat.c, etat.n, etat.m, Resolution::list_of_matrix(matrix)};
  redimensionne_ic(etat);
  dessine_ic(etat);
  intitule_ic(etat);
}

void souris_ic(etat_ic& etat, int x, int y) {
  // The piece is asked before anything changes, so a cancelled slider leaves the instance as it
  // was.
  const Resolution::piece p = ask_piece(etat.c);
  place_piece_ic(etat, p, position_du_clic(x, y, demi_cote_plateau));
}

void trait_char(etat_ic& etat, int code) {
  for (const touche_ic& touche : table_touches_ic())
    if (touche.code == code) return touche.action(etat);
}

}  // namespace Interface
