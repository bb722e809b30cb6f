#include "platform/erreurs.hpp"

#include <cerrno>
#include <cstring>

namespace platform {

Exception::Exception(std::string nom, std::string arguments)
    : nom_(std::move(nom)), arguments_(std::move(arguments)) {
  // End_of_file has no argument and stays End_of_file; Failure with the text nth gives
  // Failure("nth").
  rapport_ = arguments_.empty() ? nom_ : nom_ + "(" + arguments_ + ")";
}

std::string argument_texte(const std::string& texte) {
  std::string resultat = "\"";
  for (char caractere : texte) {
    const auto octet = static_cast<unsigned char>(caractere);
    if (caractere == '"' || caractere == '\\') resultat += {'\\', caractere};
    else if (caractere == '\n') resultat += "\\n";
    else if (caractere == '\t') resultat += "\\t";
    else if (caractere == '\r') resultat += "\\r";
    else if (octet < 32 || octet == 127)
      resultat += {'\\', static_cast<char>('0' + octet / 100), static_cast<char>('0' + octet / 10 % 10),
                   static_cast<char>('0' + octet % 10)};
    else resultat += caractere;
  }
  return resultat + "\"";
}

// The base is initialised before texte_, so argument_texte reads the text before it is moved away.
Invalid_argument::Invalid_argument(std::string texte)
    : Exception("Invalid_argument", argument_texte(texte)), texte_(std::move(texte)) {}

Failure::Failure(std::string texte)
    : Exception("Failure", argument_texte(texte)), texte_(std::move(texte)) {}

Sys_error::Sys_error(std::string texte)
    : Exception("Sys_error", argument_texte(texte)), texte_(std::move(texte)) {}

Match_failure::Match_failure(std::string fichier, int ligne, int colonne)
    : Exception("Match_failure", argument_texte(fichier) + ", " + std::to_string(ligne) + ", " +
                                     std::to_string(colonne)),
      fichier_(std::move(fichier)),
      ligne_(ligne),
      colonne_(colonne) {}

void lever_sys_error(const std::string& objet, int numero_erreur) {
  throw Sys_error(objet + ": " + std::strerror(numero_erreur));
}

void refuser_octet_nul(const std::string& nom) {
  if (nom.find('\0') != std::string::npos) lever_sys_error(nom, EINVAL);
}

}  // namespace platform
