// The drawing window under a real X server (Xvfb), seen from outside through the X tools.
#include "platform/fenetre.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "platform/shell.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/pilotage.hpp"
#include "tests/harness/processus_enfant.hpp"
#include "tests/harness/processus_outil.hpp"
#include "tests/harness/xvfb.hpp"

namespace {

namespace fenetre = platform::fenetre;
using fenetre::Graphic_failure;
using fenetre::point;
using harness::capture;

constexpr std::uint32_t blanc = 0xFFFFFF;
constexpr std::uint32_t noir = 0x000000;
constexpr std::uint32_t rouge = 0xFF0000;
constexpr std::uint32_t vert = 0x00FF00;
constexpr std::uint32_t bleu = 0x0000FF;

// A window titled `titre`, opened and shown; its X id.
std::string ouvrir_montree(const std::string& titre, const std::string& geometrie) {
  fenetre::fixer_titre(titre);
  fenetre::ouvrir(geometrie);
  fenetre::synchroniser();
  return harness::fenetre_de_titre(titre);
}

// The capture once the window shows `couleur` at (x, y): the server draws our requests in
// its own time, and import is another client.
capture capture_montrant(const std::string& id, std::uint32_t couleur, int x, int y) {
  std::optional<capture> vue;
  harness::attendre_que([&] {
    vue = harness::capturer(id);
    return vue->couleur(x, y) == couleur;
  });
  return *vue;
}

// Whether the window comes to show `couleur` at (x, y).
bool montre(const std::string& id, std::uint32_t couleur, int x, int y) {
  return capture_montrant(id, couleur, x, y).couleur(x, y) == couleur;
}

void remplir(std::uint32_t couleur, std::vector<point> sommets) {
  fenetre::fixer_couleur(static_cast<int>(couleur));
  fenetre::remplir_polygone(sommets);
}

// The smallest rectangle holding every pixel of `couleur`: x0, y0, x1, y1 (exclusive ends).
std::array<int, 4> boite_de(const capture& vue, std::uint32_t couleur) {
  std::array<int, 4> boite{INT_MAX, INT_MAX, -1, -1};
  for (int y = 0; y < vue.hauteur(); ++y)
    for (int x = 0; x < vue.largeur(); ++x)
      if (vue.couleur(x, y) == couleur) boite = {std::min(boite[0], x), std::min(boite[1], y),
                                                 std::max(boite[2], x + 1), std::max(boite[3], y + 1)};
  return boite;
}

using fenetre_sous_xvfb = harness::test_sous_xvfb;

// ---- Opening, size and title

TEST_F(fenetre_sous_xvfb, OuvreUneFenetreBlancheDeLaTailleEtDuDernierTitre) {
  fenetre::fixer_titre("premier");
  const std::string id = ouvrir_montree("Quadravel essai", " 300x200");
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{300, 200}));
  EXPECT_EQ(fenetre::largeur(), 300);
  EXPECT_EQ(fenetre::hauteur(), 200);
  EXPECT_EQ(fenetre::point_courant(), (point{0, 0}));
  const capture vue = harness::capturer(id);
  EXPECT_EQ(vue.compter(blanc, 0, 0, 300, 200), 300 * 200);
}

TEST_F(fenetre_sous_xvfb, LeDessinEstNoirApresOuverture) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  fenetre::remplir_polygone(std::vector<point>{{10, 10}, {90, 10}, {50, 90}});
  fenetre::synchroniser();
  EXPECT_TRUE(montre(id, noir, 50, 30));
}

TEST_F(fenetre_sous_xvfb, RouvrirEffaceSeulementEtGardeTailleTitreEtCouleur) {
  const std::string id = ouvrir_montree("Quadravel", " 300x200");
  remplir(rouge, {{0, 0}, {299, 0}, {299, 199}, {0, 199}});
  fenetre::fixer_titre("Quadravel deux");
  fenetre::aller_a(40, 50);
  fenetre::ouvrir(" 500x500");
  EXPECT_EQ(fenetre::point_courant(), (point{0, 0}));
  fenetre::synchroniser();
  EXPECT_EQ(capture_montrant(id, blanc, 150, 100).compter(blanc, 0, 0, 300, 200), 300 * 200);
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{300, 200}));
  EXPECT_EQ(harness::titre_de(id), "Quadravel deux");
  fenetre::remplir_polygone(std::vector<point>{{0, 0}, {100, 0}, {0, 100}});
  fenetre::synchroniser();
  EXPECT_TRUE(montre(id, rouge, 10, 10));
}

