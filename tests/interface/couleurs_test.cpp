/*
 * Checks colours held as 0xRRGGBB integers: splitting and inverting them, building scales between
 * two colours, and looking entries up by number. A scale of N entries leaves out its start and end
 * colours: each channel moves by its difference divided by N+1, truncated to a whole step, and
 * entry i is the start plus i steps. Scale vectors are indexed from 0 but their lookups count from
 * 1, hence the i - 1 in the loops.
 */
#include "interface/couleurs.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/erreurs.hpp"

using namespace Interface;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Multiplying by 0x010101 copies one value from 0 to 255 into the three channels: 85 (0x55) gives
// 0x555555.
color gris(int valeur) { return valeur * 0x010101; }

// Restores the current scale a test replaces.
struct EchelleGlobaleSauvee : ::testing::Test {
  // Copied when the fixture is built, before the test body runs; the destructor puts it back even
  // when an assertion ends the test early.
  echelle_couleur sauvee = echelle_globale;
  ~EchelleGlobaleSauvee() override { echelle_globale = sauvee; }
};

}  // namespace

TEST(Couleurs, CanauxEtComplementaire) {
  EXPECT_EQ(from_rgb(0x123456), std::make_tuple(0x12, 0x34, 0x56));
  EXPECT_EQ(from_rgb(0xFFFFFF), std::make_tuple(255, 255, 255));
  // Each channel becomes 255 minus itself: 0x12 gives 0xED, 0x34 gives 0xCB and 0x56 gives 0xA9.
  EXPECT_EQ(inv_color(0x123456), 0xEDCBA9);
  EXPECT_EQ(inv_color(0x000000), 0xFFFFFF);
  EXPECT_THAT(array_ot_triple(std::make_tuple(7, 8, 9)), ElementsAre(7, 8, 9));
}

TEST(Couleurs, EchelleDeDemarrageQuinzeGris) {
  initialiser_echelle_globale();
  ASSERT_EQ(echelle_globale.size(), 15u);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(echelle_globale[static_cast<std::size_t>(i - 1)], gris(15 * i)) << i;
}

// An argument n gives n+1 greys, with a step of 255 / (n+2) truncated: 3 gives 255 / 5 = 51, and 5
// gives 255 / 7 = 36. Even 0 gives one grey, 127.
TEST(Couleurs, EchelleIntelligenteGrisJusquaCinq) {
  EXPECT_THAT(echelle_intelligente(1), ElementsAre(gris(85), gris(170)));
  EXPECT_THAT(echelle_intelligente(3), ElementsAre(gris(51), gris(102), gris(153), gris(204)));
  EXPECT_THAT(echelle_intelligente(5), ElementsAre(gris(36), gris(72), gris(108), gris(144), gris(180), gris(216)));
  EXPECT_THAT(echelle_intelligente(0), ElementsAre(gris(127)));
}

// 6 is the first argument to leave the greys. Its 7 entries make 8 intervals, so red climbs by 255
// / 8 = 31 and blue falls by as much. The last entry is 217, 183, 38, which is 0xD9B726.
TEST(Couleurs, EchelleIntelligenteBleuVersOrangeAuDela) {
  const echelle_couleur echelle = echelle_intelligente(6);
  ASSERT_EQ(echelle.size(), 7u);
  for (int i = 1; i <= 7; ++i)
    EXPECT_EQ(from_rgb(echelle[static_cast<std::size_t>(i - 1)]), std::make_tuple(31 * i, 204 - 3 * i, 255 - 31 * i))
        << i;
  EXPECT_EQ(echelle.front(), 0x1FC9E0);
  EXPECT_EQ(echelle.back(), 0xD9B726);
  EXPECT_EQ(echelle_intelligente(15).size(), 16u);
}

// Truncation towards zero matters for falling channels: -255 / 4 is -63.75 and must give -63, so
// green goes from 255 to 192 (0xC0). Rounding down would give -64 and 0xBF.
TEST(Couleurs, PasTronqueVersZeroDansChaqueSens) {
  // Differences 255 and -255 over 4 intervals: steps 63 and -63, never reaching the end colour.
  EXPECT_THAT(genere_echelle_couleur(0x00FF00, 0xFF0000, 3), ElementsAre(0x3FC000, 0x7E8100, 0xBD4200));
  // A difference below N+1 in magnitude keeps the start value.
  EXPECT_THAT(genere_echelle_couleur(0x000005, 0x000000, 5), Each(0x000005));
  EXPECT_THAT(genere_echelle_couleur(0xABCDEF, 0xABCDEF, 4), ElementsAre(0xABCDEF, 0xABCDEF, 0xABCDEF, 0xABCDEF));
  // Zero entries is a valid request and gives an empty scale; only a negative count is refused.
  EXPECT_TRUE(genere_echelle_couleur(0x000000, 0xFFFFFF, 0).empty());
}

