#include "resolution/outils_console.hpp"

#include <filesystem>
#include <string_view>

#include "platform/console.hpp"
#include "platform/appel_systeme.hpp"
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

// The model stays free of the platform's shell runner: the C library's system() as every runner
// of the system calls it.
int d_d(const std::string& commande) { return platform::appeler_system(commande); }

int print_signature() { return d_d("cd '" + racine_des_sources() + "' && " + std::string(liste_des_declarations)); }

}  // namespace Resolution