TEST_F(fenetre_sous_xvfb, RedimensionnerEffaceEtGardeLeTitre) {
  const std::string id = ouvrir_montree("Quadravel", " 300x200");
  remplir(bleu, {{0, 0}, {299, 0}, {299, 199}, {0, 199}});
  fenetre::redimensionner(212, 148);
  fenetre::synchroniser();
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{212, 148}));
  EXPECT_EQ(fenetre::largeur(), 212);
  EXPECT_EQ(fenetre::hauteur(), 148);
  EXPECT_EQ(harness::titre_de(id), "Quadravel");
  EXPECT_EQ(capture_montrant(id, blanc, 100, 100).compter(blanc, 0, 0, 212, 148), 212 * 148);
  // The new height is the one y counts from: the top-right corner is (211, 147).
  remplir(vert, {{200, 140}, {212, 140}, {212, 148}, {200, 148}});
  fenetre::synchroniser();
  EXPECT_TRUE(montre(id, vert, 205, 145));
}

TEST_F(fenetre_sous_xvfb, FermerRetireLaFenetreEtRouvrirRepartDeZero) {
  ouvrir_montree("Quadravel", " 100x100");
  fenetre::fermer();
  EXPECT_FALSE(fenetre::est_ouverte());
  EXPECT_TRUE(harness::fenetres_de_titre("Quadravel").empty());
  fenetre::fermer();
  const std::string id = ouvrir_montree("Quadravel", " 120x80");
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{120, 80}));
}

TEST_F(fenetre_sous_xvfb, LeTitreEnUtf8EstAussiDonneAuGestionnaire) {
  const std::string id = ouvrir_montree("Quadravel : pièce", " 100x100");
  // xprop prints the UTF-8 title as it is only in a UTF-8 locale (octal escapes otherwise).
  EXPECT_THAT(harness::sortie_outil({"env", "LC_ALL=C.UTF-8", "xprop", "-id", id, "_NET_WM_NAME"}),
              testing::HasSubstr("\"Quadravel : pièce\""));
  fenetre::fixer_titre("Quadravel \xff");
  fenetre::synchroniser();
  EXPECT_THAT(harness::sortie_outil({"xprop", "-id", id, "_NET_WM_NAME"}), testing::HasSubstr("not found"));
  EXPECT_THAT(harness::sortie_outil({"xprop", "-id", id, "WM_CLASS"}), testing::HasSubstr("\"quadravel\", \"Quadravel\""));
}

// Sets a property of the window until the spy has reported it (it may not be listening yet);
// everything it reports before that came first.
const std::string& marquer(harness::outil_en_fond& espion, const std::string& id, const std::string& propriete) {
  for (int essai = 1;; ++essai) {
    harness::sortie_outil({"xprop", "-id", id, "-f", propriete, "8s", "-set", propriete, "1"});
    try {
      return espion.lire_jusqu_a("(" + propriete + ")", std::chrono::milliseconds(200));
    } catch (const std::runtime_error&) {
      if (essai == 50) throw;
    }
  }
}

// A title set at every step of a busy loop reaches the server about once a frame, not once a
// call, and the last one set is shown as soon as the program stops to wait; so too when each
// title is set in a drawing batch of its own, whose end may send a frame. xev reports every
// property change of the window, in order.
class titres_affaires : public fenetre_sous_xvfb, public testing::WithParamInterface<bool> {};

TEST_P(titres_affaires, LesTitresDUneBoucleAffaireeNeSontPasEnvoyesUnParUn) {
  const bool en_lots = GetParam();
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  harness::outil_en_fond espion({"stdbuf", "-oL", "xev", "-id", id, "-event", "property"});
  const std::size_t debut = marquer(espion, id, "QUADRAVEL_DEBUT").size();
  constexpr int nombre_titres = 20'000;
  for (int k = 1; k <= nombre_titres; ++k) {
    if (!en_lots) {
      fenetre::fixer_titre("Quadravel " + std::to_string(k));
      continue;
    }
    const fenetre::lot_de_dessin lot;
    fenetre::fixer_titre("Quadravel " + std::to_string(k));
  }
  EXPECT_EQ(fenetre::titre(), "Quadravel 20000");
  fenetre::synchroniser();
  EXPECT_EQ(harness::titre_de(id), "Quadravel 20000");
  const std::string changements = marquer(espion, id, "QUADRAVEL_FIN");
  int envois = 0;
  for (std::size_t place = debut; (place = changements.find("(WM_NAME)", place)) != std::string::npos; ++place) ++envois;
  EXPECT_GE(envois, 1);
  EXPECT_LT(envois, 100);
}

