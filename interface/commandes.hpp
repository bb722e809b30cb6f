#pragma once
// External commands of the front end: one runner over the shell, and the quoting that puts
// a text into a command line as one shell word.
#include <string>

#include "platform/erreurs.hpp"

namespace Interface {

// A command ended with a non-zero exit status (255 when its shell was ended by a signal).
// Distinct from Temps.Error_Annule: a handler for one does not catch the other.
struct Error_Annule : platform::Exception {
  explicit Error_Annule(int statut_sortie);
  int statut;
};

// The text as one single-quoted shell word that /bin/sh hands on unchanged: each ' inside
// is written '\''.
std::string mot_shell(const std::string& texte);

// Brings an open drawing window up to date, runs the command line through /bin/sh -c and
// waits; Error_Annule with the status unless it is 0. Flushes no console output.
// Sys_error "ligne: reason" when no shell can be started.
void faire(const std::string& ligne);

// The same run, giving the exit status instead of raising for a non-zero one.
int d_d(const std::string& ligne);

// Lists the declarations of this module's headers (run from the source root); its status.
int print_signature();

// Writes a developer's reminder line on standard output.
void ex();

}  // namespace Interface
