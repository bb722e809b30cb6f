#pragma once
// The error model shared by every subsystem: each error is an exception that knows
// the name and arguments under which the fatal-error report prints it.
#include <exception>
#include <string>

namespace platform {

// Root of every error the system raises.
class Exception : public std::exception {
public:
  // nom: the printed name ("Resolution.Aucune_solution"); arguments: the printed
  // payload without its parentheses ("1", "\"nth\""), empty when there is none.
  explicit Exception(std::string nom, std::string arguments = {});
  const std::string& nom() const noexcept { return nom_; }
  const std::string& arguments() const noexcept { return arguments_; }
  // The name, followed by the arguments in parentheses when there are some.
  const std::string& rapport() const noexcept { return rapport_; }
  // The report as a C string.
  const char* what() const noexcept override { return rapport_.c_str(); }

private:
  std::string nom_;
  std::string arguments_;
  std::string rapport_;
};

// A text argument as the report prints it, always on one line: in double quotes; " and \ with a
// backslash before them; line feed, tab and carriage return as \n, \t and \r; every other byte
// below 32, and 127, as a backslash and three decimal digits (NUL as \000); other bytes, UTF-8
// included, as they are.
std::string argument_texte(const std::string& texte);

// Carries a text: a caller passed a value outside what the operation takes.
class Invalid_argument : public Exception {
public:
  explicit Invalid_argument(std::string texte);
  const std::string& texte() const noexcept { return texte_; }

private:
  std::string texte_;
};

// Carries a text: an operation could not give a result ("int_of_string", "nth").
class Failure : public Exception {
public:
  explicit Failure(std::string texte);
  const std::string& texte() const noexcept { return texte_; }

private:
  std::string texte_;
};

// Carries a text: a system call failed ("name: reason").
class Sys_error : public Exception {
public:
  explicit Sys_error(std::string texte);
  const std::string& texte() const noexcept { return texte_; }

private:
  std::string texte_;
};

// A read met the end of its input.
class End_of_file : public Exception {
public:
  End_of_file() : Exception("End_of_file") {}
};

// A value matched no case of a table; carries the source file, line and column.
class Match_failure : public Exception {
public:
  Match_failure(std::string fichier, int ligne, int colonne);
  const std::string& fichier() const noexcept { return fichier_; }
  int ligne() const noexcept { return ligne_; }
  int colonne() const noexcept { return colonne_; }

private:
  std::string fichier_;
  int ligne_;
  int colonne_;
};

// Sys_error for a failed system call on `objet`: "objet: strerror(errno)".
[[noreturn]] void lever_sys_error(const std::string& objet, int numero_erreur);

// Sys_error "nom: Invalid argument" when the name (of a file, or a command line) holds a NUL
// byte, where the system would take it cut short.
void refuser_octet_nul(const std::string& nom);

}  // namespace platform
