// The reader of the instance text format, with its tokeniser. The reader streams the file byte by
// byte and never holds a line: it keeps of each line only its number of tokens and the first four
// numbers, so that its memory does not grow with the line, and it fails at the first byte after
// which the token being read can no longer convert.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <memory>
#include <new>

#include "resolution/fichier_instance.hpp"

namespace Resolution {

namespace {

// A file read byte by byte through a buffer of its own, closed whatever ends the reading.
class octets_du_fichier {
public:
  explicit octets_du_fichier(const std::string& nom) : nom_(nom) {
    platform::refuser_octet_nul(nom);
    descripteur_ = ::open(nom.c_str(), O_RDONLY | O_CLOEXEC);
    if (descripteur_ < 0) platform::lever_sys_error(nom, errno);
  }
  ~octets_du_fichier() { ::close(descripteur_); }
  octets_du_fichier(const octets_du_fichier&) = delete;
  octets_du_fichier& operator=(const octets_du_fichier&) = delete;

  // The next byte, or -1 at the end of the file; Sys_error "nom: reason" when a read fails.
  int suivant() {
    if (position_ == fin_ && !remplir()) return -1;
    return static_cast<unsigned char>(tampon_[position_++]);
  }

  // The size of a regular file, 0 for anything else.
  std::size_t taille() const {
    struct stat etat {};
    return ::fstat(descripteur_, &etat) == 0 && S_ISREG(etat.st_mode) ? static_cast<std::size_t>(etat.st_size) : 0;
  }

private:
  static constexpr std::size_t capacite = 64 * 1024;

  bool remplir() {
    ssize_t lus = 0;
    do lus = ::read(descripteur_, tampon_.get(), capacite);
    while (lus < 0 && errno == EINTR);
    if (lus < 0) platform::lever_sys_error(nom_, errno);
    position_ = 0;
    fin_ = static_cast<std::size_t>(lus);
    return lus > 0;
  }

  std::string nom_;
  int descripteur_ = -1;
  std::unique_ptr<char[]> tampon_ = std::make_unique<char[]>(capacite);
  std::size_t position_ = 0;
  std::size_t fin_ = 0;
};

// The instance being read, fed one byte at a time. A blank is a separator unless it is the last
// character of its line, where it stays with the last token: it is decided by the next byte.
class lecture_en_cours {
public:
  explicit lecture_en_cours(std::size_t taille_fichier) : taille_fichier_(taille_fichier) {}

  // Takes the file's next byte; Failure "int_of_string" as soon as the token being read cannot
  // convert, Error_Parse_instance at the end of a line with the wrong number of tokens.
  void prendre(char octet) {
    if (blanc_en_attente_) {
      blanc_en_attente_ = false;
      if (octet == '\n') refuser();  // the blank ends the line, so it belongs to the last token
      clore_jeton();
    }
    if (octet == '\n') return finir_ligne();
    ligne_entamee_ = true;
    if (octet == ' ') {
      // Whatever follows, the token ends here or with this blank: if what it holds does not
      // convert, neither does it.
      if (!jeton_.valeur()) refuser();
      blanc_en_attente_ = true;
    } else if (!jeton_.ajouter(octet)) {
      refuser();
    }
  }

  // Ends the file (a last line may lack its line feed) and gives the instance; Error_Parse_instance
  // when the file's line count is not m·n + 1.
  instance finir() {
    if (blanc_en_attente_) refuser();
    if (ligne_entamee_) finir_ligne();
    if (lignes_ != pieces_attendues_ + 1) throw Error_Parse_instance();
    return std::move(lue_);
  }

private:
  [[noreturn]] static void refuser() { throw platform::Failure("int_of_string"); }

  void clore_jeton() {
    std::optional<int> nombre = jeton_.valeur();
    if (!nombre) refuser();
    if (premiers_.size() < 4) premiers_.push_back(*nombre);
    ++jetons_;
    jeton_ = entier_progressif();
  }

  void finir_ligne() {
    if (ligne_entamee_) clore_jeton();
    if (jetons_ != (lignes_ == 0 ? 3 : 4)) throw Error_Parse_instance();
    if (lignes_ == 0) lire_entete();
    // Lines beyond m·n already make the reading fail at the end: their pieces are not kept.
    else if (static_cast<long long>(lue_.pieces.size()) < pieces_attendues_)
      lue_.pieces.push_back(piece_of_listcouleur(premiers_));
    ++lignes_;
    jetons_ = 0;
    premiers_.clear();
    ligne_entamee_ = false;
  }

  // m, n and c, the number of pieces m·n that they announce, and room for these pieces at once.
  void lire_entete() {
    lue_ = instance{premiers_[2], premiers_[1], premiers_[0], {}};
    const long long produit = static_cast<long long>(lue_.m) * static_cast<long long>(lue_.n);
    pieces_attendues_ = produit >= 0 && produit <= INT_MAX ? produit : -1;
    reserver_pieces();
  }

  // One allocation of the right size instead of growth by doubling, whose copies double the peak.
  // Every piece line but the last takes at least 8 bytes and the header at least 6, so a regular
  // file holds fewer than taille/8 pieces. A reservation that the memory cannot take is left out.
  void reserver_pieces() noexcept {
    try {
      lue_.pieces.reserve(static_cast<std::size_t>(std::min<long long>(
          std::max<long long>(pieces_attendues_, 0), static_cast<long long>(taille_fichier_ / 8))));
    } catch (const std::bad_alloc&) {
    }
  }

  const std::size_t taille_fichier_;
  instance lue_{0, 0, 0, {}};
  long long lignes_ = 0;
  // m·n once the header is read (0 before, as an empty file has m = n = 0); -1 for an m·n outside
  // 0..INT_MAX, which no line count matches.
  long long pieces_attendues_ = 0;
  // The line being read: its tokens so far, the first four numbers, the token being read.
  unsigned long long jetons_ = 0;
  std::vector<int> premiers_;
  entier_progressif jeton_;
  bool ligne_entamee_ = false;
  bool blanc_en_attente_ = false;
};

}  // namespace

instance lecture_instance(const std::string& nom) {
  octets_du_fichier fichier(nom);
  lecture_en_cours lecture(fichier.taille());
  for (int octet = fichier.suivant(); octet >= 0; octet = fichier.suivant()) lecture.prendre(static_cast<char>(octet));
  return lecture.finir();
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
