#pragma once
// Standard output through one full buffer (64 KiB, also on a terminal), and standard input by lines.
// Text reaches the terminal only when a caller flushes, when the buffer fills, when a line
// is read, or at exit; running a command flushes nothing.
#include <string>
#include <string_view>

namespace platform::console {

// Gives standard output its full buffer; run once at start-up, before any output.
void configurer_sortie();

// Appends text to standard output's buffer, without flushing and without allocating.
void ecrire(std::string_view texte);

// Appends an integer in decimal (a minus sign when negative), without allocating.
void ecrire_entier(long long valeur);

// Writes out standard output's buffer; Sys_error when the write fails.
void vider();

// Flushes standard output, then reads one line of standard input without its line feed.
// End_of_file when the input is at its end before any character.
std::string lire_ligne();

}  // namespace platform::console
