/*
 * Checks the chronometer and the process clock through the texts they return. Each test first
 * calls demarrer, then spends a known amount of processor time with wait_lourd or sleeps with
 * wait, and converts the text back to milliseconds to compare it with a bound.
 */
#include "temps/chrono.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "temps/attente.hpp"

namespace {

// The milliseconds that a text of string_of_temps stands for: each unit its digits and its
// suffix, in this order, the leading ones possibly left out.
long long millisecondes_de(const std::string& texte) {
  const std::pair<std::string_view, long long> unites[] = {{"H:", 3600000}, {"m:", 60000}, {"s:", 1000}, {"ms", 1}};
  long long total = 0;
  std::size_t debut = 0;
  bool millisecondes_lues = false;
  for (auto [suffixe, taille] : unites) {
    std::size_t fin = debut;
    while (fin < texte.size() && texte[fin] >= '0' && texte[fin] <= '9') ++fin;
    // A unit that is absent leaves debut in place, so the same digits are tried with the next
    // suffix. "1m:0s:7ms" fails on "H:", then gives 60000 + 0 + 7 = 60007.
    if (fin == debut || texte.compare(fin, suffixe.size(), suffixe) != 0) continue;
    total += std::stoll(texte.substr(debut, fin - debut)) * taille;
    debut = fin + suffixe.size();
    millisecondes_lues = taille == 1;
  }
  // The text must end with its milliseconds and have nothing left over.
  if (!millisecondes_lues || debut != texte.size()) ADD_FAILURE() << "not a duration: " << texte;
  return total;
}

class Chrono : public ::testing::Test {
protected:
  // The first test relies on the chronometer being stopped after this call.
  void SetUp() override { Temps::demarrer(); }
};

TEST_F(Chrono, ArreteIlRefuseDEtreLu) {
  EXPECT_THROW(Temps::temps_chrono(), Temps::Chronometre_non_actif);
  Temps::lancer_chrono();
  EXPECT_NO_THROW(Temps::temps_chrono());
  Temps::stopper_chrono();
  EXPECT_THROW(Temps::temps_chrono(), Temps::Chronometre_non_actif);
  EXPECT_STREQ(Temps::Chronometre_non_actif().what(), "Temps.Chronometre_non_actif");
}

// Reading does not stop or reset the chronometer, so the second reading is at least the first.
TEST_F(Chrono, MesureLeTempsProcesseurDepuisLeLancement) {
  Temps::lancer_chrono();
  Temps::wait_lourd(0.05);
  long long premiere = millisecondes_de(Temps::temps_chrono());
  long long seconde = millisecondes_de(Temps::temps_chrono());
  EXPECT_GE(premiere, 50);
  EXPECT_GE(seconde, premiere);
}

// If the second start kept the 50 ms already spent, the reading would reach the bound.
TEST_F(Chrono, RelancerRepartDeZero) {
  Temps::lancer_chrono();
  Temps::wait_lourd(0.05);
  Temps::lancer_chrono();
  EXPECT_LT(millisecondes_de(Temps::temps_chrono()), 50);
}

// The wait lasts 300 ms of real time but spends almost no processor time here; the bound of 100 ms
// separates the two measures.
TEST_F(Chrono, LeTempsDesEnfantsEtDeLAttenteNeComptePas) {
  Temps::lancer_chrono();
  Temps::wait(0.3);
  EXPECT_LT(millisecondes_de(Temps::temps_chrono()), 100);
}

TEST_F(Chrono, StringTimeCompteDepuisLeDebutDuProcessus) {
  long long avant = millisecondes_de(Temps::string_time());
  Temps::wait_lourd(0.03);
  // Adding a whole 30 ms holds even when both readings are cut down to the millisecond.
  EXPECT_GE(millisecondes_de(Temps::string_time()), avant + 30);
}

}  // namespace
