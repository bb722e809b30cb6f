#pragma once
// The C library's system() as every command of this system calls it: the shell runner on top of
// it, and the model's developer commands, which stay free of the runner.
#include <string>

namespace platform {

// Runs the command line, byte for byte, through system() (/bin/sh -c) in the program's own
// environment and waits for it; gives its exit status 0..255, 255 when the shell was ended by a
// signal. Flushes nothing. SIGCHLD's default disposition is back for the command when it is
// ignored, so that its status comes back; the program's own is unchanged after. Sys_error
// "ligne: reason" when no shell can start, and "ligne: Invalid argument" for a line holding a
// NUL byte, which the shell would cut short.
int appeler_system(const std::string& ligne);

}  // namespace platform
