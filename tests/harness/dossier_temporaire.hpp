#pragma once
// Temporary directories and whole-file reads and writes for tests.
#include <filesystem>
#include <string>
#include <vector>

namespace harness {

// A fresh directory under the system's temporary directory, removed with its content at the
// end of its scope.
struct dossier_temporaire {
  dossier_temporaire();
  ~dossier_temporaire();
  dossier_temporaire(const dossier_temporaire&) = delete;
  dossier_temporaire& operator=(const dossier_temporaire&) = delete;

  std::filesystem::path chemin;
};

// A temporary directory that is the working directory for the length of its scope.
struct dans_dossier_temporaire : dossier_temporaire {
  dans_dossier_temporaire();
  ~dans_dossier_temporaire();

  std::filesystem::path precedent;
};

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string lire_fichier(const std::filesystem::path& fichier);

// Replaces the file's content by the text; throws std::runtime_error when it cannot.
void ecrire_fichier(const std::filesystem::path& fichier, const std::string& texte);

// The names in a directory, in no particular order: what a writer left there.
std::vector<std::string> noms_dans(const std::filesystem::path& dossier);

}  // namespace harness
