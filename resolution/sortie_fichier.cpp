#include "resolution/sortie_fichier.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "platform/console.hpp"
#include "platform/erreurs.hpp"

namespace Resolution {

namespace {

constexpr int liens_suivis_au_plus = 40;
constexpr int essais_de_nom_temporaire = 100;

// The directory part of a path, with its final '/' ("" for a bare name).
std::string dossier_de(const std::string& chemin) {
  std::size_t barre = chemin.rfind('/');
  return barre == std::string::npos ? std::string() : chemin.substr(0, barre + 1);
}

// The path a symbolic link points to, relative to the link's directory; nothing when unreadable.
std::optional<std::string> lien_suivi(const std::string& lien) {
  char destination[PATH_MAX];
  ssize_t longueur = ::readlink(lien.c_str(), destination, sizeof destination);
  if (longueur <= 0 || static_cast<std::size_t>(longueur) >= sizeof destination) return std::nullopt;
  std::string chemin(destination, static_cast<std::size_t>(longueur));
  return chemin[0] == '/' ? chemin : dossier_de(lien) + chemin;
}

// The path that a renamed temporary file may replace: the name with its symbolic links followed,
// when that ends at a regular file or at nothing. Nothing when the name must be opened directly:
// anything else there, or an error that the opening itself will report.
std::optional<std::string> cible_remplacable(const std::string& nom) {
  if (nom.empty() || nom.back() == '/') return std::nullopt;
  std::optional<std::string> chemin = nom;
  for (int lien = 0; chemin && lien < liens_suivis_au_plus; ++lien) {
    struct stat etat {};
    if (::lstat(chemin->c_str(), &etat) != 0) return errno == ENOENT ? chemin : std::nullopt;
    if (S_ISREG(etat.st_mode)) return chemin;
    if (!S_ISLNK(etat.st_mode)) return std::nullopt;
    chemin = lien_suivi(*chemin);
  }
  return std::nullopt;
}

// Whether a new file renamed over the existing one leaves what a write in place would: no other
// name shares the old content, and the new file can take its owner (ours, or any for root).
bool remplacable(const struct stat& ancien) {
  return ancien.st_nlink <= 1 && (ancien.st_uid == ::geteuid() || ::geteuid() == 0);
}

// A name for a temporary file in the directory of cible, new for every call of the process.
std::string nom_temporaire(const std::string& cible) {
  static unsigned long compteur = 0;
  return dossier_de(cible) + ".quadravel-" + std::to_string(::getpid()) + "-" + std::to_string(compteur++) + ".tmp";
}

}  // namespace

void ecrire_sortie(const canal_sortie& canal, std::string_view texte) {
  if (canal.descripteur < 0) {
    platform::console::ecrire(texte);
    platform::console::vider();
    return;
  }
  while (!texte.empty()) {
    ssize_t ecrits = ::write(canal.descripteur, texte.data(), texte.size());
    if (ecrits < 0 && errno == EINTR) continue;
    if (ecrits < 0) platform::lever_sys_error(std::string(canal.nom), errno);
    texte.remove_prefix(static_cast<std::size_t>(ecrits));
  }
}

fichier_en_ecriture::fichier_en_ecriture(const std::string& nom) : nom_(nom) {
  platform::refuser_octet_nul(nom);
  if (std::optional<std::string> cible = cible_remplacable(nom)) ouvrir_temporaire(*cible);
  else ouvrir_directement();
}

fichier_en_ecriture::~fichier_en_ecriture() { abandonner(); }

void fichier_en_ecriture::ouvrir_temporaire(const std::string& cible) {
  cible_ = cible;
  struct stat ancien {};
  bool existe = ::stat(cible.c_str(), &ancien) == 0;
  // A file that may not be written in place may not be replaced either.
  if (existe && ::faccessat(AT_FDCWD, cible.c_str(), W_OK, AT_EACCESS) != 0) echouer(errno);
  if (existe && !remplacable(ancien)) return ouvrir_directement();
  for (int essai = 0; essai < essais_de_nom_temporaire && descripteur_ < 0; ++essai) {
    std::string temporaire = nom_temporaire(cible);
    // The permissions 0666 pass through the umask, as for any new file.
    descripteur_ = garde_.creer(temporaire, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descripteur_ >= 0) temporaire_ = temporaire;
    else if (existe && (errno == EACCES || errno == EPERM)) return ouvrir_directement();  // a writable file in a closed directory
    else if (errno != EEXIST) echouer(errno);
  }
  if (descripteur_ < 0) echouer(EEXIST);
  // The owner first: a change of owner clears the set-id bits that the mode then restores.
  bool attributs_repris = !existe || (::fchown(descripteur_, ancien.st_uid, ancien.st_gid) == 0 &&
                                      ::fchmod(descripteur_, ancien.st_mode & 07777) == 0);
  if (attributs_repris) return;
  abandonner();
  ouvrir_directement();
}

void fichier_en_ecriture::ouvrir_directement() {
  descripteur_ = ::open(nom_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descripteur_ < 0) echouer(errno);
}

void fichier_en_ecriture::ecrire(std::string_view texte) {
  if (temporaire_.empty()) ecrire_sortie(canal_sortie{descripteur_, nom_}, texte);
  else tampon_ += texte;
}

void fichier_en_ecriture::terminer() {
  if (!temporaire_.empty()) {
    ecrire_sortie(canal_sortie{descripteur_, nom_}, tampon_);
    if (::fsync(descripteur_) != 0) echouer(errno);
  }
  int fermeture = ::close(descripteur_);
  descripteur_ = -1;
  if (fermeture != 0) echouer(errno);
  if (!temporaire_.empty() && ::rename(temporaire_.c_str(), cible_.c_str()) != 0) echouer(errno);
  temporaire_.clear();
  garde_.lever();
}

void fichier_en_ecriture::abandonner() noexcept {
  if (descripteur_ >= 0) ::close(descripteur_);
  descripteur_ = -1;
  if (!temporaire_.empty()) ::unlink(temporaire_.c_str());
  temporaire_.clear();
  garde_.lever();
}

void fichier_en_ecriture::echouer(int numero_erreur) {
  abandonner();
  platform::lever_sys_error(nom_, numero_erreur);
}

}  // namespace Resolution
