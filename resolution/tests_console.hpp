#pragma once
// The console self-tests of the model, its files and its solver: they talk to a developer on
// standard input and output and write their files in the current directory. No program calls them.
#include <string>

#include "platform/erreurs.hpp"

namespace Resolution {

// The developer declined to go on with test_resolution. Nothing catches it.
struct Interuption_clavier : platform::Exception {
  Interuption_clavier() : Exception("Resolution.Interuption_clavier") {}
};

// Builds a random instance of m columns, n rows and c colours, prints it, writes it to
// "test_complet.instance" and its board to "test_complet.plateau", reads both back and compares,
// one line per step; ends with "\n\nTEST réussi !" only when every comparison held, else with
// "\n\nTEST échoué !". The writer's console question guards existing files (Ecriture_refusee);
// the generator's, the writer's and the reader's errors pass.
void test_complet(int m, int n, int c);

// Asks a number of trials and the colours, columns and rows, then for each trial k builds a random
// instance, writes it to "test_resolution_k.instance", solves it with the default hook, writes a
// solution to "test_resolution_k.plateau" or the solver's verdict as a line, and asks whether to
// go on: the answer "n" raises Interuption_clavier. Other errors pass.
void test_resolution();

// Reads the instance in the file nom, solves it with the default hook, prints a solution and
// writes it to "solution_" followed by nom, or writes the solver's verdict as a line. The
// reader's, the writer's and every other error pass.
void lecture_et_resolution(const std::string& nom);

}  // namespace Resolution
