/*
 * Checks bounded random draws, the seed read from the system, and the random colours, pieces,
 * lists and instances built on them. Exact tests put a `tirages_scriptes` in scope: while it
 * lives, draws come from the given function or sequence, and the bounds asked for are recorded in
 * `bornes`. The other tests seed the real generator with `initialiser_generateur` and check only
 * ranges, frequencies or differences. Bad parameters must fail before the source is consulted,
 * which an empty `bornes` or an unchanged call counter shows.
 */
#include "resolution/aleatoire.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "resolution/instances_aleatoires.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/resolution/outils_exceptions.hpp"
#include "tests/resolution/tirages_scriptes.hpp"

using namespace Resolution;
using ::testing::Each;
using ::testing::ElementsAre;

namespace {

// The largest bound `tirage` accepts, 1073741823. One more still fits in an int, so the first
// refused value can be tested as well.
constexpr int borne_maximale = (1 << 30) - 1;

// Draws are kept in the order they were made, so a scripted sequence can be compared element by
// element.
std::vector<int> tirages(int borne, int nombre) {
  std::vector<int> valeurs;
  for (int k = 0; k < nombre; ++k) valeurs.push_back(tirage(borne));
  return valeurs;
}

std::vector<int> couleurs_de(const instance& inst) {
  std::vector<int> couleurs;
  for (const piece& p : inst.pieces) couleurs.insert(couleurs.end(), {p.bas, p.gauche, p.haut, p.droite});
  return couleurs;
}

}  // namespace

TEST(Tirage, UneBorneHorsDe1A2Puissance30Moins1EchoueSansRienTirer) {
  tirages_scriptes scripte([](int) { return 0; });
  // Zero, negative bounds, the first value past the limit and both ends of int: each side of the
  // valid range is tried at its edge and far beyond it.
  for (int borne : {0, -1, INT_MIN, borne_maximale + 1, INT_MAX}) {
    SCOPED_TRACE(borne);
    EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { tirage(borne); }).rfind("Invalid_argument(", 0), 0u);
  }
  EXPECT_TRUE(scripte.bornes.empty()) << "nothing is drawn for a bad bound";
  EXPECT_EQ(tirage(1), 0);
  EXPECT_EQ(tirage(borne_maximale), 0);
  // Only the two valid calls reached the source, each with its bound passed on unchanged.
  EXPECT_THAT(scripte.bornes, ElementsAre(1, borne_maximale));
}

TEST(Tirage, LeGenerateurTireUniformementSousLaBorne) {
  initialiser_generateur();
  EXPECT_THAT(tirages(1, 100), Each(0));
  // 60000 draws below 6: each value near 10000 (±5%, over five standard deviations).
  std::vector<int> effectifs(6);
  for (int valeur : tirages(6, 60000)) {
    ASSERT_GE(valeur, 0);
    ASSERT_LT(valeur, 6);
    ++effectifs[static_cast<std::size_t>(valeur)];
  }
  for (int effectif : effectifs) EXPECT_NEAR(effectif, 10000, 500);
  // The widest bound reaches its upper half, so the draw is not cut to a smaller range.
  int hauts = 0;
  for (int valeur : tirages(borne_maximale, 2000)) {
    ASSERT_GE(valeur, 0);
    ASSERT_LE(valeur, borne_maximale - 1);
    hauts += valeur >= (1 << 29);
  }
  // About half of the range lies at or above 2^29. For 2000 draws the standard deviation is about
  // 22, so a margin of 150 is more than six of them.
  EXPECT_NEAR(hauts, 1000, 150);
}

TEST(Tirage, DeuxSemencesDonnentDeuxSuitesDifferentes) {
  initialiser_generateur();
  std::vector<int> premiere = tirages(borne_maximale, 4);
  initialiser_generateur();
  // Two independent runs of four draws would agree by chance about once in 2^120, so equality here
  // means that seeding again restarted the same sequence.
  EXPECT_NE(tirages(borne_maximale, 4), premiere);
}

