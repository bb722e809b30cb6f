// Loads arbitrary bytes through the instance reader users hit, and through its tokeniser and
// integer syntax. The reader may only return a well-formed instance, which must survive a write
// and a second read, or raise one of its own errors; anything else aborts.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "resolution/fichier_instance.hpp"

using namespace Resolution;

namespace {

void exiger(bool condition) {
  if (!condition) std::abort();
}

// A private directory on a memory file system when there is one, removed at exit.
const std::filesystem::path& dossier_de_travail() {
  static const std::filesystem::path dossier = [] {
    std::string modele = (::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm")
                                                           : std::filesystem::temp_directory_path()) /
                         "quadravel-fuzz-XXXXXX";
    exiger(::mkdtemp(modele.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(dossier_de_travail()); });
    return std::filesystem::path(modele);
  }();
  return dossier;
}

void remplacer_contenu(const std::string& chemin, std::string_view texte) {
  int descripteur = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  exiger(descripteur >= 0);
  exiger(::write(descripteur, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size()));
  ::close(descripteur);
}

// Cutting at every separator but the last character loses nothing: the tokens joined by blanks
// give the text back, and only the last token may hold a blank, as its last character.
void verifier_decoupe(std::string_view texte) {
  std::vector<std::string> jetons = decoupe(texte);
  std::string recolle;
  for (std::size_t k = 0; k < jetons.size(); ++k) {
    std::size_t blanc = jetons[k].find(' ');
    exiger(blanc == std::string::npos || (k + 1 == jetons.size() && blanc + 1 == jetons[k].size()));
    recolle += (k > 0 ? " " : "") + jetons[k];
  }
  exiger(recolle == texte);
}

// Plain decimal tokens read as the standard conversion reads them, and every value read is
// read again from its own decimal text.
void verifier_entier(std::string_view jeton) {
  std::optional<int> valeur = entier_of_string(jeton);
  std::string_view chiffres = jeton.substr(!jeton.empty() && jeton[0] == '-' ? 1 : 0);
  bool decimal_simple = !chiffres.empty() && chiffres.find_first_not_of("0123456789") == std::string_view::npos;
  if (decimal_simple) {
    int attendue = 0;
    auto [fin, erreur] = std::from_chars(jeton.data(), jeton.data() + jeton.size(), attendue);
    bool lue = erreur == std::errc() && fin == jeton.data() + jeton.size();
    exiger(valeur.has_value() == lue);
    exiger(!lue || *valeur == attendue);
  }
  if (valeur) exiger(entier_of_string(std::to_string(*valeur)) == valeur);
}

void verifier_lecture(std::string_view texte) {
  const std::string entree = dossier_de_travail() / "entree";
  const std::string sortie = dossier_de_travail() / "sortie";
  remplacer_contenu(entree, texte);
  instance lue{};
  try {
    lue = lecture_instance(entree);
  } catch (const platform::Failure& erreur) {
    exiger(erreur.texte() == "int_of_string");
    return;
  } catch (const Error_Parse_instance&) {
    return;
  } catch (const platform::Sys_error&) {
    return;
  }
  exiger(static_cast<long long>(lue.pieces.size()) == static_cast<long long>(lue.m) * lue.n);
  ecriture_instance(lue, sortie, [](const std::string&) {});
  exiger(lecture_instance(sortie) == lue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  verifier_decoupe(texte);
  for (const std::string& jeton : decoupe(texte.substr(0, texte.find('\n')))) verifier_entier(jeton);
  verifier_lecture(texte);
  return 0;
}
