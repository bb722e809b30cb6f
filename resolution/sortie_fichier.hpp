#pragma once
// Where the instance writer's text goes: standard output, or a file that a failed write never
// leaves half-written.
#include <string>
#include <string_view>

#include "resolution/garde_signaux.hpp"

namespace Resolution {

// An output channel: an open file descriptor with the name its errors carry, or standard output.
struct canal_sortie {
  int descripteur;
  std::string_view nom;
};

// The channel of standard output, whose text goes through the console's buffer.
inline constexpr canal_sortie sortie_standard{-1, "stdout"};

// Writes the whole text on the channel, then flushes it; Sys_error "nom: reason" when a write fails
// (the console's own Sys_error on standard output).
void ecrire_sortie(const canal_sortie& canal, std::string_view texte);

// A file being written under a name. A regular file, or a name under which nothing exists, is
// written as a temporary file in the same directory and renamed over the name only by terminer,
// so a failure leaves an existing file as it was; symbolic links are followed, so their target is
// replaced, and the owner, group and permission bits of an existing file are kept (a new one gets
// 0666 less the umask). An existing file that this process may not write fails as its opening
// would. Anything else (a device, a FIFO), and a file that a new one could not stand for (another
// user's, one with several links, one in a directory closed to new files), is opened and written
// directly, each text at once. While a temporary file exists, SIGINT, SIGTERM or SIGHUP ending the
// process removes it first (see garde_signaux; one temporary file of the process at a time).
class fichier_en_ecriture {
public:
  // Opens the output; Sys_error "nom: reason" when it cannot be opened, "nom: Invalid argument"
  // for a name holding a NUL byte.
  explicit fichier_en_ecriture(const std::string& nom);
  // An output left without terminer is abandoned: its temporary file is removed.
  ~fichier_en_ecriture();
  fichier_en_ecriture(const fichier_en_ecriture&) = delete;
  fichier_en_ecriture& operator=(const fichier_en_ecriture&) = delete;

  // Adds a text to the file; Sys_error "nom: reason" when a direct write fails.
  void ecrire(std::string_view texte);
  // Makes the content final (writes, syncs and renames a temporary file, closes the file);
  // Sys_error "nom: reason" when any of it fails.
  void terminer();

private:
  void ouvrir_temporaire(const std::string& cible);
  void ouvrir_directement();
  // Closes the file and removes a temporary one.
  void abandonner() noexcept;
  // Abandons the output, then raises Sys_error "nom: reason".
  [[noreturn]] void echouer(int numero_erreur);

  std::string nom_;         // the name as the caller gave it
  std::string cible_;       // the path the temporary file replaces, links followed
  std::string temporaire_;  // empty when the file is written directly
  std::string tampon_;      // the text of a temporary file, written at once by terminer
  int descripteur_ = -1;
  garde_signaux garde_;     // guards temporaire_ against the end signals while it exists
};

}  // namespace Resolution
