#pragma once
// Subsystem 2, timing: the whole interface of the module Temps.
#include "temps/attente.hpp"
#include "temps/chrono.hpp"
#include "temps/commande.hpp"
#include "temps/duree.hpp"