TEST(Tirage, UneSourceScripteeRemplaceLeGenerateurJusquALaRestauration) {
  {
    // The inner block matters: the end of its scope is what gives the draws back to the real
    // generator.
    tirages_scriptes scripte(suite_de_tirages({4, 0, 2}));
    EXPECT_THAT(tirages(5, 3), ElementsAre(4, 0, 2));
    EXPECT_THAT(scripte.bornes, ElementsAre(5, 5, 5));
  }
  initialiser_generateur();
  std::vector<int> grands = tirages(borne_maximale, 3);
  EXPECT_NE(grands, (std::vector<int>{0, 0, 0}));
}

TEST(GraineDuSysteme, DouzeOctetsDuPeripheriqueSuffisent) {
  std::vector<std::uint32_t> graine = graine_du_systeme();
  ASSERT_EQ(graine.size(), 12u);
  // Each word of the seed holds a single byte of the device, hence the limit of 256.
  for (std::uint32_t mot : graine) EXPECT_LT(mot, 256u);
}

TEST(GraineDuSysteme, MoinsDOctetsSontCompletesParLHeureEtLesProcessus) {
  harness::dossier_temporaire dossier;
  // The explicit length keeps the NUL byte, which would otherwise end the string after three
  // bytes.
  harness::ecrire_fichier(dossier.chemin / "court", std::string("\x01\x02\xff\x00\x07", 5));
  struct cas {
    std::string peripherique;
    std::vector<std::uint32_t> octets;
  };
  // Byte 0xff must come out as 255, not sign-extended, and the 0 after it must not end the
  // reading. An empty device and a missing one both give no bytes and no error.
  const cas table[] = {{(dossier.chemin / "court").string(), {1, 2, 255, 0, 7}},
                       {"/dev/null", {}},
                       {(dossier.chemin / "absent").string(), {}}};
  for (const cas& c : table) {
    SCOPED_TRACE(c.peripherique);
    timeval avant{};
    ::gettimeofday(&avant, nullptr);
    std::vector<std::uint32_t> graine = graine_du_systeme(c.peripherique.c_str());
    // Five words follow whatever bytes were read: microseconds, low and high halves of the
    // seconds, process, parent process. The five-byte file thus gives ten words, the other two
    // sources five.
    ASSERT_EQ(graine.size(), c.octets.size() + 5);
    EXPECT_TRUE(std::equal(c.octets.begin(), c.octets.end(), graine.begin()));
    const std::uint32_t* suite = graine.data() + c.octets.size();
    EXPECT_LT(suite[0], 1000000u) << "microseconds";
    std::uint64_t secondes = suite[1] | (static_cast<std::uint64_t>(suite[2]) << 32);
    // The clock was read before the call, so a margin of two seconds absorbs a change of second in
    // between.
    EXPECT_NEAR(static_cast<double>(secondes), static_cast<double>(avant.tv_sec), 2.0);
    EXPECT_EQ(suite[3], static_cast<std::uint32_t>(::getpid()));
    EXPECT_EQ(suite[4], static_cast<std::uint32_t>(::getppid()));
  }
}

TEST(PieceRandom, TireDroiteHautGaucheBasChacunSousC) {
  // A colour is the draw plus one: 0, 1, 2, 3 become 1, 2, 3, 4 in the order right, top, left,
  // bottom, and the last draw, 6, gives colour 7, so c itself can come out.
  tirages_scriptes scripte(suite_de_tirages({0, 1, 2, 3, 6}));
  piece p = piece_random(7);
  EXPECT_EQ(p.droite, 1);
  EXPECT_EQ(p.haut, 2);
  EXPECT_EQ(p.gauche, 3);
  EXPECT_EQ(p.bas, 4);
  EXPECT_EQ(couleur_random(7), 7);
  EXPECT_THAT(scripte.bornes, ElementsAre(7, 7, 7, 7, 7));
}

TEST(PieceRandom, UnNombreDeCouleursHorsDesBornesEchoue) {
  for (int c : {0, -3, borne_maximale + 1}) {
    SCOPED_TRACE(c);
    EXPECT_THROW(couleur_random(c), platform::Invalid_argument);
    EXPECT_THROW(piece_random(c), platform::Invalid_argument);
  }
}

