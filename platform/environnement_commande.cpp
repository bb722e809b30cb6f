#include "platform/environnement_commande.hpp"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>

#include <cstring>

namespace platform {

namespace {

constexpr const char* caracteres_utf8 = "C.UTF-8";  // built into the C library: always there

// The categories that LC_ALL overrides, LC_CTYPE apart.
constexpr const char* autres_categories[] = {"LC_COLLATE", "LC_MONETARY",    "LC_NUMERIC",       "LC_TIME",
                                             "LC_MESSAGES", "LC_PAPER",      "LC_NAME",          "LC_ADDRESS",
                                             "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

enum class locale_selectionnee { utf8, autre_codage, introuvable };

// What a command's setlocale(LC_ALL, "") will find: it fails as a whole, leaving the command in
// the C locale, when any one category names a locale that cannot be loaded.
locale_selectionnee locale_de_l_environnement() {
  const locale_t locale = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return locale_selectionnee::introuvable;
  const bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  ::freelocale(locale);
  return utf8 ? locale_selectionnee::utf8 : locale_selectionnee::autre_codage;
}

std::optional<std::string> valeur_de(const std::string& nom) {
  const char* valeur = std::getenv(nom.c_str());
  return valeur == nullptr ? std::nullopt : std::optional<std::string>(valeur);
}

}  // namespace

variables_temporaires::~variables_temporaires() {
  // Given back in reverse order: a variable changed twice ends with its first former state.
  for (auto ancienne = anciennes_.rbegin(); ancienne != anciennes_.rend(); ++ancienne) {
    if (ancienne->second)
      ::setenv(ancienne->first.c_str(), ancienne->second->c_str(), 1);
    else
      ::unsetenv(ancienne->first.c_str());
  }
}

void variables_temporaires::fixer(const std::string& nom, const char* valeur) {
  anciennes_.emplace_back(nom, valeur_de(nom));
  if (valeur != nullptr)
    ::setenv(nom.c_str(), valeur, 1);
  else
    ::unsetenv(nom.c_str());
}

void donner_caracteres_utf8(variables_temporaires& variables) {
  switch (locale_de_l_environnement()) {
    case locale_selectionnee::utf8:
      return;
    case locale_selectionnee::introuvable:
      // The command would run in the C locale throughout: C.UTF-8 differs from it only by its
      // character set.
      variables.fixer("LC_ALL", caracteres_utf8);
      return;
    case locale_selectionnee::autre_codage:
      break;
  }
  // LC_ALL overrides LC_CTYPE: its value goes to every other category instead, so that the
  // user's language, formats and order stay as they were.
  if (const std::optional<std::string> tout = valeur_de("LC_ALL"); tout && !tout->empty()) {
    for (const char* categorie : autres_categories) variables.fixer(categorie, tout->c_str());
    variables.fixer("LC_ALL", nullptr);
  }
  variables.fixer("LC_CTYPE", caracteres_utf8);
}

}  // namespace platform
