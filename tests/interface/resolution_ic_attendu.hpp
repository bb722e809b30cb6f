#pragma once
// What the solve and check keys show, as the tests of the keys (driven directly, and through
// corvish) expect it: titles, dialog texts, the solver's trace on a small fixture, elapsed
// times matched by pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "resolution/modele.hpp"

namespace attendu_ic {

using Resolution::instance;
using Resolution::piece;

inline const std::string titre_en_cours = "Quadravel : resolution EN COURS ...";
inline const std::string titre_termine = "Quadravel : resolution terminee (UNE solution est affichee)";
inline const std::string titre_echec = "Quadravel : resolution ECHOUEE (aucune solution n'a ete trouvee)";
inline const std::string texte_echec =
    "<b>Aucune solution n'a ete trouvee</b> a l'instance suivante qui a ete reaffichee dans la fenetre graphique";
inline const std::string texte_valide = "Le plateau affiché à l'écran <span color='red'>est valide</span>.";
inline const std::string debut_non_valide =
    "Le plateau affiché à l'écran <span color='red'>n'est pas valide</span> \n<b>car</b> ";

// Where an elapsed time stands in an expected text.
inline const std::string marque_temps = "<T>";

// The length of the elapsed time that t begins with, in one of string_of_temps's forms
// ("7ms", "3s:7ms", "2m:3s:7ms", "1H:2m:3s:7ms"); 0 when it begins with none.
inline std::size_t longueur_temps(std::string_view t) {
  constexpr std::array<std::string_view, 4> unites{"H:", "m:", "s:", "ms"};
  for (std::size_t premiere = 0; premiere < unites.size(); ++premiere) {
    std::size_t k = 0;
    bool lu = true;
    for (std::size_t u = premiere; u < unites.size() && lu; ++u) {
      const std::size_t chiffres = t.substr(k).find_first_not_of("0123456789");
      lu = chiffres != 0 && chiffres != std::string_view::npos && t.substr(k + chiffres).starts_with(unites[u]);
      if (lu) k += chiffres + unites[u].size();
    }
    if (lu) return k;
  }
  return 0;
}

// Whether t is an elapsed time under one second, such as "12ms".
inline bool en_millisecondes(std::string_view t) {
  return longueur_temps(t) == t.size() && t.find(':') == std::string_view::npos && !t.empty();
}

// The elapsed time that a final dialog's text shows in red; "" when it shows none.
inline std::string temps_affiche(std::string_view texte) {
  constexpr std::string_view avant = "<span color='red'>";
  const std::size_t debut = texte.find(avant);
  const std::size_t fin = texte.find("</span>", debut);
  if (debut == std::string_view::npos || fin == std::string_view::npos) return "";
  return std::string(texte.substr(debut + avant.size(), fin - debut - avant.size()));
}

// Whether the text is the expected one, each time mark standing for an elapsed time.
inline bool conforme(std::string_view texte, std::string_view attendu) {
  while (true) {
    const std::size_t marque = attendu.find(marque_temps);
    if (marque == std::string_view::npos) return texte == attendu;
    if (texte.substr(0, marque) != attendu.substr(0, marque)) return false;
    const std::size_t temps = longueur_temps(texte.substr(marque));
    if (temps == 0) return false;
    texte.remove_prefix(marque + temps);
    attendu.remove_prefix(marque + marque_temps.size());
  }
}

inline std::vector<std::string> lignes_de(const std::string& texte) {
  std::vector<std::string> lignes;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) lignes.push_back(ligne);
  return lignes;
}

// Compares line by line, so that a failure names the first line that differs.
inline void verifier_lignes(const std::string& sortie, const std::string& attendu) {
  const std::vector<std::string> obtenues = lignes_de(sortie);
  const std::vector<std::string> voulues = lignes_de(attendu);
  for (std::size_t k = 0; k < std::min(obtenues.size(), voulues.size()); ++k)
    ASSERT_TRUE(conforme(obtenues[k], voulues[k]))
        << "line " << k + 1 << ": \"" << obtenues[k] << "\"\nexpected \"" << voulues[k] << "\"";
  EXPECT_EQ(obtenues.size(), voulues.size());
  EXPECT_EQ(sortie.ends_with('\n'), attendu.ends_with('\n'));
}

