// Loads arbitrary bytes through the instance reader users hit, and through its tokeniser and
// integer syntax. The streaming reader must give what a plain reader built here from the public
// pieces gives (whole lines cut by decoupe, tokens converted by entier_of_string): the same
// instance, or the same error (Failure with the same text). An instance read must be well formed
// and survive a write and a second read; anything else aborts.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// The reader as the text format describes it, line by line: each line split by decoupe, every
// token converted before the count of the line is looked at, the line count checked at the end.
instance lecture_de_reference(std::string_view texte) {
  instance lue{0, 0, 0, {}};
  long long lignes = 0;
  while (!texte.empty()) {
    std::size_t fin = std::min(texte.find('\n'), texte.size());
    std::vector<int> nombres;
    for (const std::string& jeton : decoupe(texte.substr(0, fin))) {
      std::optional<int> nombre = entier_of_string(jeton);
      if (!nombre) throw platform::Failure("int_of_string");
      nombres.push_back(*nombre);
    }
    texte.remove_prefix(std::min(fin + 1, texte.size()));
    if (nombres.size() != (lignes == 0 ? 3u : 4u)) throw Error_Parse_instance();
    if (lignes == 0) lue = instance{nombres[2], nombres[1], nombres[0], {}};
    else lue.pieces.push_back(piece_of_listcouleur(nombres));
    ++lignes;
  }
  long long produit = static_cast<long long>(lue.m) * lue.n;
  if (produit > INT_MAX || lignes != produit + 1) throw Error_Parse_instance();
  return lue;
}

// What a reading gives: an instance, or the report of one of the reader's two format errors.
using issue_de_lecture = std::variant<instance, std::string>;

template <class Lecture>
issue_de_lecture issue_de(Lecture&& lecture) {
  try {
    return lecture();
  } catch (const platform::Failure& erreur) {
    return std::string(erreur.what());
  } catch (const Error_Parse_instance& erreur) {
    return std::string(erreur.what());
  }
}

void verifier_lecture(std::string_view texte) {
  const std::string entree = dossier_de_travail() / "entree";
  const std::string sortie = dossier_de_travail() / "sortie";
  remplacer_contenu(entree, texte);
  issue_de_lecture issue = issue_de([&] { return lecture_instance(entree); });
  exiger(issue == issue_de([&] { return lecture_de_reference(texte); }));
  const instance* lue = std::get_if<instance>(&issue);
  if (lue == nullptr) return;
  exiger(static_cast<long long>(lue->pieces.size()) == static_cast<long long>(lue->m) * lue->n);
  ecriture_instance(*lue, sortie, [](const std::string&) {});
  exiger(lecture_instance(sortie) == *lue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
  verifier_decoupe(texte);
  for (const std::string& jeton : decoupe(texte.substr(0, texte.find('\n')))) verifier_entier(jeton);
  verifier_lecture(texte);
  return 0;
}