TEST(Couleurs, PasCalculeEnDoublePrecision) {
  // 1/49 in double times 49 is just below 1, and times 98 just below 2: steps 0 and 1, where
  // integer division would give 1 and 2.
  EXPECT_THAT(genere_echelle_couleur(0x000000, 0x000031, 48), Each(0));
  const echelle_couleur echelle = genere_echelle_couleur(0x000000, 0x000062, 48);
  ASSERT_EQ(echelle.size(), 48u);
  // With a step of 1, entry i is simply i; a step of 2 would give 2i.
  for (int i = 1; i <= 48; ++i) EXPECT_EQ(echelle[static_cast<std::size_t>(i - 1)], i) << i;
}

TEST(Couleurs, NombreNegatifRefuse) {
  try {
    genere_echelle_couleur(0, 0xFFFFFF, -1);
    FAIL();
  } catch (const platform::Invalid_argument& erreur) {
    EXPECT_EQ(erreur.texte(), "Array.make");
  }
  // The scale has one entry more than its argument, so -2 asks for -1 entries.
  EXPECT_THROW(echelle_intelligente(-2), platform::Invalid_argument);
}

TEST(Couleurs, EchellesNommees) {
  struct cas {
    echelle_couleur (*echelle)(int);
    color debut;
    color fin;
    // Called with 4, echelle_gris gives 5 entries where the other scales give 4, so the expected
    // count is kept for each row.
    int entrees_pour_quatre;
  };
  const cas table[] = {{echelle_gris, 0x000000, 0xFFFFFF, 5}, {echelle_rouge, 0x000000, 0xFF0000, 4},
                       {echelle_vert, 0x000000, 0x00FF00, 4}, {echelle_jaune, 0xFFFFFF, 0x0000FF, 4},
                       {echelle_bleu, 0xFFFFFF, 0x0000FF, 4}, {echelle_violet, 0x0000FF, 0xFF0000, 4},
                       {echelle_metal, 0xFFFF00, 0xFF0000, 4}};
  for (const cas& c : table)
    EXPECT_THAT(c.echelle(4), ElementsAreArray(genere_echelle_couleur(c.debut, c.fin, c.entrees_pour_quatre)));
}

TEST(Couleurs, PaletteFixe) {
  const color attendues[] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
                             0xFF669A, 0xFF6600, 0xFF3300, 0xFFCC00, 0xFF9966, 0xCC00FF, 0x6600FF, 0x99FF00};
  // Keys start at -1, so key k is found at index k + 1, and the 16 colours cover -1 to 14. The
  // loop after this one tries the keys just outside both ends, and one far away.
  for (int k = -1; k <= 14; ++k) EXPECT_EQ(fbij_jolie_quatorze(k), attendues[k + 1]) << k;
  for (int k : {-2, 15, 1000}) {
    try {
      fbij_jolie_quatorze(k);
      FAIL() << k;
    } catch (const platform::Match_failure& erreur) {
      EXPECT_STREQ(erreur.what(), "Match_failure(\"interface\", 248, 60)");
    }
  }
}

TEST(Couleurs, RecherchesHorsEchelleRefusees) {
  const echelle_couleur echelle{0x111111, 0x222222, 0x333333};
  EXPECT_EQ(bijection_couleur_color(echelle, 1), 0x111111);
  EXPECT_EQ(bijection_couleur_color(echelle, 3), 0x333333);
  const bijection plus = fbij_jolie_plus(3);
  EXPECT_EQ(plus(1), genere_echelle_couleur(0xFFFFFF, 0x0000FF, 3)[0]);
  for (int k : {0, 4, -1}) {
    // Both lookups are wrapped in the same type so that one loop can check them: with three
    // entries, 0, 4 and -1 must all be refused with the same text.
    for (const auto& recherche : {bijection([&](int x) { return bijection_couleur_color(echelle, x); }), plus}) {
      try {
        recherche(k);
        FAIL() << k;
      } catch (const platform::Invalid_argument& erreur) {
        EXPECT_EQ(erreur.texte(), "index out of bounds");
      }
    }
  }
}

// A lookup must keep the scale that was current when it was made, not refer to echelle_globale:
// avant still finds its second colour after the global scale shrinks to one entry, while apres
// refuses 2.
TEST_F(EchelleGlobaleSauvee, RechercheGardeLEchelleDeSonAppel) {
  echelle_globale = {0x0000AA, 0x0000BB};
  const bijection avant = choisi_echelle_pertinente();
  echelle_globale = {0x00CC00};
  const bijection apres = choisi_echelle_pertinente();
  EXPECT_EQ(avant(2), 0x0000BB);
  EXPECT_EQ(apres(1), 0x00CC00);
  EXPECT_THROW(apres(2), platform::Invalid_argument);
}
