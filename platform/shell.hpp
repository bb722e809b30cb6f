#pragma once
// The one shell runner: /bin/sh -c through the C library's system().
#include <string>

namespace platform {

// appeler_system of the command line, where the command alone gets a UTF-8 character locale when
// the environment selects none (donner_caracteres_utf8); the program's environment is unchanged
// after. The same status and errors as appeler_system.
int executer_commande(const std::string& ligne);

}  // namespace platform
