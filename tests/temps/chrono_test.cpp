#include "temps/chrono.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "temps/attente.hpp"

namespace {

// The milliseconds that a text of string_of_temps stands for.
long long millisecondes_de(const std::string& texte) {
  static const std::regex forme(R"(^(?:(\d+)H:)?(?:(\d+)m:)?(?:(\d+)s:)?(\d+)ms$)");
  std::smatch morceaux;
  if (!std::regex_match(texte, morceaux, forme)) ADD_FAILURE() << "not a duration: " << texte;
  auto unite = [&](std::size_t k) { return morceaux[k].matched ? std::stoll(morceaux[k].str()) : 0LL; };
  return ((unite(1) * 60 + unite(2)) * 60 + unite(3)) * 1000 + unite(4);
}

class Chrono : public ::testing::Test {
protected:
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

TEST_F(Chrono, MesureLeTempsProcesseurDepuisLeLancement) {
  Temps::lancer_chrono();
  Temps::wait_lourd(0.05);
  long long premiere = millisecondes_de(Temps::temps_chrono());
  long long seconde = millisecondes_de(Temps::temps_chrono());
  EXPECT_GE(premiere, 50);
  EXPECT_GE(seconde, premiere);
}

TEST_F(Chrono, RelancerRepartDeZero) {
  Temps::lancer_chrono();
  Temps::wait_lourd(0.05);
  Temps::lancer_chrono();
  EXPECT_LT(millisecondes_de(Temps::temps_chrono()), 50);
}

TEST_F(Chrono, LeTempsDesEnfantsEtDeLAttenteNeComptePas) {
  Temps::lancer_chrono();
  Temps::wait(0.3);
  EXPECT_LT(millisecondes_de(Temps::temps_chrono()), 100);
}

TEST_F(Chrono, StringTimeCompteDepuisLeDebutDuProcessus) {
  long long avant = millisecondes_de(Temps::string_time());
  Temps::wait_lourd(0.03);
  EXPECT_GE(millisecondes_de(Temps::string_time()), avant + 30);
}

}  // namespace
