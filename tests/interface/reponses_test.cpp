/*
 * Checks how the answers of the dialogs are turned into lines, integers and colours, and which
 * error each malformed answer raises. Most tests write an answer to the file "reponse" in a
 * temporary directory, have it parsed, and compare either the value or the text that erreur_de
 * gives for the error. The integer and colour readers work on the first line only, so its rules
 * carry over to them. The last two tests need no file and go straight to the hexadecimal digits
 * and to the replies of a colour picker.
 */
#include "interface/reponses.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "interface/demande_couleurs.hpp"
#include "platform/erreurs.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/erreur_de.hpp"

using namespace Interface;

namespace {

using harness::erreur_de;

// The tests write and read the bare name "reponse", so the directory member must be in place
// before fichier is called. The framework builds a new fixture for each test, so no answer file
// passes from one to the next.
struct Reponses : ::testing::Test {
  harness::dans_dossier_temporaire dossier;

  void fichier(const std::string& contenu) { harness::ecrire_fichier("reponse", contenu); }
};

}  // namespace

TEST_F(Reponses, PremiereLigneSeulement) {
  // Only the newline is removed: a carriage return stays in the line, and a last line without
  // newline is accepted. A file holding just a newline gives an empty line, whereas a file with no
  // bytes is an error, as the next test shows.
  const std::pair<std::string, std::string> table[] = {{"deux mots\nsuite\n", "deux mots"},
                                                       {"sans fin de ligne", "sans fin de ligne"},
                                                       {"\n", ""},
                                                       {"\napres", ""},
                                                       {"a\r\n", "a\r"}};
  for (const auto& [contenu, ligne] : table) {
    fichier(contenu);
    EXPECT_EQ(parse_fichier("reponse"), ligne) << contenu;
  }
}

TEST_F(Reponses, FichierVideOuAbsent) {
  fichier("");
  EXPECT_EQ(erreur_de([] { parse_fichier("reponse"); }), "End_of_file");
  EXPECT_EQ(erreur_de([] { parse_int("reponse"); }), "End_of_file");
  EXPECT_EQ(erreur_de([] { parse_color("reponse"); }), "End_of_file");
  EXPECT_EQ(erreur_de([] { parse_int("absent"); }), "Sys_error(\"absent: No such file or directory\")");
  EXPECT_EQ(erreur_de([] { parse_fichier("absent"); }), "Sys_error(\"absent: No such file or directory\")");
}

// The name cut at its NUL byte would be the answer file itself.
TEST_F(Reponses, NomAvecOctetNulRefuse) {
  fichier("7\n");
  // The length is given because a string built from the bare literal would stop at the NUL: 7
  // letters, the NUL and 4 more characters make 12. The message must show the byte as \000 instead
  // of ending there.
  EXPECT_EQ(erreur_de([] { parse_fichier(std::string("reponse\0.bak", 12)); }),
            "Sys_error(\"reponse\\000.bak: Invalid argument\")");
  EXPECT_EQ(erreur_de([] { parse_int(std::string("reponse\0", 8)); }), "Sys_error(\"reponse\\000: Invalid argument\")");
}

TEST_F(Reponses, EntierDuCurseur) {
  // Leading zeros and a minus sign are accepted, up to both ends of the 32-bit range. The lowest
  // value is written as a subtraction because 2147483648 does not fit in an int and the minus sign
  // is applied only afterwards.
  const std::pair<std::string, int> table[] = {{"7\n", 7},     {"16\n", 16},
                                               {"12", 12},      {"-3\n", -3},
                                               {"1\n9\n", 1},   {"007\n", 7},
                                               {"-0\n", 0},     {"2147483647\n", 2147483647},
                                               {"-2147483648\n", -2147483647 - 1}};
  for (const auto& [contenu, valeur] : table) {
    fichier(contenu);
    EXPECT_EQ(parse_int("reponse"), valeur) << contenu;
  }
}

// Decimal only: the instance files' prefixes and underscores are not a slider's.
TEST_F(Reponses, EntierDuCurseurNEstQueDecimal) {
  // Blanks are not trimmed, a plus sign is refused, and values one past either end of the range
  // fail instead of wrapping. "5\r\n" fails because the carriage return is still part of the line.
  for (const std::string contenu : {"abc\n", "\n", "7 \n", " 7\n", "7.0\n", "99999999999\n", "-\n", "0x10\n",
                                    "0X10\n", "0b11\n", "0o7\n", "1_0\n", "+5\n", "5 \n", "2147483648\n",
                                    "-2147483649\n", "--5\n", "5\r\n", "1e3\n", "\xd9\xa5\n"}) {
    fichier(contenu);
    EXPECT_EQ(erreur_de([] { parse_int("reponse"); }), "Failure(\"int_of_string\")") << contenu;
  }
}

