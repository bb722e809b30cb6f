#pragma once
// What the drawing tests share: a window of their own under Xvfb, drawn through a colour scale
// whose entries cannot be mistaken for one another, boards of a known pattern, and what the
// window shows read back.
#include <cstdint>
#include <optional>
#include <string>

#include "interface/couleurs.hpp"
#include "platform/fenetre.hpp"
#include "resolution/modele.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/xvfb.hpp"

namespace essais_dessin {

// Four entries distinct from one another, from black and from white.
inline const Interface::echelle_couleur echelle_test{0xC81E1E, 0x1EA03C, 0x2850DC, 0xE6C814};

// The colour of entry k-1 of echelle_test.
inline std::uint32_t teinte(int k) {
  return static_cast<std::uint32_t>(echelle_test[static_cast<std::size_t>(k - 1)]);
}

// The current scale is echelle_test during each test, and what it was before afterwards.
class Dessin : public harness::test_sous_xvfb {
protected:
  void SetUp() override {
    harness::test_sous_xvfb::SetUp();
    echelle_precedente_ = Interface::echelle_globale;
    Interface::echelle_globale = echelle_test;
  }
  void TearDown() override {
    Interface::echelle_globale = echelle_precedente_;
    harness::test_sous_xvfb::TearDown();
  }

  // What the window titled `titre` shows once every request has reached it.
  static harness::capture ecran(const std::string& titre = "Quadravel") {
    platform::fenetre::synchroniser();
    return harness::capturer(harness::fenetre_de_titre(titre));
  }

  static harness::dimensions taille(const std::string& titre = "Quadravel") {
    platform::fenetre::synchroniser();
    return harness::taille_de(harness::fenetre_de_titre(titre));
  }

private:
  Interface::echelle_couleur echelle_precedente_;
};

// The board of m columns and n rows whose cell (i, j) holds the piece of colours 1 + (i + j + k) mod 4
// on its four sides k = 0..3, or nothing where `vide` says so.
inline Resolution::plateau plateau_motif(int m, int n, bool (*vide)(int i, int j) = nullptr) {
  Resolution::plateau p{4, n, m, Resolution::matrice<Resolution::Case>(m, n, std::nullopt), false};
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j)
      if (!vide || !vide(i, j))
        p.matrix.at(i, j) =
            Resolution::piece{1 + (i + j) % 4, 1 + (i + j + 1) % 4, 1 + (i + j + 2) % 4, 1 + (i + j + 3) % 4};
  return p;
}

}  // namespace essais_dessin
