/*
 * Checks the two ways of waiting: wait, which runs a sleep command and lets time pass, and
 * wait_lourd, which keeps the processor busy until the requested processor time is spent.
 */
#include "temps/attente.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/horloge.hpp"
#include "temps/commande.hpp"
#include "tests/resolution/outils_exceptions.hpp"

namespace {

struct cas_commande {
  double secondes;
  const char* commande;
};

// Numbers are written with up to 12 significant digits, and a whole number keeps a final dot. 1e15
// needs more digits than that, so it takes an exponent and no dot.
TEST(Attente, TexteDeLaCommandeDeWait) {
  const cas_commande cas[] = {
      {1.0, "sleep 1."},
      {0.5, "sleep 0.5"},
      {2.5, "sleep 2.5"},
      {0.0, "sleep 0."},
      {-3.0, "sleep -3."},
      {120.0, "sleep 120."},
      {1.0 / 3.0, "sleep 0.333333333333"},
      {1e15, "sleep 1e+15"},
      {std::numeric_limits<double>::quiet_NaN(), "sleep nan"},
  };
  for (const cas_commande& c : cas) EXPECT_EQ(Temps::commande_wait(c.secondes), c.commande) << c.secondes;
}

TEST(Attente, WaitDortEtUnSleepQuiEchoueLeve) {
  EXPECT_NO_THROW(Temps::wait(0.01));
  // The sleep command refuses a negative duration with status 1, which the exception carries.
  EXPECT_EQ(rapport_de<Temps::Error_Annule>([] { Temps::wait(-1.0); }), "Temps.Error_Annule(1)");
}

TEST(Attente, WaitLourdDepenseLeTempsProcesseurDemande) {
  double depart = platform::temps_processeur();
  Temps::wait_lourd(0.04);
  EXPECT_GE(platform::temps_processeur() - depart, 0.04);
}

// A NaN compares false with everything, so a loop waiting on it could spin forever; it has to
// return at once like zero and negative durations.
TEST(Attente, WaitLourdRevientAussitotSansDureePositive) {
  for (double t : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
    double depart = platform::temps_processeur();
    Temps::wait_lourd(t);
    EXPECT_LT(platform::temps_processeur() - depart, 0.01) << t;
  }
}

}  // namespace