INSTANTIATE_TEST_SUITE_P(SansOuAvecLots, titres_affaires, testing::Bool(),
                         [](const auto& essai) { return essai.param ? "UnLotParTitre" : "SansLot"; });

// ---- Drawing: where the y-up coordinates say

TEST_F(fenetre_sous_xvfb, PolygonesEtSegmentsTombentOuLesCoordonneesLeDisent) {
  const std::string id = ouvrir_montree("Quadravel", " 200x100");
  remplir(rouge, {{10, 10}, {50, 10}, {50, 30}, {10, 30}});
  remplir(vert, {{100, 0}, {180, 0}, {140, 60}});
  fenetre::fixer_couleur(static_cast<int>(bleu));
  fenetre::aller_a(0, 90);
  fenetre::tracer_vers(199, 90);
  EXPECT_EQ(fenetre::point_courant(), (point{199, 90}));
  fenetre::synchroniser();
  const capture vue = capture_montrant(id, bleu, 100, 90);
  // Near the bottom, as y points up; one-pixel slack on the edges the fill rule decides.
  const std::array<int, 4> boite_rouge = boite_de(vue, rouge);
  EXPECT_NEAR(boite_rouge[0], 10, 1);
  EXPECT_NEAR(boite_rouge[1], 10, 1);
  EXPECT_NEAR(boite_rouge[2], 50, 1);
  EXPECT_NEAR(boite_rouge[3], 30, 1);
  EXPECT_EQ(vue.compter(rouge, 12, 12, 48, 28), 36 * 16);
  // The triangle stands on the bottom with its apex up.
  EXPECT_EQ(vue.couleur(140, 1), vert);
  EXPECT_EQ(vue.couleur(140, 55), vert);
  EXPECT_EQ(vue.couleur(105, 55), blanc);
  EXPECT_EQ(vue.compter(bleu, 0, 90, 200, 91), 200);
  EXPECT_EQ(vue.compter(bleu, 0, 0, 200, 90) + vue.compter(bleu, 0, 91, 200, 100), 0);
}

// The text's box has its bottom-left corner on the current point, which then moves right by
// the text's width ("fixed" is 6 pixels wide and 13 high here).
TEST_F(fenetre_sous_xvfb, LeTexteSePoseSurLePointCourantEtLAvance) {
  const std::string id = ouvrir_montree("Quadravel", " 200x100");
  fenetre::aller_a(20, 40);
  fenetre::dessiner_texte("Ag|");
  EXPECT_EQ(fenetre::point_courant(), (point{38, 40}));
  fenetre::dessiner_caractere('_');
  EXPECT_EQ(fenetre::point_courant(), (point{44, 40}));
  fenetre::dessiner_texte("");
  EXPECT_EQ(fenetre::point_courant(), (point{44, 40}));
  fenetre::synchroniser();
  const capture vue = capture_montrant(id, noir, 22, 45);
  const std::array<int, 4> boite = boite_de(vue, noir);
  EXPECT_GE(boite[0], 20);
  EXPECT_GE(boite[1], 40);
  EXPECT_LE(boite[2], 44);
  EXPECT_LE(boite[3], 53);
  // The descenders reach the box's lowest rows, the capitals its upper part.
  EXPECT_LE(boite[1], 41);
  EXPECT_GE(boite[3], 49);
}

// encre_du_texte names exactly the pixels that dessiner_texte inks, from the current point.
TEST_F(fenetre_sous_xvfb, LEncreDuTexteEstCelleQueLeTexteLaisse) {
  const std::string id = ouvrir_montree("Quadravel", " 200x100");
  for (const char* texte : {"Ag|", "100", "7", "_", "-42", "'"}) {
    SCOPED_TRACE(texte);
    fenetre::effacer();
    fenetre::fixer_couleur(static_cast<int>(noir));
    fenetre::aller_a(20, 40);
    fenetre::dessiner_texte(texte);
    fenetre::synchroniser();
    const fenetre::encre encre = fenetre::encre_du_texte(texte);
    EXPECT_EQ(boite_de(harness::capturer(id), noir),
              (std::array<int, 4>{20 + encre.gauche, 40 + encre.bas, 21 + encre.droite, 41 + encre.haut}));
  }
  const fenetre::encre rien = fenetre::encre_du_texte(" ");
  EXPECT_GT(rien.gauche, rien.droite);
}

