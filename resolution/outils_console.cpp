#include "resolution/outils_console.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/console.hpp"
#include "platform/erreurs.hpp"
#include "resolution/entier_of_string.hpp"

namespace Resolution {

namespace {

// The source tree this file was compiled from; the developer commands work from any directory.
constexpr std::string_view ce_fichier = __FILE__;
static_assert(ce_fichier.find('\'') == std::string_view::npos,
              "the source path goes into shell commands between single quotes");

std::string racine_des_sources() {
  std::filesystem::path racine = std::filesystem::path(ce_fichier).parent_path().parent_path();
  return racine.empty() ? "." : racine.string();
}

// Each header that resolution.hpp includes, then its namespace block: the declarations with
// their contract comments.
constexpr std::string_view liste_des_declarations =
    R"sh(for entete in $(sed -n 's|^#include "\(resolution/[a-z_]*\.hpp\)"$|\1|p' resolution/resolution.hpp); do )sh"
    R"sh(printf '\n// %s\n' "$entete"; )sh"
    R"sh(sed -n '/^namespace Resolution {$/,/^}  \/\/ namespace Resolution$/p' "$entete"; done)sh";

}  // namespace

int read_int() { return entier_of_string(platform::console::lire_ligne()).value_or(0); }

void ps(const std::string& texte) {
  platform::console::ecrire(texte);
  platform::console::ecrire("\n");
}

void ex() {
  ps("cmake -S '" + racine_des_sources() +
     "' -B build-console && cmake --build build-console --target console_resolution && "
     "build-console/tools/console_resolution");
}

// The model stays free of the platform's shell runner, so it calls the C library itself and reads
// its status the same way: a line holding a NUL byte would run cut short, and glibc reports a
// shell that it could not start as status 127 with errno set (a command's own 127 leaves errno 0).
int d_d(const std::string& commande) {
  if (commande.find('\0') != std::string::npos) platform::lever_sys_error(commande, EINVAL);
  errno = 0;
  const int statut = std::system(commande.c_str());
  const int numero_erreur = errno;
  const bool sans_shell = statut == -1 || (WIFEXITED(statut) && WEXITSTATUS(statut) == 127 && numero_erreur != 0);
  if (sans_shell) platform::lever_sys_error(commande, numero_erreur);
  return WIFEXITED(statut) ? WEXITSTATUS(statut) : 255;
}

int print_signature() { return d_d("cd '" + racine_des_sources() + "' && " + std::string(liste_des_declarations)); }

}  // namespace Resolution
