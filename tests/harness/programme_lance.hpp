#pragma once
// Running a built program as a user would: in a chosen directory, standard input empty,
// standard output and standard error captured whole.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace harness {

struct resultat_programme {
  int statut;  // the exit status, or 128 + the signal that ended it
  std::string sortie;
  std::string erreurs;
};

// The path of a program built in this tree (QUADRAVEL_BINARY_DIR/programs/<nom>).
std::filesystem::path programme_construit(const std::string& nom);

// Runs the program without arguments in `repertoire`, with this process's environment
// changed by `variables` (an empty value removes the variable), and waits for it. `preparer`
// runs in the child just before exec, and may make async-signal-safe calls only.
resultat_programme lancer_programme(const std::filesystem::path& programme, const std::filesystem::path& repertoire,
                                    const std::map<std::string, std::string>& variables = {},
                                    const std::function<void()>& preparer = {});

}  // namespace harness
