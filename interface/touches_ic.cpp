#include "interface/touches_ic.hpp"

#include <array>

#include "interface/aide.hpp"
#include "interface/boucle.hpp"
#include "interface/capture.hpp"
#include "interface/demande_couleurs.hpp"
#include "interface/dessin.hpp"
#include "interface/dialogues.hpp"
#include "interface/fichiers_dialogues.hpp"
#include "interface/resolution_ic.hpp"
#include "platform/fenetre.hpp"
#include "resolution/fichier_instance.hpp"
#include "resolution/generateur.hpp"

namespace Interface {

namespace {

// Line feed and 'e': the window cleared, nothing else.
void efface_ic(etat_ic&) { platform::fenetre::effacer(); }

// Escape: the end of the run.
void quitte_ic(etat_ic&) { throw Fin(); }

// Space: a new random instance of the run's parameters, drawn.
void nouvelle_instance_ic(etat_ic& etat) {
  redimensionne_ic(etat);
  etat.instance_courante = creer_instance_random_et_affiche(etat.m, etat.n, etat.c);
  intitule_ic(etat);
}

// 'b': an instance file chosen and read; its parameters become the run's, the scale is asked anew.
void ouvre_instance_ic(etat_ic& etat) {
  const std::string fichier = ask_fichier();
  etat.instance_courante = Resolution::lecture_instance(fichier);
  etat.c = etat.instance_courante.c;
  change_echelle_globale(etat.c);
  etat.n = etat.instance_courante.n;
  etat.m = etat.instance_courante.m;
  redimensionne_ic(etat);
  dessine_ic(etat);
  intitule_ic(etat);
}

// 'h': the help dialog.
void aide_touche_ic(etat_ic&) { aide_ic(); }

// 'i': a screenshot of the window, then the board drawn again.
void capture_ic(etat_ic& etat) {
  capture_ecran();
  dessine_ic(etat);
  intitule_ic(etat);
}

// 'm', 'n': a new number of columns or rows for the next instance; the window resized, blank.
void colonnes_ic(etat_ic& etat) {
  etat.m = new_m_ic();
  redimensionne_ic(etat);
  intitule_ic(etat);
}

void lignes_ic(etat_ic& etat) {
  etat.n = new_n_ic();
  redimensionne_ic(etat);
  intitule_ic(etat);
}

// 'p': a piece asked, then the cell clicked for it.
void place_ic(etat_ic& etat) {
  const Resolution::piece p = ask_piece(etat.c);
  const auto cellule = ask_position(etat.n, etat.m, demi_cote_plateau);
  if (cellule) place_piece_ic(etat, p, *cellule);
}

// 's': the current instance saved under a name asked for, then drawn again.
void sauvegarde_ic(etat_ic& etat) {
  ecrit_instance_browse(etat.instance_courante);
  dessine_ic(etat);
  intitule_ic(etat);
}

// 'u': a new number of colours and a new scale for it; the window resized, blank.
void couleurs_ic(etat_ic& etat) {
  etat.c = new_c_ic();
  change_echelle_globale(etat.c);
  redimensionne_ic(etat);
  intitule_ic(etat);
}

// 'w': a new instance that has a solution, drawn.
void instance_solution_ic(etat_ic& etat) {
  etat.instance_courante = Resolution::generer_instance_solution(etat.n, etat.m, etat.c);
  redimensionne_ic(etat);
  dessine_ic(etat);
  intitule_ic(etat);
}

// 'y': a random solved board, which becomes the current board and instance, drawn.
void plateau_solution_ic(etat_ic& etat) {
  etat.plateau_courant = Resolution::generer_plateau_solution(etat.n, etat.m, etat.c);
  etat.instance_courante = Resolution::instance_of_plateau(etat.plateau_courant);
  redimensionne_ic(etat);
  dessine_ic(etat);
  intitule_ic(etat);
}

// 'r': the current instance solved, every intermediate board drawn.
void resolution_affichee_ic(etat_ic& e) {
  resoud_ic(true, e.instance_courante, e.plateau_courant, e.c, e.n, e.m);
}

// 'k': the current instance solved without drawing the intermediate boards.
void resolution_rapide_ic(etat_ic& e) {
  resoud_ic(false, e.instance_courante, e.plateau_courant, e.c, e.n, e.m);
}

// 'v': the board of the current instance checked, its verdict shown.
void verification_ic(etat_ic& e) { verifie_ic(e.instance_courante); }

constexpr auto table = std::to_array<touche_ic>({
    {10, efface_ic},
    {27, quitte_ic},
    {' ', nouvelle_instance_ic},
    {'b', ouvre_instance_ic},
    {'e', efface_ic},
    {'h', aide_touche_ic},
    {'i', capture_ic},
    {'k', resolution_rapide_ic},
    {'m', colonnes_ic},
    {'n', lignes_ic},
    {'p', place_ic},
    {'r', resolution_affichee_ic},
    {'s', sauvegarde_ic},
    {'u', couleurs_ic},
    {'v', verification_ic},
    {'w', instance_solution_ic},
    {'y', plateau_solution_ic},
});

}  // namespace

std::span<const touche_ic> table_touches_ic() { return table; }

}  // namespace Interface
