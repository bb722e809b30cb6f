#pragma once
// Drives the built corvish as a user would: under a test's own Xvfb, its dialogs answered by
// the scripted zenity, keys and clicks sent to its window, the board read back from its pixels.
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "interface/couleurs.hpp"
#include "resolution/modele.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/pilotage.hpp"
#include "tests/harness/processus_outil.hpp"
#include "tests/harness/programme_lance.hpp"

namespace pilote {

inline const std::string titre_aide = "--title=Quadravel : aide";

// The arguments of the slider that ask_int_msg shows with this text.
inline std::vector<std::string> curseur(const std::string& texte) {
  return {"--scale", "--window-icon=.monicone.ico", "--title=Quadravel : choisissez une valeur", "--text=" + texte,
          "--value=2", "--min-value=1", "--max-value=16"};
}

// The arguments of the information dialog with this text.
inline std::vector<std::string> information(const std::string& texte) {
  return {"--info", "--window-icon=.monicone.ico", "--title=Quadravel : information", "--text=" + texte};
}

// The arguments of one of ask_piece's sliders.
inline std::vector<std::string> curseur_piece(const std::string& texte, int c) {
  return {"--scale", "--window-icon=.monicone.ico", "--title=Quadravel : choix d'une pièce", "--text=" + texte,
          "--value=1", "--min-value=1", "--max-value=" + std::to_string(c)};
}

class Corvish : public harness::pilotage<harness::resultat_programme> {
protected:
  // Starts corvish in the test's directory.
  void lancer() {
    resultat_ = std::async(std::launch::async, [this] {
      return harness::lancer_programme(harness::programme_construit("corvish"), dossier_.chemin);
    });
  }

  // The next dialog, which must be the slider with this text, answered with `valeur`.
  void repondre_curseur(const std::string& texte, int valeur) {
    EXPECT_EQ(dialogue(), curseur(texte));
    repondre(0, std::to_string(valeur) + "\n");
  }

  // The colour-scale request cancelled at its first dialog: the built-in scale for c colours.
  void refuser_echelle(int c) {
    const std::vector<std::string> explication = dialogue();
    EXPECT_EQ(explication.at(0), "--info");
    EXPECT_EQ(explication.back().rfind("--text=\nPour colorer les pièces", 0), 0u) << explication.back();
    repondre(1);
    echelle_ = Interface::echelle_intelligente(c);
  }

  // The whole start: start dialog, columns, rows, colours, scale refused; then the window
  // shows the first board under its title. Gives the window.
  std::string demarrer(int m, int n, int c) {
    lancer();
    EXPECT_EQ(dialogue(), information("Lancement de l'interface utilisateur du Quadravel en cours..."));
    repondre(0);
    EXPECT_EQ(dialogue(), curseur("Veuillez choisir le nombre de colonnes"));
    fenetre_ = attendre_fenetre();
    repondre(0, std::to_string(m) + "\n");
    repondre_curseur("Veuillez choisir le nombre de lignes", n);
    repondre_curseur("Veuillez choisir le nombre de couleurs", c);
    refuser_echelle(c);
    m_ = m;
    n_ = n;
    c_ = c;
    attendre_titre(titre_parametres(m, n, c));
    return fenetre_;
  }

  // "Quadravel : m=M, n=N, c=C".
  static std::string titre_parametres(int m, int n, int c) {
    return "Quadravel : m=" + std::to_string(m) + ", n=" + std::to_string(n) + ", c=" + std::to_string(c);
  }

  void attendre_titre(const std::string& titre) {
    EXPECT_TRUE(harness::attendre_que([&] { return harness::titre_de(fenetre_) == titre; }))
        << "title: " << harness::titre_de(fenetre_) << ", expected: " << titre;
  }

  void taper(const std::vector<std::string>& touches) { harness::taper(fenetre_, touches); }

  // Every key and click sent before has been handled once the help dialog that 'h' opens
  // is up (the window is brought up to date before a dialog); it is left open.
  void barriere() {
    taper({"h"});
    EXPECT_EQ(dialogue().at(2), titre_aide);
  }

  // barriere, then the help dialog closed.
  void synchroniser() {
    barriere();
    repondre(0);
  }

  // Escape, the farewell dialog confirmed, and the end of the program.
  harness::resultat_programme quitter() {
    taper({"Escape"});
    const std::vector<std::string> adieu = dialogue();
    EXPECT_EQ(adieu.at(0), "--info");
    EXPECT_FALSE(existe()) << "the window is still open during the farewell dialog";
    repondre(0);
    return fin();
  }

  // Whether the program's window still exists.
  bool existe() const { return harness::executer_outil({"xwininfo", "-id", fenetre_}).statut == 0; }

  harness::dimensions taille() const { return harness::taille_de(fenetre_); }
  harness::capture ecran() const { return harness::capturer(fenetre_); }

  // The colour number whose scale colour the pixel shows: 0 for white, -1 for anything else.
  int numero_de(std::uint32_t pixel) const {
    if (pixel == 0xFFFFFF) return 0;
    for (std::size_t k = 0; k < echelle_.size(); ++k)
      if (static_cast<std::uint32_t>(echelle_[k]) == pixel) return static_cast<int>(k) + 1;
    return -1;
  }

  // The cell (i, j) of the board drawn with half side 30, read from its four triangles: none
  // when it is blank. A pixel of no colour of the scale fails the test.
  Resolution::Case case_vue(const harness::capture& image, int i, int j) const {
    const int x = 64 * i + 10;
    const int y = 64 * j + 10;
    const Resolution::piece p{numero_de(image.couleur(x + 15, y + 4)), numero_de(image.couleur(x + 4, y + 15)),
                              numero_de(image.couleur(x + 15, y + 56)), numero_de(image.couleur(x + 56, y + 15))};
    if (p == Resolution::piece{0, 0, 0, 0}) return std::nullopt;
    EXPECT_TRUE(p.bas > 0 && p.gauche > 0 && p.haut > 0 && p.droite > 0)
        << "cell " << i << ", " << j << ": " << p.bas << " " << p.gauche << " " << p.haut << " " << p.droite;
    return p;
  }

  // The m×n board the window shows, as the instance of its pieces in board order; a blank
  // cell fails the test.
  Resolution::instance instance_vue(int m, int n, int c) const {
    const harness::capture image = ecran();
    Resolution::instance vue{c, n, m, {}};
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < m; ++i) {
        const Resolution::Case cellule = case_vue(image, i, j);
        EXPECT_TRUE(cellule.has_value()) << "cell " << i << ", " << j << " is blank";
        vue.pieces.push_back(cellule.value_or(Resolution::piece{0, 0, 0, 0}));
      }
    return vue;
  }
  Resolution::instance instance_vue() const { return instance_vue(m_, n_, c_); }

  // Whether the window is white wherever the screen shows it.
  bool blanche() const {
    const harness::capture image = ecran();
    return image.compter(0xFFFFFF, 0, 0, image.largeur(), image.hauteur()) == image.largeur() * image.hauteur();
  }

  std::string fenetre_;
  Interface::echelle_couleur echelle_;
  int m_ = 0;
  int n_ = 0;
  int c_ = 0;
};

// The start line and the start callback's line, as every run's output begins.
inline const std::string debut_sortie = "Lancement de l'interface utilisateur en cours ...\nINIT OK !";
inline const std::string ligne_adieu = "\nJ'espere que ca vous a fait rire :D !";

}  // namespace pilote
