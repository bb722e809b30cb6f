#include "resolution/solveur.hpp"

#include <optional>
#include <utility>

#include "resolution/verification.hpp"

namespace Resolution {

namespace {

using platform::console::ecrire;
using platform::console::ecrire_entier;

constexpr std::string_view annonce_solution = "\n\nUne solution a été trouvée. La voici :\n";
constexpr std::string_view cadre_solution = "###############";
constexpr std::string_view trace_ouverture = "\t$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$";
constexpr std::string_view trace_appel = "\n#\nAppel a 'resoud_naivement_aux' avec  Indices : icourant=";
constexpr std::string_view trace_et = " et jcourant=";
constexpr std::string_view trace_fin_appel = " !";
constexpr std::string_view trace_plateau = "\t$\n\tLe plateau courant est :";

// The successors of the node being explored at one depth. Only one node per depth is open at a
// time, so the next node of that depth reuses the storage of the boards and lists.
struct etage {
  std::vector<successeur> successeurs;
  std::size_t nombre = 0;
};

// One search: its hook, one storage per depth, and the boards of the nodes left without pieces.
struct recherche {
  const affichage& hook;
  std::vector<etage> etages;
  std::vector<plateau> candidats;
};

// What cell (i, j) of a board asks of the piece put there: to be empty, and on each side that
// faces a filled neighbour, that neighbour's touching colour. A side is constrained when its
// mask is all ones, free when it is 0, so that a piece is tested without a branch per side.
struct exigences_de_case {
  bool vide;
  piece couleurs;
  piece masques;
};

// Invalid_argument "index out of bounds" when (i, j) is not a cell of p.
exigences_de_case exigences(int i, int j, const plateau& p) {
  const matrice<Case>& t = p.matrix;
  exigences_de_case e{!t.at(i, j), {0, 0, 0, 0}, {0, 0, 0, 0}};
  auto exiger = [](couleur& couleur_exigee, couleur& masque, couleur valeur) {
    couleur_exigee = valeur;
    masque = ~0;
  };
  // (i, j) is a cell, so each neighbour that the bounds let through is one too.
  if (i > 0 && t(i - 1, j)) exiger(e.couleurs.gauche, e.masques.gauche, t(i - 1, j)->droite);
  if (j > 0 && t(i, j - 1)) exiger(e.couleurs.bas, e.masques.bas, t(i, j - 1)->haut);
  if (i + 1 < p.m && t(i + 1, j)) exiger(e.couleurs.droite, e.masques.droite, t(i + 1, j)->gauche);
  if (j + 1 < p.n && t(i, j + 1)) exiger(e.couleurs.haut, e.masques.haut, t(i, j + 1)->bas);
  return e;
}

bool satisfait(const piece& q, const exigences_de_case& e) noexcept {
  const piece& c = e.couleurs;
  const piece& k = e.masques;
  return e.vide && (((q.bas ^ c.bas) & k.bas) | ((q.gauche ^ c.gauche) & k.gauche) | ((q.haut ^ c.haut) & k.haut) |
                    ((q.droite ^ c.droite) & k.droite)) == 0;
}

// Makes s the child that places q at (i, j) of p, in s's own storage.
void placer(successeur& s, const std::vector<piece>& restantes, const plateau& p, int i, int j, const piece& q) {
  suppri_liste_dans(s.restantes, q, restantes);
  s.p = p;
  s.p.issu_resolution = true;
  s.p.matrix.at(i, j) = q;
  position suivante = indices_suivants(i, j, p.n, p.m);
  s.i = suivante.i;
  s.j = suivante.j;
}

// Every child of the node, in the order of its pieces, all built against its unchanged board.
void construire_successeurs(etage& e, const std::vector<piece>& restantes, const plateau& p, int i, int j) {
  // est_rajoutable of every piece, with the cell's demands read once.
  const exigences_de_case demandes = exigences(i, j, p);
  e.nombre = 0;
  for (const piece& q : restantes) {
    if (!satisfait(q, demandes)) continue;
    if (e.nombre == e.successeurs.size()) e.successeurs.emplace_back();
    placer(e.successeurs[e.nombre], restantes, p, i, j, q);
    ++e.nombre;
  }
}

// The node's three trace lines, in one call so that they reach the output in one write.
void tracer_noeud(int i, int j) {
  myprint(niveau_trace::un, trace_ouverture, "\n", trace_appel, i, trace_et, j, trace_fin_appel, "\n", trace_plateau);
}

// One node at the given depth, then its successors one after the other.
void explorer(recherche& r, std::size_t profondeur, const std::vector<piece>& restantes, const plateau& p, int i,
              int j) {
  tracer_noeud(i, j);
  r.hook(p);
  if (verdict_plateau(p).sorte == verdict::nature::solution_trouvee) throw Solution_trouvee_arg(p);
  if (restantes.empty()) {
    r.candidats.push_back(p);
    return;
  }
  etage& e = r.etages[profondeur];
  construire_successeurs(e, restantes, p, i, j);
  for (std::size_t k = 0; k < e.nombre; ++k) {
    const successeur& s = e.successeurs[k];
    explorer(r, profondeur + 1, s.restantes, s.p, s.i, s.j);
  }
}

// The candidate boards of the search from the empty board, or the one solution after its
// announcement.
std::vector<plateau> chercher(const affichage& hook, const instance& inst) {
  std::optional<plateau> solution;
  try {
    plateau depart = creer_plateau_vide(hook, inst);
    return resoud_naivement_aux(hook, inst.pieces, depart, 0, 0);
  } catch (Solution_trouvee_arg& trouvee) {
    solution = std::move(trouvee.solution);
  }
  ecrire(annonce_solution);
  ecrire(cadre_solution);
  ecrire("\n");
  hook(*solution);
  ecrire(cadre_solution);
  std::vector<plateau> candidats;
  candidats.push_back(std::move(*solution));
  return candidats;
}

void montrer_candidats(const affichage& hook, const std::vector<plateau>& candidats) {
  ecrire("\n\n\tVoila tout les plateaux renvoyés :");
  for (const plateau& candidat : candidats) {
    ecrire("\n");
    hook(candidat);
  }
  ecrire("\n\n\t");
  ecrire_entier(static_cast<long long>(candidats.size()));
  ecrire(" candidats solutions ont été trouvés.");
}

void ecrire_cases(position pos) {
  ecrire_entier(pos.i);
  ecrire(" et j=");
  ecrire_entier(pos.j);
  ecrire(" !");
}

// The final check of the first candidate: the solution after its announcement, or its verdict
// raised after the matching message.
plateau verifier_premier(const affichage& hook, plateau h) {
  verdict v = verdict_plateau(h);
  switch (v.sorte) {
    case verdict::nature::solution_trouvee:
      ecrire(annonce_solution);
      hook(h);
      return h;
    case verdict::nature::mauvais_tableau:
      ecrire("\n\nLa plateau construit n'est pas structurelement correct.\n Erreur de construction !");
      break;
    case verdict::nature::erreur_compatibilite_h:
      ecrire("\n\nLa plateau construit n'est pas valide.\n Erreur de compatibilité horizontale aux cases : i=");
      ecrire_cases(v.pos);
      break;
    case verdict::nature::erreur_compatibilite_v:
      ecrire("\n\nLa plateau construit n'est pas valide.\n Erreur de compatibilité verticale aux cases : i=");
      ecrire_cases(v.pos);
      break;
  }
  lever_verdict(v);
}

}  // namespace

Solution_trouvee_arg::Solution_trouvee_arg(plateau s)
    : Exception("Resolution.Solution_trouvee_arg"), solution(std::move(s)) {}

bool est_rajoutable(const piece& q, int i, int j, const plateau& p) { return satisfait(q, exigences(i, j, p)); }

position indices_suivants(int i, int j, [[maybe_unused]] int n, int m) noexcept {
  // Nothing bounds the numbers here, so neither the test nor the next row may overflow:
  // the row after the largest one wraps round.
  if (i + 1LL < m) return {i + 1, j};
  return {0, static_cast<int>(static_cast<unsigned>(j) + 1u)};
}

successeur argument_suivant(const std::vector<piece>& restantes, const plateau& p, int i, int j, const piece& q) {
  successeur s{{}, {}, 0, 0};
  placer(s, restantes, p, i, j, q);
  return s;
}

std::vector<plateau> resoud_naivement_aux(const affichage& hook, const std::vector<piece>& restantes,
                                          const plateau& p, int i, int j) {
  // Each depth places one piece, so no node below has more pieces left than there are depths.
  recherche r{hook, std::vector<etage>(restantes.size()), {}};
  explorer(r, 0, restantes, p, i, j);
  return std::move(r.candidats);
}

plateau resoud_naivement(const instance& inst, const affichage& hook) {
  myprint(niveau_trace::un,
          "##############################################################################################");
  myprint(niveau_trace::un, "Appel a 'resoud_naivement' avec l'instance suivante :");
  ecriture_instance(inst, "stdout");
  std::vector<plateau> candidats = chercher(hook, inst);
  if (candidats.empty()) {
    ecrire("\n\nAucune solution n'a été trouvée.\n");
    throw Aucune_solution();
  }
  montrer_candidats(hook, candidats);
  return verifier_premier(hook, std::move(candidats.front()));
}

}  // namespace Resolution