inline piece piece_de(int bas, int gauche, int haut, int droite) { return piece{bas, gauche, haut, droite}; }

// Two pieces in one row where only a then b fits: listed [b, a], the search tries b first,
// finds nothing beside it, then solves with a, b.
inline const piece piece_a = piece_de(1, 1, 1, 2);
inline const piece piece_b = piece_de(1, 2, 1, 3);
inline const instance instance_ba{3, 1, 2, {piece_b, piece_a}};
inline const instance instance_ab{3, 1, 2, {piece_a, piece_b}};
// Neither piece fits right of the other.
inline const instance instance_sans_solution{3, 1, 2, {piece_de(1, 1, 1, 2), piece_de(1, 3, 1, 3)}};

// Three by three: eight pieces of colour 1, then one that nothing fits beside. No solution,
// found after some 110,000 hook calls: a search long enough to be watched.
inline const instance instance_longue_sans_solution = [] {
  instance inst{3, 3, 3, std::vector<piece>(8, piece_de(1, 1, 1, 1))};
  inst.pieces.push_back(piece_de(2, 2, 3, 3));
  return inst;
}();

// The solver's whole output for instance_ba, each hook call writing `hook`.
inline std::string trace_ba(const std::string& hook) {
  auto noeud = [&](int i, int j) {
    return "\t$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n\n#\nAppel a 'resoud_naivement_aux' avec  Indices : "
           "icourant=" +
           std::to_string(i) + " et jcourant=" + std::to_string(j) + " !\n\t$\n\tLe plateau courant est :\n" + hook;
  };
  return std::string(94, '#') + "\nAppel a 'resoud_naivement' avec l'instance suivante :\n2 1 3\n3 1 2 1\n2 1 1 1\n" +
         hook + noeud(0, 0) + noeud(1, 0) + noeud(1, 0) + noeud(0, 1) +
         "\n\nUne solution a été trouvée. La voici :\n###############\n" + hook + "###############" +
         "\n\n\tVoila tout les plateaux renvoyés :\n" + hook + "\n\n\t1 candidats solutions ont été trouvés." +
         "\n\nUne solution a été trouvée. La voici :\n" + hook;
}

// What the two display hooks write at each call.
inline const std::string hook_sans_affichage = "\n  Temps courant : " + marque_temps;
inline const std::string hook_avec_affichage = "\nLe plateau courant a été affiché." + hook_sans_affichage;

// What tells the two solve keys apart, as the user sees it.
struct cle_resolution {
  const char* nom;
  bool avec_affichage;
  std::string confirmation;
  std::string debut_compte_rendu;
  std::string hook;
};

inline void PrintTo(const cle_resolution& cle, std::ostream* flux) { *flux << "key '" << cle.nom << "'"; }

inline const cle_resolution cle_r{"r", true, "La resolution de l'instance courante va commencer. Confirmez-vous ?",
                                  "La résolution de l'instance courante avec affichage intermédiaire est terminée.",
                                  hook_avec_affichage};
inline const cle_resolution cle_k{
    "k", false, "La resolution de l'instance courante sans affichages intermédiaires va commencer. Confirmez-vous ?",
    "La résolution de l'instance courante sans affichage intermédiaire est terminée.", hook_sans_affichage};

// The final dialog's text, with the run's numbers.
inline std::string compte_rendu(const cle_resolution& cle, int c, int n, int m) {
  return cle.debut_compte_rendu + "\nTemps interne mis = <b><span color='red'>" + marque_temps +
         "</span></b>\nRésolution lancée avec c=" + std::to_string(c) + ", n=" + std::to_string(n) +
         ", m=" + std::to_string(m);
}

}  // namespace attendu_ic
