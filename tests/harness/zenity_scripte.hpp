#pragma once
// The scripted zenity stand-in seen from a test: puts tests/harness/zenity first on PATH for
// the length of its scope, queues its answers and reads back the arguments of each call.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/dossier_temporaire.hpp"

namespace harness {

class zenity_scripte {
public:
  // Sets ZENITY_SCRIPTE_DIR and puts a directory holding only `zenity` first on PATH.
  zenity_scripte();
  // Restores PATH and ZENITY_SCRIPTE_DIR as they were (scopes may nest).
  ~zenity_scripte();
  zenity_scripte(const zenity_scripte&) = delete;
  zenity_scripte& operator=(const zenity_scripte&) = delete;

  // Puts the stand-in on PATH under another tool's name too (its calls share the queue).
  void remplacer_outil(const std::string& nom);

  // Queues the next answer: the text the call prints on its standard output, and its exit status.
  void repondre(int statut, const std::string& sortie = "");
  // Queues an answer by which the call kills itself with SIGKILL.
  void repondre_signal();

  // The number of calls made so far.
  int nombre_appels() const;
  // The arguments (without the program name) of call `numero`, counted from 1, waiting until
  // it is made; throws std::runtime_error after the delay.
  std::vector<std::string> attendre_appel(int numero, std::chrono::milliseconds delai = std::chrono::seconds(30)) const;
  // The arguments of every call made so far, in order.
  std::vector<std::vector<std::string>> appels() const;
  // The working directory of call `numero`, and the name of the tool it was made as.
  std::string repertoire_appel(int numero) const;
  std::string outil_appel(int numero) const;

  // The directory holding the stand-in alone, and the PATH that puts it first.
  const std::filesystem::path& bin() const { return bin_.chemin; }
  const std::string& path() const { return path_; }

private:
  std::filesystem::path appel(int numero) const;

  dossier_temporaire echanges_;
  dossier_temporaire bin_;
  std::string path_;
  std::string ancien_path_;
  std::optional<std::string> ancien_dossier_;
  int reponses_ = 0;
};

}  // namespace harness
