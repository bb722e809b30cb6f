#include "resolution/verification.hpp"

#include <gtest/gtest.h>

using namespace Resolution;

TEST(Verification, PlateauSansCaseEstUneSolution) {
  plateau p{4, 0, 3, matrice<Case>(3, 0, Case{}), false};
  EXPECT_THROW(est_valide_plateau(p), Solution_trouvee);
}