// The drawing generation moves with every primitive and every change of the window, and with
// nothing else.
TEST_F(fenetre_sous_xvfb, LaGenerationChangeAChaquePrimitiveEtAvecLaFenetreSeulement) {
  ouvrir_montree("Quadravel", " 100x100");
  const std::vector<std::pair<const char*, std::function<void()>>> changements{
      {"effacer", [] { fenetre::effacer(); }},
      {"ouvrir une fenetre ouverte", [] { fenetre::ouvrir(" 100x100"); }},
      {"redimensionner a la meme taille", [] { fenetre::redimensionner(100, 100); }},
      {"tracer_vers", [] { fenetre::tracer_vers(5, 5); }},
      {"remplir_polygone", [] { remplir(rouge, {{0, 0}, {9, 0}, {0, 9}}); }},
      {"dessiner_texte", [] { fenetre::dessiner_texte("a"); }},
      {"fermer", [] { fenetre::fermer(); }},
      {"ouvrir", [] { fenetre::ouvrir(" 100x100"); }},
  };
  for (const auto& [nom, changement] : changements) {
    const unsigned long long avant = fenetre::generation();
    changement();
    EXPECT_NE(fenetre::generation(), avant) << nom;
  }
  const std::vector<std::pair<const char*, std::function<void()>>> le_reste{
      {"fixer_titre", [] { fenetre::fixer_titre("Quadravel autre"); }},
      {"fixer_couleur", [] { fenetre::fixer_couleur(0x123456); }},
      {"aller_a", [] { fenetre::aller_a(7, 8); }},
      {"encre_du_texte", [] { fenetre::encre_du_texte("a"); }},
      {"synchroniser", [] { fenetre::synchroniser(); }},
      {"un lot", [] { const fenetre::lot_de_dessin lot; }},
  };
  for (const auto& [nom, action] : le_reste) {
    const unsigned long long avant = fenetre::generation();
    action();
    EXPECT_EQ(fenetre::generation(), avant) << nom;
  }
}

TEST_F(fenetre_sous_xvfb, EffacerPeintEnBlancEtGardeCouleurEtPointCourant) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(vert, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
  fenetre::aller_a(5, 7);
  fenetre::effacer();
  EXPECT_EQ(fenetre::point_courant(), (point{5, 7}));
  fenetre::synchroniser();
  EXPECT_EQ(capture_montrant(id, blanc, 50, 50).compter(blanc, 0, 0, 100, 100), 100 * 100);
  fenetre::remplir_polygone(std::vector<point>{{0, 0}, {50, 0}, {0, 50}});
  fenetre::synchroniser();
  EXPECT_TRUE(montre(id, vert, 5, 5));
}

TEST_F(fenetre_sous_xvfb, LesCoordonneesHorsDeLaPorteeDeXSontRameneesAuBord) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(rouge, {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}});
  fenetre::aller_a(INT_MAX, 5);
  fenetre::dessiner_texte("xy");
  EXPECT_EQ(fenetre::point_courant(), (point{INT_MAX, 5}));
  fenetre::synchroniser();
  EXPECT_EQ(capture_montrant(id, rouge, 50, 50).compter(rouge, 0, 0, 100, 100), 100 * 100);
}

// The window catches up with the drawing about once a frame even when the program never
// stops to wait.
TEST_F(fenetre_sous_xvfb, UneBoucleAffaireeMontreSonDessinSansSynchronisation) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(rouge, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
  fenetre::fixer_titre("Quadravel occupe");
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (std::chrono::steady_clock::now() < fin) fenetre::tracer_vers(0, 0);
  EXPECT_TRUE(montre(id, rouge, 50, 50));
  EXPECT_EQ(harness::titre_de(id), "Quadravel occupe");
}

