/*
 * Turns the line a dialog left in its file into text, an integer or a colour. parse_fichier does
 * the reading for both conversions, so its errors pass through them. A colour then goes down
 * through pairs to single hexadecimal digits, where a bad character raises.
 */
#include "interface/reponses.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/erreurs.hpp"

namespace Interface {

std::string parse_fichier(const std::string& fichier) {
  platform::refuser_octet_nul(fichier);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> flux(std::fopen(fichier.c_str(), "rb"), std::fclose);
  if (!flux) platform::lever_sys_error(fichier, errno);
  std::string ligne;
  int caractere = std::getc(flux.get());
  // End of input on the first read means an empty file only when no read error is flagged; an
  // error skips the loop and is raised after it. A leading line feed gives an empty line instead.
  if (caractere == EOF && !std::ferror(flux.get())) throw platform::End_of_file();
  for (; caractere != EOF && caractere != '\n'; caractere = std::getc(flux.get()))
    ligne += static_cast<char>(caractere);
  if (std::ferror(flux.get())) platform::lever_sys_error(fichier, errno);
  return ligne;
}

int parse_int(const std::string& fichier) {
  // from_chars reads exactly an optional '-' and decimal digits, within int, in any locale.
  const std::string ligne = parse_fichier(fichier);
  const char* const fin = ligne.data() + ligne.size();
  int valeur = 0;
  const auto [arret, erreur] = std::from_chars(ligne.data(), fin, valeur);
  // from_chars stops without error at the first character it cannot use: "12.5" gives 12 with
  // arret on the point, so the end is tested too.
  if (erreur != std::errc() || arret != fin) throw platform::Failure("int_of_string");
  return valeur;
}

color parse_color(const std::string& fichier) {
  const std::string ligne = parse_fichier(fichier);
  if (ligne.size() < 11) throw platform::Invalid_argument("String.sub");
  const int bleu = int_of_hex2(ligne.substr(9, 2));
  const int vert = int_of_hex2(ligne.substr(5, 2));
  const int rouge = int_of_hex2(ligne.substr(1, 2));
  // For "#120034005600" the pairs are 12, 34 and 56: 18 * 65536 + 52 * 256 + 86 = 1193046, or
  // 0x123456.
  return rouge * 65536 + vert * 256 + bleu;
}

int int_of_hex2(const std::string& s) {
  if (s.size() < 2) throw platform::Invalid_argument("index out of bounds");
  const int unites = int_of_charhex(s[1]);
  return 16 * int_of_charhex(s[0]) + unites;
}

int int_of_charhex(char caractere) {
  if (caractere >= '0' && caractere <= '9') return caractere - '0';
  if (caractere >= 'A' && caractere <= 'F') return caractere - 'A' + 10;
  if (caractere >= 'a' && caractere <= 'f') return caractere - 'a' + 10;
  throw platform::Match_failure("interface", 154, 23);
}

std::string string_of_char(char caractere) { return std::string(1, caractere); }

}  // namespace Interface
