#pragma once
// What the solve and check keys show, as the tests of the keys (driven directly, and through
// corvish) expect it: titles, dialog texts, the solver's trace on a small fixture, elapsed
// times matched by pattern, and the colours of a drawn cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "interface/couleurs.hpp"
#include "interface/dessin.hpp"
#include "resolution/modele.hpp"
#include "tests/harness/ecran.hpp"

namespace attendu_ic {

using Resolution::instance;
using Resolution::piece;
using arguments = std::vector<std::string>;

inline const std::string titre_en_cours = "Quadravel : resolution EN COURS ...";
inline const std::string titre_termine = "Quadravel : resolution terminee (UNE solution est affichee)";
inline const std::string titre_echec = "Quadravel : resolution ECHOUEE (aucune solution n'a ete trouvee)";
inline const std::string texte_echec =
    "<b>Aucune solution n'a ete trouvee</b> a l'instance suivante qui a ete reaffichee dans la fenetre graphique";
inline const std::string texte_valide = "Le plateau affiché à l'écran <span color='red'>est valide</span>.";
inline const std::string debut_non_valide =
    "Le plateau affiché à l'écran <span color='red'>n'est pas valide</span> \n<b>car</b> ";

// Where an elapsed time stands in an expected text; every form string_of_temps writes matches.
inline const std::string marque_temps = "<T>";
inline const std::string motif_temps = "(?:[0-9]+H:[0-9]+m:[0-9]+s:|[0-9]+m:[0-9]+s:|[0-9]+s:)?[0-9]+ms";

// The regular expression of an expected text: the text itself, each time mark a time.
inline std::regex motif_de(const std::string& attendu) {
  std::string motif;
  for (std::size_t k = 0; k < attendu.size();) {
    if (attendu.compare(k, marque_temps.size(), marque_temps) == 0) {
      motif += motif_temps;
      k += marque_temps.size();
      continue;
    }
    if (std::string_view("\\^$.|?*+()[]{}").find(attendu[k]) != std::string_view::npos) motif += '\\';
    motif += attendu[k++];
  }
  return std::regex(motif);
}

// Whether the text is the expected one, times matched by pattern.
inline bool conforme(const std::string& texte, const std::string& attendu) {
  return std::regex_match(texte, motif_de(attendu));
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

// The arguments of the information dialog showing the text.
inline arguments information(const std::string& texte) {
  return {"--info", "--window-icon=.monicone.ico", "--title=Quadravel : information", "--text=" + texte};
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
    "k", false,
    "La resolution de l'instance courante sans affichages intermédiaires va commencer. Confirmez-vous ?",
    "La résolution de l'instance courante sans affichage intermédiaire est terminée.", hook_sans_affichage};

// The final dialog's text, with the run's numbers.
inline std::string compte_rendu(const cle_resolution& cle, int c, int n, int m) {
  return cle.debut_compte_rendu + "\nTemps interne mis = <b><span color='red'>" + marque_temps +
         "</span></b>\nRésolution lancée avec c=" + std::to_string(c) + ", n=" + std::to_string(n) +
         ", m=" + std::to_string(m);
}

using teintes = std::array<std::uint32_t, 4>;
inline constexpr teintes case_blanche{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

// The four triangle colours that the window shows in cell (i, j) of a drawn board, sampled
// clear of the numbers and of the lines: bottom, left, top, right.
inline teintes teintes_case(const harness::capture& image, int i, int j) {
  const int x = Interface::pas_plateau * i + Interface::marge_plateau;
  const int y = Interface::pas_plateau * j + Interface::marge_plateau;
  return {image.couleur(x + 45, y + 4), image.couleur(x + 4, y + 45), image.couleur(x + 45, y + 56),
          image.couleur(x + 56, y + 15)};
}

// The colours of the piece's four edges through the scale.
inline teintes teintes_piece(const piece& p, const Interface::echelle_couleur& echelle) {
  auto teinte = [&](int k) { return static_cast<std::uint32_t>(echelle.at(static_cast<std::size_t>(k - 1))); };
  return {teinte(p.bas), teinte(p.gauche), teinte(p.haut), teinte(p.droite)};
}

}  // namespace attendu_ic
