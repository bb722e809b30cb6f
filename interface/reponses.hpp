#pragma once
// Reading the dialogs' answer files: the first line only, as text, integer or colour.
#include <string>

#include "interface/couleurs.hpp"

namespace Interface {

// The first line of the file, without its line feed. Sys_error "file: reason" when it
// cannot be opened or read ("file: Invalid argument" for a name holding a NUL byte);
// End_of_file when it is empty.
std::string parse_fichier(const std::string& fichier);

// The first line of the file as a decimal integer, as a slider writes it: an optional '-' and
// decimal digits, within int, nothing else; Failure "int_of_string" otherwise, and
// parse_fichier's errors.
int parse_int(const std::string& fichier);

// The colour whose red, green and blue are the hexadecimal pairs at positions 1-2, 5-6 and
// 9-10 of the file's first line, decoded blue first; Invalid_argument "String.sub" for a line
// under 11 characters, int_of_hex2's errors, and parse_fichier's.
color parse_color(const std::string& fichier);

// 16·digit(s[0]) + digit(s[1]), s[1] decoded first; Invalid_argument "index out of bounds"
// for a text under two characters, int_of_charhex's errors.
int int_of_hex2(const std::string& s);

// 0..15 for '0'-'9', 'A'-'F', 'a'-'f'; Match_failure ("interface", 154, 23) otherwise.
int int_of_charhex(char caractere);

// The one-character text holding the character.
std::string string_of_char(char caractere);

}  // namespace Interface
