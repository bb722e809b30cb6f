/*
 * Turns a test locale into a map of environment changes, which adopter applies to this process and
 * lancer_programme can apply to a child.
 */
#include "tests/harness/locales.hpp"

#include <string_view>

extern char** environ;

namespace harness {

const locale_de_test locale_posix{"posix", {}};
const locale_de_test locale_lc_all_c{"lc_all_c", {{"LC_ALL", "C"}}};
const locale_de_test locale_absente{"absente", {{"LANG", "qq_QQ.UTF-8"}}};
const locale_de_test locale_utf8{"utf8", {{"LANG", "C.UTF-8"}}};

std::map<std::string, std::string> variables_de(const locale_de_test& locale) {
  std::map<std::string, std::string> variables;
  for (char** entree = environ; *entree != nullptr; ++entree) {
    const std::string_view ligne = *entree;
    const std::string_view nom = ligne.substr(0, ligne.find('='));
    if (nom == "LANG" || nom == "LANGUAGE" || nom.starts_with("LC_")) variables.emplace(nom, "");
  }
  // Assignment replaces the blanks set above: with locale_utf8 a caller's LANG ends as C.UTF-8 and
  // its LC_ALL stays blank, so removed.
  for (const auto& [nom, valeur] : locale.variables) variables[nom] = valeur;
  return variables;
}

void adopter(const locale_de_test& locale, platform::variables_temporaires& variables) {
  // A blank stands for removal in the map; fixer is given a null pointer for it.
  for (const auto& [nom, valeur] : variables_de(locale)) variables.fixer(nom, valeur.empty() ? nullptr : valeur.c_str());
}

}  // namespace harness
