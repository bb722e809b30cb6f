#pragma once
// Console utilities for a developer working on this module; no program calls them.
#include <string>

namespace Resolution {

// Flushes standard output, reads one line of standard input and gives the integer it writes in
// the syntax of entier_of_string, 0 when it writes none. End_of_file at the end of the input.
int read_int();

// Writes the text and a line feed to standard output, without flushing.
void ps(const std::string& texte);

// Writes the shell line that builds this module's developer console and opens it.
void ex();

// Runs the command through /bin/sh -c (platform::appeler_system) and gives its exit status (255
// when the shell was killed by a signal), never raising for it; appeler_system's Sys_error
// passes unchanged.
int d_d(const std::string& commande);

// Lists the declarations of every header of resolution/resolution.hpp on standard output
// through the shell; gives the command's exit status as d_d does.
int print_signature();

}  // namespace Resolution
