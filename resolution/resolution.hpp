#pragma once
// Subsystem 1, the model and solver: the whole interface of the module Resolution.
#include "resolution/aleatoire.hpp"
#include "resolution/modele.hpp"
#include "resolution/verification.hpp"