TEST(CreerListeRandom, LePremierAppelDonneLeDernierElement) {
  int appels = 0;
  auto compteur = [&] { return ++appels; };
  EXPECT_TRUE(creer_liste_random(compteur, 0).empty());
  EXPECT_EQ(appels, 0);
  // The list is filled from its end: calls returning 1, 2, 3 give {3, 2, 1}. Code that scripts
  // draws for a list has to allow for this reversal.
  EXPECT_THAT(creer_liste_random(compteur, 3), ElementsAre(3, 2, 1));
  EXPECT_EQ(appels, 3);
  EXPECT_THROW(creer_liste_random(compteur, -1), platform::Invalid_argument);
  EXPECT_EQ(appels, 3);
}

TEST(CreerInstanceRandom, LesParametresOmisValent1Colonne2Lignes4Couleurs) {
  initialiser_generateur();
  instance inst = creer_instance_random();
  EXPECT_EQ(inst.c, 4);
  EXPECT_EQ(inst.n, 2);
  EXPECT_EQ(inst.m, 1);
  EXPECT_EQ(inst.pieces.size(), 2u);
  for (int couleur : couleurs_de(inst)) {
    EXPECT_GE(couleur, 1);
    EXPECT_LE(couleur, 4);
  }
  instance trois_colonnes = creer_instance_random(3);
  EXPECT_EQ(trois_colonnes.m, 3);
  EXPECT_EQ(trois_colonnes.n, 2);
  EXPECT_EQ(trois_colonnes.c, 4);
  EXPECT_EQ(trois_colonnes.pieces.size(), 6u);
}

TEST(CreerInstanceRandom, DonneMxNPiecesAuxCouleursDe1AC) {
  initialiser_generateur();
  struct cas {
    int m, n, c;
  };
  // With c = 1 each side can only be 1, and 16 by 16 covers a large board with many colours.
  for (const cas& t : {cas{2, 1, 5}, cas{16, 16, 16}, cas{1, 1, 1}, cas{4, 3, 1}}) {
    SCOPED_TRACE(testing::Message() << "m=" << t.m << " n=" << t.n << " c=" << t.c);
    instance inst = creer_instance_random(t.m, t.n, t.c);
    EXPECT_EQ(inst.m, t.m);
    EXPECT_EQ(inst.n, t.n);
    EXPECT_EQ(inst.c, t.c);
    EXPECT_EQ(inst.pieces.size(), static_cast<std::size_t>(t.m * t.n));
    for (int couleur : couleurs_de(inst)) {
      EXPECT_GE(couleur, 1);
      EXPECT_LE(couleur, t.c);
    }
  }
}

TEST(CreerInstanceRandom, SansPieceRienNEstTireQuelQueSoitC) {
  tirages_scriptes scripte(suite_de_tirages({}));
  instance inst = creer_instance_random(3, 0, 0);
  // The fields of an instance are in the order c, n, m, pieces. Zero colours are accepted here
  // because no draw is needed; the same c with one piece fails below.
  EXPECT_EQ(inst, (instance{0, 0, 3, {}}));
  EXPECT_TRUE(scripte.bornes.empty());
  EXPECT_THROW(creer_instance_random(1, 1, 0), platform::Invalid_argument);
}

TEST(CreerInstanceRandom, UnMauvaisCEchoueAuPremierTirageQuelleQueSoitLaTaille) {
  // Counts far beyond memory: the draw's error comes first, before any room is taken for them.
  for (int cote : {65536, 1 << 30}) {
    SCOPED_TRACE(cote);
    EXPECT_THROW(creer_instance_random(cote, cote, 0), platform::Invalid_argument);
    EXPECT_THROW(creer_instance_random(cote, cote, 1 << 30), platform::Invalid_argument);
  }
}

TEST(CreerInstanceRandom, LaPremierePieceTireeFinitEnHautADroite) {
  // Draws 0..7: the first piece drawn is (droite 1, haut 2, gauche 3, bas 4).
  tirages_scriptes scripte(suite_de_tirages({0, 1, 2, 3, 4, 5, 6, 7}));
  instance inst = creer_instance_random(2, 1, 9);
  // A piece lists bottom, left, top, right, the reverse of the order of drawing. Draws 4 to 7 make
  // the second piece {8, 7, 6, 5}, which is stored first, so the first one drawn ends in the
  // right-hand column.
  EXPECT_THAT(inst.pieces, ElementsAre(piece{8, 7, 6, 5}, piece{4, 3, 2, 1}));
  EXPECT_THAT(scripte.bornes, Each(9));
}
