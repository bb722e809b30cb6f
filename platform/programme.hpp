#pragma once
// The one fatal-error path of the three programs.
#include <functional>
#include <string>

namespace platform {

// Flushes standard output, writes "Fatal error: exception " and the report to standard
// error with a line feed, and ends the process with status 2.
[[noreturn]] void terminer_sur_erreur(const std::string& rapport) noexcept;

// Runs a program's whole life: the start-up, then the entry, then the flush of standard output;
// returns the exit status 0 when all three succeed, and sends every error that leaves them
// (a failed final flush included) to terminer_sur_erreur.
int executer_programme(const std::function<void()>& demarrage, const std::function<void()>& entree);

}  // namespace platform
