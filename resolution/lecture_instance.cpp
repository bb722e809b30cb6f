// The reader of the instance text format, with its tokeniser.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "resolution/fichier_instance.hpp"

namespace Resolution {

namespace {

// A file open for reading line by line, closed whatever ends the reading.
class lecteur_de_lignes {
public:
  explicit lecteur_de_lignes(const std::string& nom) : nom_(nom), fichier_(std::fopen(nom.c_str(), "re")) {
    if (fichier_ == nullptr) platform::lever_sys_error(nom, errno);
  }
  ~lecteur_de_lignes() {
    std::free(tampon_);
    std::fclose(fichier_);
  }
  lecteur_de_lignes(const lecteur_de_lignes&) = delete;
  lecteur_de_lignes& operator=(const lecteur_de_lignes&) = delete;

  // The next line without its line feed (a last line may lack one); nothing at the end of the file.
  std::optional<std::string_view> suivante() {
    ssize_t longueur = ::getline(&tampon_, &capacite_, fichier_);
    if (longueur < 0) {
      if (std::ferror(fichier_) || !std::feof(fichier_)) platform::lever_sys_error(nom_, errno);
      return std::nullopt;
    }
    std::string_view ligne(tampon_, static_cast<std::size_t>(longueur));
    if (!ligne.empty() && ligne.back() == '\n') ligne.remove_suffix(1);
    return ligne;
  }

private:
  std::string nom_;
  std::FILE* fichier_;
  char* tampon_ = nullptr;
  std::size_t capacite_ = 0;
};

// Every token of the line as an integer; Failure "int_of_string" at the first that is none.
std::vector<int> nombres_de_ligne(std::string_view ligne) {
  std::vector<int> nombres;
  for (const std::string& jeton : decoupe(ligne)) {
    std::optional<int> nombre = entier_of_string(jeton);
    if (!nombre) throw platform::Failure("int_of_string");
    nombres.push_back(*nombre);
  }
  return nombres;
}

// Whether the file's line count is the header's m·n + 1; an m·n outside int never is.
bool compte_attendu(long long lignes, const instance& lue) {
  long long produit = static_cast<long long>(lue.m) * static_cast<long long>(lue.n);
  return produit >= INT_MIN && produit <= INT_MAX && lignes == produit + 1;
}

}  // namespace

instance lecture_instance(const std::string& nom) {
  instance lue{0, 0, 0, {}};
  long long lignes = 0;
  lecteur_de_lignes fichier(nom);
  while (std::optional<std::string_view> ligne = fichier.suivante()) {
    std::vector<int> nombres = nombres_de_ligne(*ligne);
    std::size_t attendus = lignes == 0 ? 3 : 4;
    if (nombres.size() != attendus) throw Error_Parse_instance();
    if (lignes == 0) lue = instance{nombres[2], nombres[1], nombres[0], {}};
    else lue.pieces.push_back(piece_of_listcouleur(nombres));
    ++lignes;
  }
  if (!compte_attendu(lignes, lue)) throw Error_Parse_instance();
  return lue;
}

std::vector<std::string> decoupe(std::string_view texte, const std::vector<char>& separateurs) {
  std::vector<std::string> jetons;
  const auto taille = static_cast<std::ptrdiff_t>(texte.size());
  std::ptrdiff_t debut = 0;
  while (debut < taille) {
    // The last character is never a separator: it stays with the last token.
    std::ptrdiff_t p = debut;
    while (p < taille - 1 && !in_list(texte[static_cast<std::size_t>(p)], separateurs)) ++p;
    if (p == taille - 1) {
      jetons.push_back(monsub(texte, debut, taille - debut));
      break;
    }
    jetons.push_back(monsub(texte, debut, p - debut));
    debut = p + 1;
  }
  return jetons;
}

std::string monsub(std::string_view texte, std::ptrdiff_t debut, std::ptrdiff_t longueur) {
  if (longueur < 0) return {};
  const auto taille = static_cast<std::ptrdiff_t>(texte.size());
  if (debut < 0 || debut > taille || longueur > taille - debut) throw platform::Invalid_argument("String.sub");
  return std::string(texte.substr(static_cast<std::size_t>(debut), static_cast<std::size_t>(longueur)));
}

piece piece_of_listcouleur(const std::vector<int>& couleurs) {
  if (couleurs.size() < 4) throw platform::Failure("nth");
  return piece{couleurs[3], couleurs[2], couleurs[1], couleurs[0]};
}

plateau lecture_plateau(const std::string& nom) { return plateau_of_instance(lecture_instance(nom)); }

}  // namespace Resolution
