#pragma once
// Runs an operation in a forked child with scripted standard input, captured standard output
// and error, and its own current directory: console operations and shell commands seen from
// outside, as a terminal would see them.
#include <filesystem>
#include <functional>
#include <string>

namespace harness {

// What the child left: its exit status (128 + the signal number when a signal ended it)
// and everything it wrote to standard output and to standard error.
struct resultat_enfant {
  int statut;
  std::string sortie;
  std::string erreur;
};

// Runs action in a forked child whose current directory is `repertoire`, whose standard input
// reads `entree` and whose standard output is fully buffered, as in the programs. The child
// ends as a program does: status 0 when action returns, the fatal-error report on standard
// error and status 2 when an error leaves it.
resultat_enfant executer_dans_enfant(const std::filesystem::path& repertoire, const std::string& entree,
                                     const std::function<void()>& action);

}  // namespace harness