// Within a drawing batch a busy loop shows nothing new, however long it lasts, not even when
// a nested batch ends; the frame that fell due meanwhile comes when the outermost batch ends,
// with the whole drawing and the title set last in it, though nothing is called afterwards.
TEST_F(fenetre_sous_xvfb, UnLotDeDessinNeSeMontreQuEntierEtQuandIlFinit) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(rouge, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
  fenetre::synchroniser();
  ASSERT_TRUE(montre(id, rouge, 50, 50));
  const auto occupe = [] {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    while (std::chrono::steady_clock::now() < fin) fenetre::tracer_vers(0, 0);
  };
  {
    const fenetre::lot_de_dessin lot;
    remplir(bleu, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
    fenetre::fixer_titre("Quadravel : pendant le lot");
    occupe();
    {
      const fenetre::lot_de_dessin imbrique;
      occupe();
    }
    occupe();
    EXPECT_EQ(harness::capturer(id).couleur(50, 50), rouge) << "shown before the batch was done";
    EXPECT_EQ(harness::titre_de(id), "Quadravel");
    remplir(vert, {{0, 0}, {30, 0}, {0, 30}});
    fenetre::fixer_titre("Quadravel : fin du lot");
  }
  const capture vue = capture_montrant(id, bleu, 50, 50);
  EXPECT_EQ(vue.couleur(5, 5), vert);
  EXPECT_EQ(harness::titre_de(id), "Quadravel : fin du lot");
}

// ---- The retained image repaints what is uncovered while the program does nothing

TEST_F(fenetre_sous_xvfb, LaPartieDecouverteEstRepeinteSansQueLeProgrammeNAgisse) {
  const std::string id = ouvrir_montree("Quadravel", " 200x200");
  remplir(rouge, {{0, 0}, {200, 0}, {200, 200}, {0, 200}});
  remplir(bleu, {{0, 0}, {100, 0}, {0, 100}});
  fenetre::synchroniser();  // as before a dialog: from here on the program is blocked
  ASSERT_TRUE(montre(id, rouge, 150, 150));
  {
    harness::outil_en_fond couvrante({"xlogo", "-geometry", "300x300+0+0", "-bg", "green", "-fg", "green"});
    ASSERT_TRUE(harness::attendre_que([&] { return harness::capturer(id).couleur(150, 150) != rouge; }));
  }
  const capture vue = capture_montrant(id, rouge, 150, 150);
  EXPECT_EQ(vue.couleur(10, 10), bleu);
  EXPECT_EQ(vue.compter(rouge, 110, 110, 200, 200), 90 * 90);
  harness::sortie_outil({"xdotool", "windowunmap", "--sync", id, "windowmap", "--sync", id});
  EXPECT_EQ(capture_montrant(id, rouge, 150, 150).couleur(10, 10), bleu);
}

// ---- Events

// Presses typed while the program is busy wait in the queue; it keeps the 255 latest.
TEST_F(fenetre_sous_xvfb, LaFileGardeLes255DernieresTouches) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  std::vector<std::string> touches;
  for (int k = 0; k < 300; ++k) touches.push_back(std::string(1, static_cast<char>('a' + k % 26)));
  harness::taper(id, touches);
  harness::taper(id, {"1"});
  std::string recues;
  for (int k = 0; k < 255; ++k) recues += fenetre::attendre_evenement().touche;
  // 301 presses: the first 46 were dropped.
  std::string attendues;
  for (int k = 46; k < 300; ++k) attendues += static_cast<char>('a' + k % 26);
  EXPECT_EQ(recues, attendues + "1");
  harness::taper(id, {"2"});
  EXPECT_EQ(fenetre::attendre_evenement().touche, '2');
}

TEST_F(fenetre_sous_xvfb, LesTouchesSansCaractereNeSontPasDesEvenements) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  harness::taper(id, {"Shift_L", "Up", "F1", "Return", "Control_L", "Escape", "Linefeed", "shift+a", "space", "z"});
  std::string recues;
  for (int k = 0; k < 6; ++k) {
    const fenetre::evenement recu = fenetre::attendre_evenement();
    EXPECT_TRUE(recu.touche_pressee);
    EXPECT_FALSE(recu.bouton);
    recues += recu.touche;
  }
  EXPECT_EQ(recues, "\r\x1b\nA z");
}

// A key press reports where the pointer is, y up.
TEST_F(fenetre_sous_xvfb, UneToucheDonneLaPositionDuPointeur) {
  const std::string id = ouvrir_montree("Quadravel", " 200x100");
  harness::pointer(id, 15, 25);
  harness::taper(id, {"k"});
  const fenetre::evenement recu = fenetre::attendre_evenement();
  EXPECT_EQ(recu.touche, 'k');
  EXPECT_EQ(recu.x, 15);
  EXPECT_EQ(recu.y, 25);
}

// A press keeps the position it was made at, y counted from the bottom of the window as it
// was then, whatever resize comes before the program takes it from the queue: a click made
// before a resize, a key typed between two resizes, a click made after them.
TEST_F(fenetre_sous_xvfb, UnePressionGardeSaPositionQuelQueSoitLeRedimensionnementQuiSuit) {
  const std::string id = ouvrir_montree("Quadravel", " 84x148");
  harness::taper(id, {"a"});
  fenetre::attendre_evenement();  // clicks are collected from here on
  harness::cliquer(id, 20, 20);
  fenetre::redimensionner(84, 276);
  fenetre::synchroniser();
  harness::pointer(id, 30, 200);
  harness::taper(id, {"k"});
  fenetre::redimensionner(84, 84);
  fenetre::synchroniser();
  harness::cliquer(id, 10, 50);
  const fenetre::evenement avant = fenetre::attendre_evenement();
  EXPECT_TRUE(avant.bouton);
  EXPECT_EQ(std::pair(avant.x, avant.y), std::pair(20, 20));
  const fenetre::evenement entre = fenetre::attendre_evenement();
  EXPECT_EQ(entre.touche, 'k');
  EXPECT_EQ(std::pair(entre.x, entre.y), std::pair(30, 200));
  const fenetre::evenement apres = fenetre::attendre_evenement();
  EXPECT_TRUE(apres.bouton);
  EXPECT_EQ(std::pair(apres.x, apres.y), std::pair(10, 50));
}

