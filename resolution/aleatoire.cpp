#include "resolution/aleatoire.hpp"

namespace Resolution {

void initialiser_generateur() {}

}  // namespace Resolution
