#pragma once
// Subsystem 3, the graphical front end: the whole interface of the module Interface.
#include "interface/couleurs.hpp"
#include "interface/demarrage.hpp"