// A resize asked for reaches the server only at the next refresh (here, at the end of the
// batch): a click made meanwhile is on the window as it still is, and keeps that height.
TEST_F(fenetre_sous_xvfb, UnClicFaitAvantQueLeServeurNAitRedimensionneGardeLAncienneHauteur) {
  const std::string id = ouvrir_montree("Quadravel", " 84x148");
  harness::taper(id, {"a"});
  fenetre::attendre_evenement();
  {
    const fenetre::lot_de_dessin lot;
    fenetre::redimensionner(84, 276);
    ASSERT_EQ(harness::taille_de(id), (harness::dimensions{84, 148}));
    harness::cliquer(id, 20, 20);
  }
  fenetre::synchroniser();
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{84, 276}));
  const fenetre::evenement clic = fenetre::attendre_evenement();
  EXPECT_TRUE(clic.bouton);
  EXPECT_EQ(std::pair(clic.x, clic.y), std::pair(20, 20));
}

TEST_F(fenetre_sous_xvfb, LesClicsSontRecueillisDepuisLaPremiereAttente) {
  const std::string id = ouvrir_montree("Quadravel", " 200x100");
  harness::cliquer(id, 10, 10);
  harness::taper(id, {"a"});
  EXPECT_EQ(fenetre::attendre_evenement().touche, 'a');  // the click before the first wait is lost
  harness::cliquer(id, 30, 70, 3);
  harness::taper(id, {"b"});
  const fenetre::evenement clic = fenetre::attendre_evenement();
  EXPECT_FALSE(clic.touche_pressee);
  EXPECT_TRUE(clic.bouton);
  EXPECT_EQ(clic.x, 30);
  EXPECT_EQ(clic.y, 70);
  EXPECT_EQ(fenetre::attendre_evenement().touche, 'b');
  // A key typed while a button is held says so.
  harness::pointer(id, 50, 50);
  harness::enfoncer_bouton();
  harness::taper(id, {"c"});
  harness::relacher_bouton();
  EXPECT_TRUE(fenetre::attendre_evenement().bouton);  // the press itself
  const fenetre::evenement touche = fenetre::attendre_evenement();
  EXPECT_EQ(touche.touche, 'c');
  EXPECT_TRUE(touche.touche_pressee);
  EXPECT_TRUE(touche.bouton);
}

// ---- Sizes X cannot take, or images too large for the server, refused before any request

class geometrie_refusee : public harness::test_sous_xvfb, public testing::WithParamInterface<const char*> {};

TEST_P(geometrie_refusee, OuvrirRefuseSansCreerDeFenetre) {
  fenetre::fixer_titre("Quadravel refus");
  EXPECT_THROW(fenetre::ouvrir(GetParam()), Graphic_failure);
  EXPECT_FALSE(fenetre::est_ouverte());
  EXPECT_TRUE(harness::fenetres_de_titre("Quadravel refus").empty());
}

TEST_P(geometrie_refusee, OuvrirRefuseAussiQuandUneFenetreEstOuverte) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(rouge, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
  EXPECT_THROW(fenetre::ouvrir(GetParam()), Graphic_failure);
  fenetre::synchroniser();
  EXPECT_TRUE(montre(id, rouge, 50, 50));  // not even cleared
}

INSTANTIATE_TEST_SUITE_P(Geometries, geometrie_refusee,
                         testing::Values("", " ", " 0x0", " 0x10", " 10x0", " -5x10", " 10x-5", " 32768x10",
                                         " 10x32768", " 99999999999999999999x10", " 10x99999999999999999999",
                                         " 8193x8192", " 32767x32767",
                                         " 10x10x10", " 10 x10", " 10x 10", " axb", " 10x", " x10", " 10",
                                         " 10x10+0+0", " +10x10"));

