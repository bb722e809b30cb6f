#pragma once
// The locales a test starts its programs, commands and tools in, whatever the caller's own:
// every locale variable of the caller removed, then the locale's own set.
#include <map>
#include <ostream>
#include <string>

#include "platform/environnement_commande.hpp"

namespace harness {

struct locale_de_test {
  std::string nom;                                // a test-name suffix: letters, digits, '_'
  std::map<std::string, std::string> variables;  // the locale variables it sets
};

inline std::ostream& operator<<(std::ostream& flux, const locale_de_test& locale) { return flux << locale.nom; }

// No locale variable at all, as under env -i or on a fresh minimal system: the POSIX locale.
extern const locale_de_test locale_posix;
// LC_ALL=C, as scripts set it: it overrides every category.
extern const locale_de_test locale_lc_all_c;
// LANG naming a UTF-8 locale that is not installed: the C library cannot load it.
extern const locale_de_test locale_absente;
// LANG=C.UTF-8, the UTF-8 locale built into the C library.
extern const locale_de_test locale_utf8;

// The changes for lancer_programme that start a program in the locale: each LANG, LANGUAGE
// and LC_* variable of this process's environment removed (an empty value), the locale's set.
std::map<std::string, std::string> variables_de(const locale_de_test& locale);

// Puts this process's environment in the locale, through `variables`, for their scope.
void adopter(const locale_de_test& locale, platform::variables_temporaires& variables);

}  // namespace harness
