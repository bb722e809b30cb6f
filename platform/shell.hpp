#pragma once
// The one shell runner: /bin/sh -c through the C library's system().
#include <string>

namespace platform {

// Runs the command line, byte for byte, and waits for it; gives its exit status 0..255, 255 when
// the shell was ended by a signal. Flushes nothing. The command alone gets a UTF-8 character
// locale when the environment selects none (donner_caracteres_utf8) and SIGCHLD's default
// disposition when it is ignored; the program's environment and signals are unchanged after.
// Sys_error "ligne: reason" when no shell can start, and "ligne: Invalid argument" for a line
// holding a NUL byte, which the shell would cut short.
int executer_commande(const std::string& ligne);

}  // namespace platform