TEST_F(fenetre_sous_xvfb, RedimensionnerRefuseLesTaillesImpossiblesEtGardeLaFenetre) {
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(rouge, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
  const std::vector<std::pair<int, int>> tailles{{0, 10},      {10, 0},  {-1, 10},   {10, -1},
                                                 {32768, 10}, {10, 32768}, {INT_MAX, INT_MAX}, {INT_MIN, 5},
                                                 {8193, 8192}, {8192, 8193}, {32767, 32767}};
  for (const auto& [largeur, hauteur] : tailles)
    EXPECT_THROW(fenetre::redimensionner(largeur, hauteur), Graphic_failure) << largeur << "x" << hauteur;
  fenetre::synchroniser();
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{100, 100}));
  EXPECT_TRUE(montre(id, rouge, 50, 50));
  fenetre::redimensionner(32767, 1);
  fenetre::synchroniser();
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{32767, 1}));
  fenetre::redimensionner(1, 1);
  EXPECT_EQ(fenetre::largeur(), 1);
}

// A server that cannot allocate the image refuses through the window's own error.
TEST(fenetre_serveur_a_court, UneImageImpossibleAAllouerDonneGraphicFailure) {
  harness::serveur_xvfb serveur({.profondeur = 24, .memoire_maximale = 128LL << 20});
  try {
    fenetre::ouvrir(" 8192x8192");
    ADD_FAILURE() << "a 8192x8192 image on a server limited to 128 MiB";
  } catch (const Graphic_failure& erreur) {
    EXPECT_THAT(erreur.texte(), testing::StartsWith("cannot create the window: BadAlloc"));
  }
  EXPECT_FALSE(fenetre::est_ouverte());
  const std::string id = ouvrir_montree("Quadravel", " 100x100");
  remplir(rouge, {{0, 0}, {99, 0}, {99, 99}, {0, 99}});
  EXPECT_THROW(fenetre::redimensionner(8192, 8192), Graphic_failure);
  EXPECT_EQ(fenetre::largeur(), 100);
  remplir(bleu, {{0, 0}, {50, 0}, {0, 50}});
  fenetre::synchroniser();
  const capture vue = capture_montrant(id, bleu, 5, 5);
  EXPECT_EQ(vue.couleur(80, 80), rouge);
  EXPECT_EQ(harness::taille_de(id), (harness::dimensions{100, 100}));
}

// ---- Colours on every kind of screen

class couleurs_selon_profondeur : public testing::TestWithParam<int> {};

TEST_P(couleurs_selon_profondeur, LesCouleursRRGGBBSontCellesMontrees) {
  harness::serveur_xvfb serveur({.profondeur = GetParam()});
  const std::string id = ouvrir_montree("Quadravel", " 64x16");
  const std::array<std::uint32_t, 4> couleurs{rouge, vert, 0x808080, 0xFFFF00};
  for (int k = 0; k < 4; ++k) remplir(couleurs[k], {{16 * k, 0}, {16 * k + 16, 0}, {16 * k + 16, 16}, {16 * k, 16}});
  fenetre::synchroniser();
  const capture vue = capture_montrant(id, rouge, 8, 8);
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t vu = vue.couleur(16 * k + 8, 8);
    for (int decalage : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>(vu >> decalage & 0xFF), static_cast<int>(couleurs[k] >> decalage & 0xFF), 8)
          << std::hex << couleurs[k] << " shown as " << vu;
  }
}

INSTANTIATE_TEST_SUITE_P(Profondeurs, couleurs_selon_profondeur, testing::Values(8, 16, 24));

// ---- Without a window, without a display

TEST(fenetre_sans_fenetre, SeulesOuvrirTitrePointCourantAllerAEtFermerSePassentDeFenetre) {
  ASSERT_FALSE(fenetre::est_ouverte());
  const std::vector<std::pair<const char*, std::function<void()>>> operations{
      {"redimensionner", [] { fenetre::redimensionner(10, 10); }},
      {"effacer", [] { fenetre::effacer(); }},
      {"fixer_couleur", [] { fenetre::fixer_couleur(0); }},
      {"tracer_vers", [] { fenetre::tracer_vers(1, 1); }},
      {"remplir_polygone", [] { fenetre::remplir_polygone(std::vector<point>{{0, 0}, {1, 0}, {0, 1}}); }},
      {"dessiner_texte", [] { fenetre::dessiner_texte("a"); }},
      {"dessiner_caractere", [] { fenetre::dessiner_caractere('a'); }},
      {"encre_du_texte", [] { fenetre::encre_du_texte("a"); }},
      {"attendre_evenement", [] { fenetre::attendre_evenement(); }},
      {"largeur", [] { fenetre::largeur(); }},
      {"hauteur", [] { fenetre::hauteur(); }},
  };
  for (const auto& [nom, operation] : operations) EXPECT_THROW(operation(), Graphic_failure) << nom;
  fenetre::fixer_titre("Quadravel sans fenetre");
  EXPECT_EQ(fenetre::titre(), "Quadravel sans fenetre");
  fenetre::aller_a(3, 4);
  EXPECT_EQ(fenetre::point_courant(), (point{3, 4}));
  fenetre::synchroniser();
  fenetre::fermer();
  EXPECT_FALSE(fenetre::est_ouverte());
}

