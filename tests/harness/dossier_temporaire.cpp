/*
 * Makes throwaway directories, moves the process into them and back, and reads or writes whole
 * files byte for byte. The derived destructor restores the old working directory before the base
 * one deletes the directory.
 */
#include "tests/harness/dossier_temporaire.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace harness {

dossier_temporaire::dossier_temporaire() {
  std::string modele = (std::filesystem::temp_directory_path() / "quadravel-test-XXXXXX").string();
  if (::mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  chemin = modele;
}

dossier_temporaire::~dossier_temporaire() {
  std::error_code ignoree;
  // Owner rights come back first: a test may have taken them away, and remove_all could then not
  // empty the directory. Errors land in ignoree, so the destructor does not throw.
  std::filesystem::permissions(chemin, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignoree);
  std::filesystem::remove_all(chemin, ignoree);
}

dans_dossier_temporaire::dans_dossier_temporaire() : precedent(std::filesystem::current_path()) {
  std::filesystem::current_path(chemin);
}

dans_dossier_temporaire::~dans_dossier_temporaire() {
  std::error_code ignoree;
  std::filesystem::current_path(precedent, ignoree);
}

std::string lire_fichier(const std::filesystem::path& fichier) {
  std::ifstream flux(fichier, std::ios::binary);
  if (!flux) throw std::runtime_error("cannot read " + fichier.string());
  std::ostringstream contenu;
  // An empty file sets failbit on contenu here; str() still gives "".
  contenu << flux.rdbuf();
  return contenu.str();
}

void ecrire_fichier(const std::filesystem::path& fichier, const std::string& texte) {
  std::ofstream flux(fichier, std::ios::binary | std::ios::trunc);
  // The flush makes a late write error show here, where it can still be thrown.
  if (!flux || !(flux << texte) || !flux.flush()) throw std::runtime_error("cannot write " + fichier.string());
}

std::vector<std::string> noms_dans(const std::filesystem::path& dossier) {
  std::vector<std::string> noms;
  for (const std::filesystem::directory_entry& entree : std::filesystem::directory_iterator(dossier))
    noms.push_back(entree.path().filename());
  return noms;
}

}  // namespace harness
