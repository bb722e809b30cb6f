#pragma once
// The instance text format: its writer with the overwrite confirmation, its reader and tokeniser,
// and the console prints built on them. Boards are written as the instance they make.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/erreurs.hpp"
#include "resolution/entier_of_string.hpp"
#include "resolution/modele.hpp"
#include "resolution/sortie_fichier.hpp"

namespace Resolution {

// The console confirmation was answered with a refusal.
struct Ecriture_refusee : platform::Exception {
  Ecriture_refusee() : Exception("Resolution.Ecriture_refusee") {}
};
// A line with the wrong number of fields, or a file with the wrong number of lines.
struct Error_Parse_instance : platform::Exception {
  Error_Parse_instance() : Exception("Resolution.Error_Parse_instance") {}
};

// The overwrite-confirmation hook: takes the file name; returning allows the overwrite, raising refuses it.
using confirmation_ecrasement = std::function<void(const std::string& nom)>;

// Asks on the console whether the file may be overwritten: Ecriture_refusee for the answer "n"
// exactly, End_of_file when standard input has ended; any other answer allows it.
void demande_confirmation(const std::string& nom);

// Writes the instance under nom ("stdout": standard output, flushed token by token), after asking
// the hook when something exists under another name; the hook's exception leaves unchanged, with
// nothing opened. Sys_error "nom: reason" when the file cannot be opened or written; an existing
// file is then left as it was (see fichier_en_ecriture). A name holding a NUL byte gives Sys_error
// "nom: Invalid argument" before anything is asked or written.
void ecriture_instance(const instance& inst, const std::string& nom,
                       const confirmation_ecrasement& hook = demande_confirmation);

// Reads an instance file. Failure "int_of_string" for a token that is no integer (before its line's
// count is looked at); Error_Parse_instance for a header without 3 numbers or a piece line without
// 4, and, once the file is read, for a line count other than m·n + 1 (or an m·n outside int);
// Sys_error "nom: reason" when the file cannot be opened or read ("nom: Invalid argument" for a
// name holding a NUL byte). Failure comes at the first byte after which the token being read
// can no longer convert, and the reader's memory does not grow with the length of a line.
instance lecture_instance(const std::string& nom);

// The tokens of texte, cut at each separator except its last character: two separators in a row
// give an empty token, a leading one an empty first token; the empty text gives none.
std::vector<std::string> decoupe(std::string_view texte, const std::vector<char>& separateurs = {' '});

// The part of texte of that length from debut; the empty text for a negative length;
// Invalid_argument "String.sub" when the part reaches outside the text.
std::string monsub(std::string_view texte, std::ptrdiff_t debut, std::ptrdiff_t longueur);

// The piece whose droite, haut, gauche and bas are the first four numbers; Failure "nth" for fewer.
piece piece_of_listcouleur(const std::vector<int>& couleurs);

// ecriture_instance of the instance to "stdout".
void print_instance(const instance& inst);
// ecriture_instance of instance_of_plateau of the board to "stdout".
void print_plateau(const plateau& p);
// ecriture_instance of instance_of_plateau of the board under nom.
void ecriture_plateau(const plateau& p, const std::string& nom,
                      const confirmation_ecrasement& hook = demande_confirmation);
// plateau_of_instance of lecture_instance of nom; fails as both do.
plateau lecture_plateau(const std::string& nom);
// Writes the piece line (right, top, left, bottom) into standard output's buffer, without flushing.
void print_piece(const piece& p);
// Writes a random instance of the default shape (1 column, 2 rows, 4 colours) to "stdout".
void test_ecriture();

}  // namespace Resolution