// DISPLAY set to a value (or removed, for none) for the length of its scope.
class display_temporaire {
public:
  explicit display_temporaire(const char* valeur) {
    if (const char* ancienne = std::getenv("DISPLAY")) ancienne_ = ancienne;
    valeur ? ::setenv("DISPLAY", valeur, 1) : ::unsetenv("DISPLAY");
  }
  ~display_temporaire() { ancienne_ ? ::setenv("DISPLAY", ancienne_->c_str(), 1) : ::unsetenv("DISPLAY"); }

private:
  std::optional<std::string> ancienne_;
};

class sans_affichage : public testing::TestWithParam<const char*> {};

// A display number far above those Xvfb picks for the tests: nobody serves it.
TEST_P(sans_affichage, OuvrirDonneGraphicFailure) {
  display_temporaire affichage(GetParam());
  try {
    fenetre::ouvrir(" 100x100");
    ADD_FAILURE() << "opened a window on " << (GetParam() ? GetParam() : "no display");
  } catch (const Graphic_failure& erreur) {
    EXPECT_THAT(erreur.what(), testing::StartsWith("Graphics.Graphic_failure(\"cannot open display"));
  }
  EXPECT_FALSE(fenetre::est_ouverte());
}

INSTANTIATE_TEST_SUITE_P(Affichages, sans_affichage, testing::Values(nullptr, ":65000", ""));

// A server that goes away ends the program through the fatal-error path.
TEST(fenetre_connexion_perdue, LaPerteDuServeurTermineLeProgrammeAvecLeStatut2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        harness::serveur_xvfb serveur;
        fenetre::ouvrir(" 100x100");
        serveur.arreter();
        fenetre::tracer_vers(10, 10);
        fenetre::synchroniser();
        fenetre::attendre_evenement();
      },
      testing::ExitedWithCode(2),
      "Fatal error: exception Graphics.Graphic_failure\\(\"the connection to the X server was lost\"\\)");
}

// A window destroyed by another client (as a user's tool or a window manager may) ends the
// program through the fatal-error path, its buffered output written first, whatever it is
// doing: waiting for an event, busy drawing, or back from a command that blocked it.
struct perte_de_fenetre {
  const char* nom;
  void (*pendant)();  // what the child does once its window is titled "Quadravel prete"
  bool commande;      // the child is in a command (the scripted zenity) when its window goes
};

void PrintTo(const perte_de_fenetre& cas, std::ostream* sortie) { *sortie << cas.nom; }

class fenetre_detruite : public harness::pilotage<harness::resultat_enfant>,
                         public testing::WithParamInterface<perte_de_fenetre> {};

TEST_P(fenetre_detruite, LaPerteDeLaFenetreTermineLeProgrammeAvecLeStatut2) {
  void (*pendant)() = GetParam().pendant;
  resultat_ = std::async(std::launch::async, [this, pendant] {
    return harness::executer_dans_enfant(dossier_.chemin, "", [pendant] {
      fenetre::ouvrir(" 100x100");
      platform::console::ecrire("avant");
      fenetre::fixer_titre("Quadravel prete");
      pendant();
      platform::console::ecrire("apres");
    });
  });
  const std::string id = attendre_fenetre("Quadravel prete");
  if (GetParam().commande) dialogue();
  harness::sortie_outil({"xdotool", "windowclose", id});
  if (GetParam().commande) repondre(0);
  ASSERT_TRUE(se_termine()) << "the program goes on without its window";
  const harness::resultat_enfant r = fin();
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, "avant");
  EXPECT_EQ(r.erreur, "Fatal error: exception Graphics.Graphic_failure(\"the window was destroyed\")\n");
}

INSTANTIATE_TEST_SUITE_P(
    Moments, fenetre_detruite,
    testing::Values(perte_de_fenetre{"EnAttente", [] { fenetre::attendre_evenement(); }, false},
                    perte_de_fenetre{"EnDessinant",
                                     [] {
                                       for (;;) fenetre::tracer_vers(1, 1);
                                     },
                                     false},
                    perte_de_fenetre{"ApresUneCommande",
                                     [] {
                                       fenetre::synchroniser();
                                       platform::executer_commande("zenity --info");
                                       fenetre::redimensionner(200, 200);
                                     },
                                     true}),
    [](const testing::TestParamInfo<perte_de_fenetre>& cas) { return std::string(cas.param.nom); });

}  // namespace
