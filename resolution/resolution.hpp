#pragma once
// Subsystem 1, the model and solver: the whole interface of the module Resolution.
#include "resolution/aleatoire.hpp"
#include "resolution/entier_of_string.hpp"
#include "resolution/fichier_instance.hpp"
#include "resolution/generateur.hpp"
#include "resolution/instances_aleatoires.hpp"
#include "resolution/modele.hpp"
#include "resolution/outils_console.hpp"
#include "resolution/solveur.hpp"
#include "resolution/sortie_fichier.hpp"
#include "resolution/tests_console.hpp"
#include "resolution/verification.hpp"