TEST_F(Reponses, CouleurHexadecimale) {
  // Each channel has four digits and only its first two are kept: of "#123456789ABC", characters
  // 1-2, 5-6 and 9-10 give 12, 56 and 9A. The leading character and the skipped digits are not
  // examined, so X and z pass, and ten digits are enough.
  const std::pair<std::string, color> table[] = {{"#123456789ABC\n", 0x12569A},     {"#ffff0000aaaa\n", 0xFF00AA},
                                                 {"X12zz56zz9Azzzzz\n", 0x12569A},  {"#12345678ABC", 0x1256AB},
                                                 {"#1234567890", 0x125690},         {"#ffff80800000", 0xFF8000},
                                                 {"#000000000000\nsuite", 0x000000}};
  for (const auto& [contenu, valeur] : table) {
    fichier(contenu);
    EXPECT_EQ(parse_color("reponse"), valeur) << contenu;
  }
}

TEST_F(Reponses, CouleurMalFormee) {
  // An error arises only where a kept digit is missing or wrong. "#123456789" lacks the second
  // blue digit. The space in "#00 000000000" falls on a skipped position and passes, giving "ok",
  // while in "#0000 0000000" it is the first green digit and fails.
  const std::pair<std::string, std::string> table[] = {{"#123456\n", "Invalid_argument(\"String.sub\")"},
                                                       {"#GG0000000000\n", "Match_failure(\"interface\", 154, 23)"},
                                                       {"#123456789\n", "Invalid_argument(\"String.sub\")"},
                                                       // The length is checked before any digit.
                                                       {"#GG\n", "Invalid_argument(\"String.sub\")"},
                                                       {"#000000000G00\n", "Match_failure(\"interface\", 154, 23)"},
                                                       {"#00 000000000\n", "ok"},
                                                       {"#0000 0000000\n", "Match_failure(\"interface\", 154, 23)"}};
  for (const auto& [contenu, attendue] : table) {
    fichier(contenu);
    EXPECT_EQ(erreur_de([] { parse_color("reponse"); }), attendue) << contenu;
  }
}

TEST(ChiffresHexadecimaux, TableComplete) {
  for (int chiffre = 0; chiffre < 10; ++chiffre) EXPECT_EQ(int_of_charhex(static_cast<char>('0' + chiffre)), chiffre);
  for (int chiffre = 0; chiffre < 6; ++chiffre) {
    EXPECT_EQ(int_of_charhex(static_cast<char>('a' + chiffre)), 10 + chiffre);
    EXPECT_EQ(int_of_charhex(static_cast<char>('A' + chiffre)), 10 + chiffre);
  }
  // '/' and ':' surround the decimal digits in ASCII, '@' and '`' come just before the letters,
  // and 'G' and 'g' just after the last valid one, so a range test off by one is caught.
  for (char autre : {'g', 'G', '/', ':', '@', '`', ' ', '#', '\0', '\xff'})
    EXPECT_EQ(erreur_de([autre] { int_of_charhex(autre); }), "Match_failure(\"interface\", 154, 23)") << autre;
  // The first character is the high digit: "a0" is 10 * 16 = 160, while "0A" is 10.
  EXPECT_EQ(int_of_hex2("ff"), 255);
  EXPECT_EQ(int_of_hex2("0A"), 10);
  EXPECT_EQ(int_of_hex2("a0"), 160);
  EXPECT_EQ(string_of_char('q'), "q");
  EXPECT_EQ(string_of_char('\0'), std::string(1, '\0'));
}

TEST(ReponseDuSelecteurDeCouleur, FormesReconnues) {
  using canaux = std::tuple<int, int, int>;
  // Hexadecimal replies may have six digits, or twelve of which the high byte of each channel is
  // kept; the alpha of rgba is dropped. Unlike the file readers, a reply that is not recognised
  // gives an empty optional, whether through a channel above 255, a number too large, a missing
  // channel or trailing text.
  const std::pair<std::string, std::optional<canaux>> table[] = {{"rgb(255,128,0)", canaux{255, 128, 0}},
                                                                 {"rgb(0,0,0)", canaux{0, 0, 0}},
                                                                 {"rgba(1,2,3,0.5)", canaux{1, 2, 3}},
                                                                 {"rgb(12, 34, 56)", canaux{12, 34, 56}},
                                                                 {"#ff8000", canaux{255, 128, 0}},
                                                                 {"#FFFF80800000", canaux{255, 128, 0}},
                                                                 {"#123456789abc", canaux{0x12, 0x56, 0x9A}},
                                                                 {"rgb(256,0,0)", std::nullopt},
                                                                 {"rgb(-1,0,0)", std::nullopt},
                                                                 {"rgb(1,2)", std::nullopt},
                                                                 {"rgb(1,2,3)x", std::nullopt},
                                                                 {"rgb(1000000000000,2,3)", std::nullopt},
                                                                 {"#ff800", std::nullopt},
                                                                 {"#gg8000", std::nullopt},
                                                                 {"bleu", std::nullopt},
                                                                 {"", std::nullopt}};
  for (const auto& [reponse, attendus] : table) EXPECT_EQ(canaux_of_reponse_couleur(reponse), attendus) << reponse;
  // Each byte is written twice to fill a four-digit channel: 128 is 80 and becomes 8080, 10
  // becomes 0a0a, 171 becomes abab. The result is in the form parse_color reads, and it takes back
  // the same bytes.
  EXPECT_EQ(ligne_couleur_of_canaux(255, 128, 0), "#ffff80800000");
  EXPECT_EQ(ligne_couleur_of_canaux(0, 10, 171), "#00000a0aabab");
}
