#include "tests/harness/zenity_scripte.hpp"

#include <stdlib.h>
#include <sys/stat.h>

#include <stdexcept>
#include <thread>

namespace harness {

zenity_scripte::zenity_scripte() {
  remplacer_outil("zenity");
  const char* ancien = std::getenv("PATH");
  // Copied into a string before setenv runs, since changing the environment may invalidate the
  // pointer getenv gave.
  ancien_path_ = ancien ? ancien : "/usr/bin:/bin";
  path_ = bin().string() + ":" + ancien_path_;
  const char* ancien_dossier = std::getenv("ZENITY_SCRIPTE_DIR");
  // Left empty when the variable was unset, so that the destructor can tell "unset" from "set to
  // nothing" and remove it again.
  if (ancien_dossier) ancien_dossier_ = ancien_dossier;
  ::setenv("PATH", path_.c_str(), 1);
  ::setenv("ZENITY_SCRIPTE_DIR", echanges_.chemin.c_str(), 1);
}

zenity_scripte::~zenity_scripte() {
  ::setenv("PATH", ancien_path_.c_str(), 1);
  if (ancien_dossier_)
    ::setenv("ZENITY_SCRIPTE_DIR", ancien_dossier_->c_str(), 1);
  else
    ::unsetenv("ZENITY_SCRIPTE_DIR");
}

void zenity_scripte::remplacer_outil(const std::string& nom) {
  // A wrapper rather than a link: the stand-in runs even if its execute bit was lost.
  const std::filesystem::path script = std::filesystem::path(QUADRAVEL_TESTS_DIR) / "harness" / "zenity";
  ecrire_fichier(bin() / nom,
                 "#!/bin/sh\nZENITY_SCRIPTE_OUTIL='" + nom + "' exec /bin/bash '" + script.string() + "' \"$@\"\n");
  ::chmod((bin() / nom).c_str(), 0755);
}

void zenity_scripte::repondre(int statut, const std::string& sortie) {
  const int numero = ++reponses_;
  // Written aside, then renamed in one step: the stand-in never sees half an answer.
  const std::filesystem::path brouillon = echanges_.chemin / ("brouillon." + std::to_string(numero));
  std::filesystem::create_directory(brouillon);
  ecrire_fichier(brouillon / "sortie", sortie);
  // Any negative status is written as the word "signal" instead of a number; repondre_signal
  // relies on this.
  ecrire_fichier(brouillon / "statut", statut < 0 ? "signal" : std::to_string(statut));
  std::filesystem::rename(brouillon, echanges_.chemin / ("reponse." + std::to_string(numero)));
}

void zenity_scripte::repondre_signal() { repondre(-1); }

std::filesystem::path zenity_scripte::appel(int numero) const {
  return echanges_.chemin / ("appel." + std::to_string(numero));
}

int zenity_scripte::nombre_appels() const {
  int numero = 0;
  while (std::filesystem::exists(appel(numero + 1) / "argv")) ++numero;
  return numero;
}

std::vector<std::string> zenity_scripte::attendre_appel(int numero, std::chrono::milliseconds delai) const {
  const auto limite = std::chrono::steady_clock::now() + delai;
  const std::filesystem::path argv = appel(numero) / "argv";
  // The presence of argv is the mark that a call is recorded.
  while (!std::filesystem::exists(argv)) {
    if (std::chrono::steady_clock::now() > limite)
      throw std::runtime_error("zenity stand-in: call " + std::to_string(numero) + " never came");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::vector<std::string> arguments;
  const std::string contenu = lire_fichier(argv);
  // Each argument must be ended by a NUL byte, the last one included: "a\0\0" gives "a" and an
  // empty argument, and an empty file gives none.
  for (std::size_t debut = 0; debut < contenu.size();) {
    const std::size_t fin = contenu.find('\0', debut);
    arguments.push_back(contenu.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return arguments;
}

std::vector<std::vector<std::string>> zenity_scripte::appels() const {
  std::vector<std::vector<std::string>> tous;
  for (int numero = 1; numero <= nombre_appels(); ++numero) tous.push_back(attendre_appel(numero));
  return tous;
}

std::string zenity_scripte::repertoire_appel(int numero) const {
  // Called only to wait for the call; the arguments are dropped.
  attendre_appel(numero);
  return lire_fichier(appel(numero) / "cwd");
}

std::string zenity_scripte::outil_appel(int numero) const {
  attendre_appel(numero);
  return lire_fichier(appel(numero) / "outil");
}

}  // namespace harness
