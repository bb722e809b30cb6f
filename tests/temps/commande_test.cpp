/*
 * Checks that faire0 runs a shell command, returns quietly on status 0 and raises
 * Temps::Error_Annule with the status otherwise, and that this exception stays distinct from the
 * one of the same name in Interface.
 */
#include "temps/commande.hpp"

#include <gtest/gtest.h>

#include "interface/commandes.hpp"
#include "tests/resolution/outils_exceptions.hpp"

namespace {

struct cas_statut {
  const char* commande;
  int statut;
};

TEST(Faire0, StatutNonNulDevientErrorAnnule) {
  EXPECT_NO_THROW(Temps::faire0("true"));
  // In the last command the shell kills itself, so it has no exit code of its own and 255 is
  // reported instead.
  const cas_statut cas[] = {{"exit 1", 1}, {"exit 42", 42}, {"kill -9 $$", 255}};
  for (const cas_statut& c : cas)
    EXPECT_EQ(rapport_de<Temps::Error_Annule>([&] { Temps::faire0(c.commande); }),
              "Temps.Error_Annule(" + std::to_string(c.statut) + ")");
}

// Neither handler may catch the other module's exception, so both directions are tried. In the
// second, the exception must pass the inner handler and reach EXPECT_THROW.
TEST(Faire0, SonErrorAnnuleNestPasCeluiDeLInterface) {
  bool attrape_par_temps = false;
  try {
    try {
      Temps::faire0("exit 1");
    } catch (const Interface::Error_Annule&) {
      ADD_FAILURE() << "caught as Interface.Error_Annule";
    }
  } catch (const Temps::Error_Annule&) {
    attrape_par_temps = true;
  }
  EXPECT_TRUE(attrape_par_temps);
  EXPECT_THROW(
      {
        try {
          throw Interface::Error_Annule(1);
        } catch (const Temps::Error_Annule&) {
          ADD_FAILURE() << "caught as Temps.Error_Annule";
        }
      },
      Interface::Error_Annule);
}

}  // namespace
