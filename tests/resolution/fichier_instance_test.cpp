/*
 * Checks the reading and writing of board instances as text: the exact bytes written, the forms
 * the reader accepts, the error each malformed input gives, and what happens to the target file
 * when a write succeeds, is refused or fails. Most tests use a fixture that owns a temporary
 * directory, write a file there, call the reader or writer, then compare contents, permissions and
 * the directory's listing. Tests that change limits, user or standard streams run their action in
 * a child process and judge it by its status and output. The helper functions for tokens, integers
 * and pieces are also tested on their own, without files.
 */
#include "resolution/fichier_instance.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/console.hpp"
#include "resolution/aleatoire.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/erreur_de.hpp"
#include "tests/harness/processus_enfant.hpp"
#include "tests/resolution/outils_exceptions.hpp"

using namespace Resolution;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

namespace {

// The two reports a malformed text can lead to: this one for a wrong count of numbers or lines,
// the next for a token that is not an integer. Tables below compare them with what() character for
// character.
const std::string erreur_parse = "Resolution.Error_Parse_instance";
const std::string pas_un_entier = "Failure(\"int_of_string\")";

// The members go c, n, m, then the pieces, while the text's header goes m n c, hence "1 2 4". A
// piece is built as bas, gauche, haut, droite and written in the reverse order: piece{1, 2, 3, 4}
// becomes "4 3 2 1".
const instance exemple{4, 2, 1, {piece{1, 2, 3, 4}, piece{3, 1, 2, 4}}};
const std::string texte_exemple = "1 2 4\n4 3 2 1\n4 2 1 3\n";

// A hook that a test expects never to be called.
void jamais_appele(const std::string& nom) { ADD_FAILURE() << "the hook was called for " << nom; }

// A hook that allows every overwrite and records the names it is asked about.
confirmation_ecrasement accepter(std::vector<std::string>& noms) {
  // The hook holds a reference to the caller's vector, so the vector must outlive every call of
  // the hook. Returning normally is what allows the overwrite; a refusal is an exception.
  return [&noms](const std::string& nom) { noms.push_back(nom); };
}

// A type of the tests' own, so that catching it shows that the hook's exception came through the
// writer unchanged rather than replaced by one of the writer's errors.
struct Refus_du_test : platform::Exception {
  Refus_du_test() : Exception("Test.Refus") {}
};

// Gives the report form of a system error, with its text in quotes. The tests pass "name: reason"
// as the text.
std::string sys_error(const std::string& texte) { return "Sys_error(\"" + texte + "\")"; }

// The report an error leaving a child process prints.
std::string rapport_fatal(const std::string& rapport) { return "Fatal error: exception " + rapport + "\n"; }

using harness::noms_dans;

// The mask 07777 keeps the set-uid, set-gid and sticky bits along with the nine permission bits.
// stat follows symbolic links, so the answer is about the target. When stat fails, the test is
// marked as failed and the zeroed structure gives 0.
mode_t permissions_de(const fs::path& chemin) {
  struct stat etat {};
  if (::stat(chemin.c_str(), &etat) != 0) ADD_FAILURE() << "no " << chemin;
  return etat.st_mode & 07777;
}

// The action run as the ordinary user nobody when the test runs as root, who writes everywhere.
constexpr uid_t personne = 65534;
// The group is changed before the user, because a process that has given up root may no longer
// change its group. The change cannot be undone, so the returned function must run in a child
// process. Run by an ordinary user, the action keeps that user's identity.
std::function<void()> en_utilisateur_ordinaire(std::function<void()> action) {
  return [action] {
    if (::geteuid() == 0 && (::setgid(personne) != 0 || ::setuid(personne) != 0)) throw platform::Failure("setuid");
    action();
  };
}

// GoogleTest builds a new fixture for each test, so each starts with its own directory and the
// listings checked below hold just what that test made.
class FichierInstance : public ::testing::Test {
protected:
  std::string chemin(const std::string& nom) const { return (dossier.chemin / nom).string(); }
  void ecrire(const std::string& nom, const std::string& texte) const { harness::ecrire_fichier(dossier.chemin / nom, texte); }
  std::string lire(const std::string& nom) const { return harness::lire_fichier(dossier.chemin / nom); }
  // Writes the text to the file "lu", replacing what an earlier call left there, and gives what
  // the reader makes of it. Reader errors pass through to the caller.
  instance relire(const std::string& texte) const {
    ecrire("lu", texte);
    return lecture_instance(chemin("lu"));
  }

  harness::dossier_temporaire dossier;
};

}  // namespace

// ---- The text the writer emits, byte for byte, and what the reader makes of it.

TEST_F(FichierInstance, LEcrivainEmetLeTexteExactEtLeLecteurLeRelit) {
  struct cas {
    const char* description;
    instance inst;
    std::string texte;
    // False when the number of pieces differs from m*n: the writer emits such an instance all the
    // same, and the reader must refuse the result.
    bool bien_forme;
  };
  // The last row has m*n = 4 but three pieces. Its header still says "2 2 4", so the text promises
  // four piece lines and carries three.
  const cas table[] = {
      {"two pieces", exemple, texte_exemple, true},
      {"negative colours", {4, 1, 1, {piece{-3, 0, -1, 7}}}, "1 1 4\n7 -1 0 -3\n", true},
      {"the range of int", {INT_MAX, 1, 1, {piece{INT_MIN, INT_MAX, 0, -1}}},
       "1 1 2147483647\n-1 0 2147483647 -2147483648\n", true},
      {"no piece", {4, 3, 0, {}}, "0 3 4\n", true},
      {"three pieces for m = n = 2", {4, 2, 2, {piece{1, 1, 1, 1}, piece{2, 2, 2, 2}, piece{3, 3, 3, 3}}},
       "2 2 4\n1 1 1 1\n2 2 2 2\n3 3 3 3\n", false},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.description);
    // The loop variable is a reference into the table, so the pointer difference is the row's
    // index: "ecrit-0", "ecrit-1" and so on. A new name for each row is what lets the hook be
    // jamais_appele.
    std::string nom = chemin(std::string("ecrit-") + std::to_string(&c - table));
    ecriture_instance(c.inst, nom, jamais_appele);
    EXPECT_EQ(harness::lire_fichier(nom), c.texte);
    if (c.bien_forme) EXPECT_EQ(lecture_instance(nom), c.inst);
    else EXPECT_EQ(rapport_de<Error_Parse_instance>([&] { lecture_instance(nom); }), erreur_parse);
  }
}

TEST_F(FichierInstance, LeLecteurAccepteLesFormesPermises) {
  struct cas {
    const char* description;
    std::string texte;
    instance attendue;
  };
  // Numbers on a piece line go droite, haut, gauche, bas. In the second row 0b11 is 3, 1_000 is
  // 1000, -0o17 is -15 and 007 is 7, which gives piece{7, -15, 1000, 3}. Sizes are judged by their
  // product alone: -1 times -1 asks for one piece line.
  const cas table[] = {
      {"no final line feed", "1 2 4\n4 3 2 1\n4 2 1 3", exemple},
      {"prefixes, underscores, leading zeros", "1 1 0x1F\n0b11 1_000 -0o17 007\n", {31, 1, 1, {piece{7, -15, 1000, 3}}}},
      {"the limits of int", "1 1 -2147483648\n0x7FFFFFFF -0x80000000 0 -0\n", {INT_MIN, 1, 1, {piece{0, 0, INT_MIN, INT_MAX}}}},
      {"no column", "0 3 4\n", {4, 3, 0, {}}},
      {"no row", "3 0 4", {4, 0, 3, {}}},
      {"negative sizes whose product is 1", "-1 -1 5\n1 2 3 4\n", {5, -1, -1, {piece{4, 3, 2, 1}}}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(relire(c.texte), c.attendue);
  }
}

TEST_F(FichierInstance, ChaqueTexteMalFormeEchoueAvecSonErreur) {
  struct cas {
    const char* description;
    std::string texte;
    std::string rapport;
  };
  // A line's tokens are converted before they are counted, so five tokens with an x among them
  // give the integer error. 65536 * 65536 is 2^32, which wraps to 0 in a 32-bit int; a wrapped
  // product would match the absence of piece lines, so these rows demand an error. The NUL row
  // passes its length, 14, because a string built from a plain literal would stop at the NUL.
  const cas table[] = {
      {"empty file", "", erreur_parse},
      {"header of two numbers", "1 2\n", erreur_parse},
      {"header of four numbers", "1 1 4 5\n1 2 3 4\n", erreur_parse},
      {"an empty last line", "1 1 4\n1 2 3 4\n\n", erreur_parse},
      {"an empty line inside", "1 2 4\n1 2 3 4\n\n1 2 3 4\n", erreur_parse},
      {"too few piece lines", "2 2 4\n1 2 3 4\n1 2 3 4\n1 2 3 4\n", erreur_parse},
      {"too many piece lines", "1 1 4\n1 2 3 4\n1 2 3 4\n", erreur_parse},
      {"a piece line of three", "1 1 4\n1 2 3\n", erreur_parse},
      {"a piece line of five numbers", "1 1 4\n1 2 3 4 5\n", erreur_parse},
      {"a short header before a bad token", "1 1\n1 x 3 4\n", erreur_parse},
      {"m*n wraps to 0 in int", "65536 65536 4\n", erreur_parse},
      {"m*n wraps to 0 in int, negative", "-65536 65536 4\n", erreur_parse},
      {"five tokens, the third x", "1 1 4\n1 2 x 4 5\n", pas_un_entier},
      {"two blanks", "1 1 4\n1  2 3 4\n", pas_un_entier},
      {"a blank at the end", "1 1 4\n1 2 3 4 \n", pas_un_entier},
      {"a tab", "1 1 4\n1\t2 3 4\n", pas_un_entier},
      {"carriage returns", "1 1 4\r\n1 2 3 4\r\n", pas_un_entier},
      {"a plus sign", "1 1 4\n+1 2 3 4\n", pas_un_entier},
      {"beyond int", "1 1 4\n1 2 3 2147483648\n", pas_un_entier},
      {"a bad token on a short header", "1 x\n", pas_un_entier},
      {"a NUL byte", std::string("1 1 4\n1 2 3 4\0", 14), pas_un_entier},
  };
  for (const cas& c : table) {
    SCOPED_TRACE(c.description);
    ecrire("mal", c.texte);
    std::string rapport;
    try {
      // When the reader raises nothing, the report stays empty and matches no row. An exception of
      // another type leaves the test body and fails the test.
      lecture_instance(chemin("mal"));
    } catch (const Error_Parse_instance& e) {
      rapport = e.what();
    } catch (const platform::Failure& e) {
      rapport = e.what();
    }
    EXPECT_EQ(rapport, c.rapport);
  }
}

// Each case is a file's beginning, the error that this beginning decides and whether it decides
// it before the file's end. The error is the one of the first line at fault, a bad token before
// its line's count: the same with any continuation, so also when the input never ends.
struct cas_decisif {
  const char* description;
  std::string debut;
  std::string rapport;
  bool avant_la_fin;
};

// Errors that concern the whole file wait for its end: too many lines, or an m*n beyond int, still
// give way to a bad token further on. Hence the last row is undecided before the end, while a line
// that is closed with the wrong count decides at once. "1 2 3" with no line feed could still
// receive its fourth number.
const cas_decisif cas_decisifs[] = {
    {"a NUL byte", std::string("\0", 1), pas_un_entier, true},
    {"a letter inside a piece line", "1 1 4\n1 2 x", pas_un_entier, true},
    {"a carriage return", "1 1 4\r", pas_un_entier, true},
    {"a value growing beyond int", "1 1 4\n1 2 3 21474836470", pas_un_entier, true},
    {"two blanks", "1 1 4\n1  ", pas_un_entier, true},
    {"a blank that starts a line", " ", pas_un_entier, true},
    {"a prefix without digits, then a blank", "0x ", pas_un_entier, true},
    {"a bad sixth token of a header", "1 1 4 5 6 x", pas_un_entier, true},
    {"a bad token after too many lines", "1 1 4\n1 2 3 4\n1 2 3 4\n1 x", pas_un_entier, true},
    {"a bad token after a header whose m*n leaves int", "65536 65536 4\n1 x", pas_un_entier, true},
    {"a blank before the line feed", "1 1 4 \n", pas_un_entier, true},
    {"a header of two numbers", "1 2\n", erreur_parse, true},
    {"a piece line of five numbers", "1 1 4\n1 2 3 4 5\n", erreur_parse, true},
    {"an empty line before a bad token", "1 1 4\n\nx", erreur_parse, true},
    {"a blank at the very end", "1 1 4\n1 2 3 4 ", pas_un_entier, false},
    {"a last piece line of three", "1 1 4\n1 2 3", erreur_parse, false},
    {"too many lines, each well formed", "1 1 4\n1 2 3 4\n1 2 3 4\n", erreur_parse, false},
};

// Reads every row from an ordinary file, where the end is reached, so the undecided rows are
// covered here too.
TEST_F(FichierInstance, LErreurEstCelleDeLaPremiereLigneFautive) {
  for (const cas_decisif& c : cas_decisifs) {
    SCOPED_TRACE(c.description);
    ecrire("fichier", c.debut);
    EXPECT_EQ(harness::erreur_de([&] { lecture_instance(chemin("fichier")); }), c.rapport);
  }
}

// The input is a pipe whose write end the reading process keeps open: the reader gets the
// beginning, then would wait for ever; an alarm ends a reader that waits.
TEST_F(FichierInstance, LErreurVientDesQueLOctetQuiLaDecideEstLu) {
  for (const cas_decisif& c : cas_decisifs) {
    // For these rows the reader is right to wait for more bytes, so on a pipe that stays open the
    // alarm would end it.
    if (!c.avant_la_fin) continue;
    SCOPED_TRACE(c.description);
    const std::string debut = c.debut;
    harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [debut] {
      int tube[2];
      // The beginning is a few bytes, which fit in the pipe's buffer, so the write returns
      // although nobody has read yet.
      if (::pipe(tube) != 0 || ::write(tube[1], debut.data(), debut.size()) != static_cast<ssize_t>(debut.size()))
        throw platform::Failure("pipe");
      ::alarm(10);
      // The path names the pipe's read end by its descriptor number, so the reader opens it as it
      // would a file. The write end, tube[1], is still open in this same process, which is why the
      // end of input never comes.
      lecture_instance("/dev/fd/" + std::to_string(tube[0]));
    });
    // A reader ended by the alarm dies of SIGALRM and prints no report, so it fails both checks.
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreur, rapport_fatal(c.rapport));
  }
}

// An endless input fails at its first byte that cannot belong to an integer. The child reads
// under an address-space limit, so that a reader that keeps the line cannot take the machine's
// memory; a sanitizer's shadow memory does not fit under such a limit.
TEST_F(FichierInstance, UnFluxSansFinEchoueAuPremierOctetQuiNeConvertitPas) {
  for (const char* flux : {"/dev/zero", "/dev/urandom"}) {
    SCOPED_TRACE(flux);
    harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [flux] {
#ifndef __SANITIZE_ADDRESS__
      // The limit is 1 << 30 bytes, one GiB, soft and hard alike. It is set inside the child, so
      // the test process keeps its own limits.
      const rlimit limite{1 << 30, 1 << 30};
      if (::setrlimit(RLIMIT_AS, &limite) != 0) throw platform::Failure("setrlimit");
#endif
      lecture_instance(flux);
    });
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreur, rapport_fatal(pas_un_entier));
  }
}

TEST_F(FichierInstance, UnFichierQuOnNePeutLireDonneSysErrorAvecSonNom) {
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { lecture_instance(chemin("absent")); }),
            sys_error(chemin("absent") + ": No such file or directory"));
  // Linux lets a directory be opened for reading and refuses the read itself, so the name has to
  // be in the report even when the failure comes after the opening.
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { lecture_instance(dossier.chemin.string()); }),
            sys_error(dossier.chemin.string() + ": Is a directory"));
  // With an empty name the text starts directly with the colon.
  EXPECT_EQ(rapport_de<platform::Sys_error>([] { lecture_instance(""); }), sys_error(": No such file or directory"));
}

TEST_F(FichierInstance, DesInstancesAuHasardFontLAllerRetour) {
  // The fixed seed repeats the same instances on each run, so a failing round trip can be replayed
  // from its number.
  std::mt19937 moteur(7);
  std::uniform_int_distribution<int> couleur(INT_MIN, INT_MAX);
  // Zero is among the sizes, so boards without pieces are drawn as well. The largest has 6 * 6 =
  // 36 pieces.
  std::uniform_int_distribution<int> taille(0, 6);
  for (int essai = 0; essai < 50; ++essai) {
    // Values in braces are evaluated from left to right, so the draws go to c, n and m in that
    // order and the sequence stays the same.
    instance inst{couleur(moteur), taille(moteur), taille(moteur), {}};
    for (int k = 0; k < inst.m * inst.n; ++k)
      inst.pieces.push_back(piece{couleur(moteur), couleur(moteur), couleur(moteur), couleur(moteur)});
    // The same file serves all the rounds. From the second one on it exists, so the hook is called
    // and has to allow the overwrite.
    ecriture_instance(inst, chemin("aller-retour"), [](const std::string&) {});
    ASSERT_EQ(lecture_instance(chemin("aller-retour")), inst) << "essai " << essai;
  }
}

// ---- The tokeniser, its substring helper, the integer syntax and the piece of a line.

TEST(Decoupe, LeDernierCaractereNEstJamaisUnSeparateur) {
  struct cas {
    std::string texte;
    std::vector<std::string> jetons;
    // The default is the blank that separates the numbers of a file's line; a row names its own
    // separators when it needs others.
    std::vector<char> separateurs = {' '};
  };
  // A separator in last position stays in the last token: "1 2 " gives "1" and "2 ", and such a
  // token is no integer. Two separators in a row give an empty token between them, so "1  2" has
  // three tokens. Without separators the text comes back whole.
  const cas table[] = {
      {"", {}},
      {"7", {"7"}},
      {"a b", {"a", "b"}},
      {" a", {"", "a"}},
      {"1 2 ", {"1", "2 "}},
      {" ", {" "}},
      {"  ", {"", " "}},
      {"1  2", {"1", "", "2"}},
      {"a\tb\r", {"a\tb\r"}},
      {"a,b;c", {"a", "b", "c"}, {',', ';'}},
      {"a,,", {"a", ","}, {','}},
      {"a b", {"a b"}, {}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE("\"" + c.texte + "\"");
    EXPECT_EQ(decoupe(c.texte, c.separateurs), c.jetons);
  }
}

// Start and length are checked against the text: a start equal to the size is allowed with length
// 0, as in ("abc", 3, 0), but a start of 4 fails even with length 0.
TEST(Monsub, UneLongueurNegativeDonneLeTexteVideEtUnDebordementEchoue) {
  EXPECT_EQ(monsub("abc", 0, 2), "ab");
  EXPECT_EQ(monsub("abc", 1, 2), "bc");
  EXPECT_EQ(monsub("abc", 3, 0), "");
  EXPECT_EQ(monsub("abc", 1, -1), "");
  EXPECT_EQ(monsub("abc", 9, -3), "") << "a negative length is tested first";
  // In the last pair, 1 + PTRDIFF_MAX does not fit in the type, so a bound check that adds start
  // and length would overflow before it could refuse.
  const std::pair<std::ptrdiff_t, std::ptrdiff_t> debordements[] = {{2, 2}, {-1, 1}, {4, 0}, {0, 4}, {1, PTRDIFF_MAX}};
  for (auto [debut, longueur] : debordements) {
    SCOPED_TRACE(testing::Message() << debut << ", " << longueur);
    EXPECT_EQ(rapport_de<platform::Invalid_argument>([&] { monsub("abc", debut, longueur); }),
              "Invalid_argument(\"String.sub\")");
  }
}

TEST(EntierOfString, LesFormesPermisesDonnentLeurValeur) {
  // A prefix is accepted in either case and after a minus sign. Underscores may be repeated or end
  // the token once a digit has come. Leading zeros do not count towards the range, so a long row
  // of them before 42 still gives 42.
  const std::pair<const char*, int> table[] = {
      {"0", 0},           {"-0", 0},          {"42", 42},           {"007", 7},
      {"-17", -17},       {"0x1F", 31},       {"0X1f", 31},         {"0xABCdef", 0xABCDEF},
      {"-0x10", -16},     {"0o17", 15},       {"0O777", 511},       {"0b11", 3},
      {"0B101", 5},       {"-0b1", -1},       {"1_000", 1000},      {"1__0_", 10},
      {"0_", 0},          {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
      {"0x7FFFFFFF", INT_MAX}, {"-0x80000000", INT_MIN}, {"0b1111111111111111111111111111111", INT_MAX},
      {"00000000000000000000000000042", 42},
  };
  for (auto [jeton, valeur] : table) EXPECT_EQ(entier_of_string(jeton), std::optional<int>(valeur)) << jeton;
}

TEST(EntierOfString, ToutAutreTexteEchoue) {
  // Prefixed numbers have the same signed range as decimal ones: 0x80000000 is refused, not
  // wrapped to INT_MIN. An underscore needs a digit before it, and the zero of a prefix does not
  // count as one, so "0x_" fails.
  const char* const table[] = {
      "",    "-",    "+1",   " 1",   "1 ",         "\t1",         "1\r",        "_1",         "-_1",
      "0x",  "-0x",  "0b2",  "0o8",  "0xG",        "1.5",         "1e3",        "2147483648", "-2147483649",
      "0x80000000", "-0x80000001", "99999999999999999999", "0u1", "0_x1", "--1", "1-", "0X", "x1", "0d10", "0x_",
  };
  for (const char* jeton : table) EXPECT_EQ(entier_of_string(jeton), std::nullopt) << "\"" << jeton << "\"";
  EXPECT_EQ(entier_of_string("0x_1"), std::nullopt) << "'_' only after a digit";
  // The explicit length 2 keeps the NUL in the view; without it the text would be "1", which
  // converts.
  EXPECT_EQ(entier_of_string(std::string_view("1\0", 2)), std::nullopt);
}

// The character at which a token is refused is the first after which no continuation can make
// an integer; a beginning that some continuation completes is never refused, even when it does
// not convert yet.
TEST(EntierProgressif, RefuseAuPremierCaractereSansSuitePossible) {
  struct cas {
    std::string jeton;
    std::size_t refus;  // the position of the refused character, npos when none is refused
    std::optional<int> valeur;
  };
  const std::size_t aucun = std::string::npos;
  // "-" and "0x" are not refused, since a digit may follow, yet they have no value so far. "0b12"
  // is refused at position 3, the 2 that is no binary digit. "21474836470" is refused at position
  // 10, where a tenfold increase of 2147483647 leaves int. "00x1" is refused at position 2,
  // because a prefix may only follow a single leading zero.
  const cas table[] = {
      {"12x34", 2, {}},           {"-", aucun, {}},           {"-0", aucun, 0},        {"0x", aucun, {}},
      {"0x_", 2, {}},             {"0_x1", 2, {}},            {"00x1", 2, {}},         {"0b12", 3, {}},
      {"2147483647", aucun, INT_MAX}, {"21474836470", 10, {}}, {"-2147483648", aucun, INT_MIN},
      {"-21474836480", 11, {}},   {"0000000000000000000007", aucun, 7}, {"1___", aucun, 1},
      {"+1", 0, {}},              {std::string("\0", 1), 0, {}}, {"1\r", 1, {}},    {"--", 1, {}},
  };
  for (const cas& c : table) {
    SCOPED_TRACE("\"" + c.jeton + "\"");
    entier_progressif entier;
    std::size_t refus = aucun;
    // Feeding goes on after a refusal and records just the first position, so the checks below
    // also show that later characters cannot bring a refused token back to a value.
    for (std::size_t k = 0; k < c.jeton.size(); ++k)
      if (!entier.ajouter(c.jeton[k]) && refus == aucun) refus = k;
    EXPECT_EQ(refus, c.refus);
    EXPECT_EQ(entier.valeur(), c.valeur);
    EXPECT_FALSE(refus != aucun && entier.ajouter('1')) << "a refused token stays refused";
  }
}

TEST(PieceOfListcouleur, LesQuatrePremiersNombresSontDroiteHautGaucheBas) {
  // The list is in file order, which is the reverse of the members' order. Numbers after the
  // fourth are ignored here, so refusing a line of five is left to the reader; fewer than four
  // raise Failure.
  EXPECT_EQ(piece_of_listcouleur({4, 3, 2, 1}), (piece{1, 2, 3, 4}));
  EXPECT_EQ(piece_of_listcouleur({4, 3, 2, 1, 9, 9}), (piece{1, 2, 3, 4}));
  EXPECT_EQ(rapport_de<platform::Failure>([] { piece_of_listcouleur({4, 3, 2}); }), "Failure(\"nth\")");
  EXPECT_EQ(rapport_de<platform::Failure>([] { piece_of_listcouleur({}); }), "Failure(\"nth\")");
}

// ---- The writer and its overwrite hook.

TEST_F(FichierInstance, LeCrochetNEstAppeleQueSiQuelqueChoseExiste) {
  std::vector<std::string> noms;
  ecriture_instance(exemple, chemin("nouveau"), accepter(noms));
  EXPECT_THAT(noms, IsEmpty());
  // The second text, "0 0 1\n", is shorter than the first, so the comparison below would also show
  // any remainder of the old content.
  ecriture_instance(instance{1, 0, 0, {}}, chemin("nouveau"), accepter(noms));
  EXPECT_THAT(noms, ElementsAre(chemin("nouveau")));
  EXPECT_EQ(lire("nouveau"), "0 0 1\n");
}

TEST_F(FichierInstance, UnRefusDuCrochetLaisseLeFichierEtRienDAutre) {
  ecrire("existant", "ancien contenu\n");
  // A refusal is an exception thrown by the hook. It must leave the writer before anything has
  // changed, including the directory, where no temporary file may remain.
  EXPECT_EQ(rapport_de<Refus_du_test>([&] {
              ecriture_instance(exemple, chemin("existant"), [](const std::string&) { throw Refus_du_test(); });
            }),
            "Test.Refus");
  EXPECT_EQ(lire("existant"), "ancien contenu\n");
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("existant"));
}

TEST_F(FichierInstance, UnNomQuOnNePeutOuvrirDonneSysErrorAvecLeNom) {
  std::vector<std::string> noms;
  fs::create_directory(dossier.chemin / "dossier");
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { ecriture_instance(exemple, chemin("dossier"), accepter(noms)); }),
            sys_error(chemin("dossier") + ": Is a directory"));
  EXPECT_THAT(noms, ElementsAre(chemin("dossier"))) << "the hook is asked first";
  // Where a parent directory is missing, nothing exists under the name, so there is nothing to
  // confirm and the hook must stay silent. The same holds further down for a path that runs
  // through an ordinary file.
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { ecriture_instance(exemple, chemin("x/y"), jamais_appele); }),
            sys_error(chemin("x/y") + ": No such file or directory"));
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { ecriture_instance(exemple, "", jamais_appele); }),
            sys_error(": No such file or directory"));
  ecrire("fichier", "f\n");
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { ecriture_instance(exemple, chemin("fichier/z"), jamais_appele); }),
            sys_error(chemin("fichier/z") + ": Not a directory"));
  EXPECT_THAT(noms_dans(dossier.chemin), UnorderedElementsAreArray({"dossier", "fichier"}));
  EXPECT_THAT(noms_dans(dossier.chemin / "dossier"), IsEmpty());
}

// The system would take a name holding NUL cut short at it: the name "x" followed by NUL and
// "y.txt" would stand for x, which exists here (and would be asked about, then replaced).
TEST_F(FichierInstance, UnNomAvecUnOctetNulEstRefuseSansRienToucher) {
  ecrire("x", texte_exemple);
  // The NUL is added as a one-character string, because a literal holding it would be cut at that
  // point.
  const std::string nom = chemin("x") + std::string(1, '\0') + "y.txt";
  const std::string refus = nom + ": Invalid argument";
  // fichier_en_ecriture is tried directly as well, so the refusal does not depend on
  // ecriture_instance having checked the name before.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"ecriture_instance", [&] { ecriture_instance(instance{1, 0, 0, {}}, nom, jamais_appele); }},
      {"fichier_en_ecriture", [&] { fichier_en_ecriture fichier(nom); }},
      {"lecture_instance", [&] { lecture_instance(nom); }},
  };
  for (const auto& [operation, action] : operations) {
    SCOPED_TRACE(operation);
    try {
      action();
      ADD_FAILURE() << "nothing was raised";
    } catch (const platform::Sys_error& erreur) {
      // The comparison covers the whole string, with the NUL and the bytes after it, so the report
      // must give the name uncut.
      EXPECT_EQ(erreur.texte(), refus);
    }
    EXPECT_EQ(lire("x"), texte_exemple);
    EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("x"));
  }
}

TEST_F(FichierInstance, UnFichierRemplaceGardeSesPermissions) {
  for (mode_t mode : {0640, 0600, 0754, 0444}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    ecrire("garde", "x\n");
    // The mode is set with chmod after the creation, so that the umask has no influence on it.
    ASSERT_EQ(::chmod(chemin("garde").c_str(), mode), 0);
    ecriture_instance(exemple, chemin("garde"), [](const std::string&) {});
    EXPECT_EQ(permissions_de(chemin("garde")), mode);
    EXPECT_EQ(lire("garde"), texte_exemple);
  }
}

TEST_F(FichierInstance, UnNouveauFichierA0666MoinsLUmask) {
  for (mode_t masque : {022, 077, 0, 027}) {
    SCOPED_TRACE(testing::Message() << std::oct << masque);
    // The mask appears in decimal, so 022 gives "neuf-18". Each mask has its own name, which keeps
    // the file new and the hook uncalled.
    std::string nom = chemin("neuf-" + std::to_string(masque));
    // The umask belongs to the whole process, so the former one is put back right after the write,
    // before any check. With 027 the expected mode is 0640.
    mode_t ancien = ::umask(masque);
    ecriture_instance(exemple, nom, jamais_appele);
    ::umask(ancien);
    EXPECT_EQ(permissions_de(nom), 0666 & ~masque);
  }
}

TEST_F(FichierInstance, AuTraversDUnLienSymboliqueLaCibleEstRemplacee) {
  fs::create_directory(dossier.chemin / "sous");
  ecrire("sous/cible", "ancien\n");
  fs::create_symlink("cible", dossier.chemin / "sous" / "relatif");     // relative to the link's directory
  fs::create_symlink(dossier.chemin / "sous" / "relatif", dossier.chemin / "chaine");  // a link to a link
  fs::create_symlink("sous/absente", dossier.chemin / "pendant");      // points at nothing yet
  struct cas {
    const char* lien;
    const char* cible;
  };
  // The third link points at a file that does not exist: the write has to create sous/absente and
  // leave the link in place.
  for (const cas& c : {cas{"sous/relatif", "sous/cible"}, cas{"chaine", "sous/cible"}, cas{"pendant", "sous/absente"}}) {
    SCOPED_TRACE(c.lien);
    ecriture_instance(exemple, chemin(c.lien), [](const std::string&) {});
    EXPECT_TRUE(fs::is_symlink(dossier.chemin / c.lien));
    EXPECT_EQ(lire(c.cible), texte_exemple);
    // The target gets its old content back, because the first two links lead to the same file and
    // the second case could otherwise pass on what the first one wrote.
    ecrire(c.cible, "ancien\n");
  }
  EXPECT_EQ(fs::read_symlink(dossier.chemin / "sous" / "relatif"), "cible");
  EXPECT_THAT(noms_dans(dossier.chemin / "sous"), UnorderedElementsAreArray({"cible", "relatif", "absente"}));
  EXPECT_THAT(noms_dans(dossier.chemin), UnorderedElementsAreArray({"sous", "chaine", "pendant"}));
}

TEST_F(FichierInstance, UnPeripheriqueEstEcritDirectementJamaisRemplace) {
  std::vector<std::string> noms;
  // Writes to /dev/full fail with "No space left on device". The text is short enough to wait in a
  // buffer, so an error that appears at the final flush must be reported too.
  EXPECT_EQ(rapport_de<platform::Sys_error>([&] { ecriture_instance(exemple, "/dev/full", accepter(noms)); }),
            sys_error("/dev/full: No space left on device"));
  EXPECT_THAT(noms, ElementsAre("/dev/full"));
  // A writer that renames a temporary file over its target would leave a regular file here when
  // run as root, hence the check on the file's type.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_NO_THROW(ecriture_instance(exemple, "/dev/null", [](const std::string&) {}));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(FichierInstance, UneFileNommeeRecoitLeTexteEtResteUneFile) {
  std::string file = chemin("file");
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // A reader that does not block lets the writer open the FIFO; the text fits in its buffer.
  int lecteur = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(lecteur, 0);
  ecriture_instance(exemple, file, [](const std::string&) {});
  std::string recu(4096, '\0');
  ssize_t lus = ::read(lecteur, recu.data(), recu.size());
  ::close(lecteur);
  // A failed read returns -1, which must not become a huge size; the string is emptied instead and
  // the comparison below fails.
  recu.resize(lus > 0 ? static_cast<std::size_t>(lus) : 0);
  EXPECT_EQ(recu, texte_exemple);
  EXPECT_TRUE(fs::is_fifo(file));
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("file"));
}

TEST_F(FichierInstance, UneEcritureQuiEchoueLaisseLAncienFichierIntact) {
  ecrire("precieux", "ancien contenu, plus long que huit octets\n");
  // A file-size limit of 8 bytes makes the write fail part way, as a full disk would.
  auto ecrire_avec_limite = [](const std::string& nom) {
    // The name is copied into the returned function, which runs after this call has ended.
    return [nom] {
      // By default SIGXFSZ kills a process that goes past the limit. Ignored, it lets the write
      // fail with "File too large", the error the test is after.
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit sans_limite{};
      ::getrlimit(RLIMIT_FSIZE, &sans_limite);
      // Only the soft limit is lowered. The hard one keeps its value, so the process can raise the
      // soft limit again in the handler below.
      rlimit limite{8, sans_limite.rlim_max};
      if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) throw platform::Failure("setrlimit");
      try {
        ecriture_instance(exemple, nom, [](const std::string&) {});
      } catch (...) {
        ::setrlimit(RLIMIT_FSIZE, &sans_limite);  // so that the report itself can be written
        // The error goes on out of the child's action, so that its report reaches the child's
        // error output.
        throw;
      }
    };
  };
  harness::resultat_enfant existant = harness::executer_dans_enfant(dossier.chemin, "", ecrire_avec_limite("precieux"));
  EXPECT_EQ(existant.statut, 2);
  EXPECT_EQ(existant.erreur, rapport_fatal(sys_error("precieux: File too large")));
  EXPECT_EQ(lire("precieux"), "ancien contenu, plus long que huit octets\n");

  // Same failure with no earlier file: neither the new name nor a temporary one may be left
  // behind.
  harness::resultat_enfant nouveau = harness::executer_dans_enfant(dossier.chemin, "", ecrire_avec_limite("nouveau"));
  EXPECT_EQ(nouveau.erreur, rapport_fatal(sys_error("nouveau: File too large")));
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("precieux")) << "no temporary file, no half-written file";
}

TEST_F(FichierInstance, UnFichierInscriptibleDansUnDossierFermeEstEcritSurPlace) {
  fs::create_directory(dossier.chemin / "ferme");
  ecrire("ferme/ouvert", "ancien\n");
  // Lets the ordinary user pass through the test's directory to reach the files below it.
  ASSERT_EQ(::chmod(dossier.chemin.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(chemin("ferme/ouvert").c_str(), 0666), 0);
  // Mode 0555 forbids creating, renaming or removing entries in the directory, while the file
  // itself stays writable with 0666. Writing into the existing file is then the one way to
  // succeed.
  ASSERT_EQ(::chmod(chemin("ferme").c_str(), 0555), 0);
  harness::resultat_enfant sur_place = harness::executer_dans_enfant(
      dossier.chemin, "", en_utilisateur_ordinaire([] { ecriture_instance(exemple, "ferme/ouvert", [](const std::string&) {}); }));
  EXPECT_EQ(sur_place.statut, 0) << sur_place.erreur;
  EXPECT_EQ(lire("ferme/ouvert"), texte_exemple);

  // A new name needs an entry in the closed directory, so this write must fail and leave no trace.
  harness::resultat_enfant nouveau = harness::executer_dans_enfant(
      dossier.chemin, "", en_utilisateur_ordinaire([] { ecriture_instance(exemple, "ferme/nouveau", jamais_appele); }));
  EXPECT_EQ(nouveau.erreur, rapport_fatal(sys_error("ferme/nouveau: Permission denied")));
  EXPECT_THAT(noms_dans(dossier.chemin / "ferme"), ElementsAre("ouvert"));
  ::chmod(chemin("ferme").c_str(), 0755);
}

TEST_F(FichierInstance, UnFichierQueLOnNePeutEcrireNEstPasRemplace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files their owners";
  ASSERT_EQ(::chmod(dossier.chemin.c_str(), 0755), 0);
  fs::create_directory(dossier.chemin / "ouvert");
  // Everyone may create and rename entries here, so the directory alone would let the ordinary
  // user put a new file over either one. The writer must go by the file's own permissions.
  ASSERT_EQ(::chmod(chemin("ouvert").c_str(), 0777), 0);
  struct cas {
    const char* nom;
    uid_t proprietaire;
    mode_t mode;
  };
  // The first file belongs to root and is not writable by others; the second belongs to the user
  // who writes but is read-only. Both must be refused with their content kept.
  for (const cas& c : {cas{"ouvert/a-root", 0, 0644}, cas{"ouvert/lecture-seule", personne, 0444}}) {
    SCOPED_TRACE(c.nom);
    ecrire(c.nom, "ancien\n");
    ASSERT_EQ(::chown(chemin(c.nom).c_str(), c.proprietaire, c.proprietaire), 0);
    ASSERT_EQ(::chmod(chemin(c.nom).c_str(), c.mode), 0);
    std::string nom = c.nom;
    harness::resultat_enfant r = harness::executer_dans_enfant(
        dossier.chemin, "", en_utilisateur_ordinaire([nom] { ecriture_instance(exemple, nom, [](const std::string&) {}); }));
    EXPECT_EQ(r.erreur, rapport_fatal(sys_error(nom + ": Permission denied")));
    EXPECT_EQ(lire(c.nom), "ancien\n");
  }
  EXPECT_THAT(noms_dans(dossier.chemin / "ouvert"), UnorderedElementsAreArray({"a-root", "lecture-seule"}));
}

TEST_F(FichierInstance, LeFichierDUnAutreEstEcritSurPlaceEtLeResteASonProprietaire) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner";
  // An owner who is neither root nor the user who writes, so that either of them taking over the
  // file would show.
  const uid_t autre = 12345;
  ASSERT_EQ(::chmod(dossier.chemin.c_str(), 0755), 0);
  fs::create_directory(dossier.chemin / "collant");
  ASSERT_EQ(::chmod(chemin("collant").c_str(), 01777), 0);  // as /tmp: only a file's owner may replace it
  ecrire("collant/partage", "ancien\n");
  ASSERT_EQ(::chown(chemin("collant/partage").c_str(), autre, autre), 0);
  ASSERT_EQ(::chmod(chemin("collant/partage").c_str(), 0666), 0);
  harness::resultat_enfant r = harness::executer_dans_enfant(
      dossier.chemin, "", en_utilisateur_ordinaire([] { ecriture_instance(exemple, "collant/partage", [](const std::string&) {}); }));
  EXPECT_EQ(r.statut, 0) << r.erreur;
  EXPECT_EQ(lire("collant/partage"), texte_exemple);
  struct stat etat {};
  ASSERT_EQ(::stat(chemin("collant/partage").c_str(), &etat), 0);
  // A file made anew by the ordinary user would belong to that user; the unchanged owner shows
  // that the text went into the existing file.
  EXPECT_EQ(etat.st_uid, autre);
  EXPECT_THAT(noms_dans(dossier.chemin / "collant"), ElementsAre("partage"));
}

TEST_F(FichierInstance, RootGardeLeProprietaireEtLesBitsSpeciaux) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root writes another user's file";
  ecrire("a-personne", "ancien\n");
  ASSERT_EQ(::chown(chemin("a-personne").c_str(), personne, personne), 0);
  ASSERT_EQ(::chmod(chemin("a-personne").c_str(), 04750), 0);  // a change of owner would clear the set-uid bit
  // Root creates files as root, so a writer that replaces this one has to restore the owner and
  // group first and the mode after them.
  ecriture_instance(exemple, chemin("a-personne"), [](const std::string&) {});
  struct stat etat {};
  ASSERT_EQ(::stat(chemin("a-personne").c_str(), &etat), 0);
  EXPECT_EQ(etat.st_uid, personne);
  EXPECT_EQ(etat.st_gid, personne);
  EXPECT_EQ(etat.st_mode & 07777, 04750u);
  EXPECT_EQ(lire("a-personne"), texte_exemple);
}

TEST_F(FichierInstance, UnFichierAPlusieursNomsLesGardeTous) {
  ecrire("original", "ancien\n");
  // Both names lead to the same file. Renaming a new file over "original" would leave "second-nom"
  // with the old text and lower the link count to 1.
  fs::create_hard_link(dossier.chemin / "original", dossier.chemin / "second-nom");
  ecriture_instance(exemple, chemin("original"), [](const std::string&) {});
  EXPECT_EQ(lire("second-nom"), texte_exemple);
  EXPECT_EQ(fs::hard_link_count(dossier.chemin / "original"), 2u);
}

// ---- Standard output and the console confirmation, seen from a child process.

TEST_F(FichierInstance, StdoutNeDemandeRienEtSortAvecCeQuiEtaitEnAttente) {
  // A real file called "stdout" stands in the directory, so the checks can tell the special name
  // from a file of that name.
  ecrire("stdout", "intact\n");
  harness::resultat_enfant enfant = harness::executer_dans_enfant(dossier.chemin, "", [] {
    platform::console::ecrire("avant ");
    // The hook throws, so if it were asked, the child would end with an error instead of status 0.
    ecriture_instance(exemple, "stdout", [](const std::string&) { throw Refus_du_test(); });
    // Everything is out already: the instance was flushed, not left in the buffer.
    struct stat sortie {};
    ::fstat(STDOUT_FILENO, &sortie);
    // "avant " is 6 bytes and the example's text 22, so 28 bytes must be out at this point. This
    // also fixes the order: text already waiting in the console buffer leaves before the instance
    // does.
    if (sortie.st_size != static_cast<off_t>(6 + texte_exemple.size())) throw platform::Failure("not flushed");
    platform::console::ecrire("apres\n");
  });
  EXPECT_EQ(enfant.statut, 0) << enfant.erreur;
  EXPECT_EQ(enfant.sortie, "avant " + texte_exemple + "apres\n");
  EXPECT_EQ(lire("stdout"), "intact\n");
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("stdout"));
}

TEST_F(FichierInstance, UnFichierNommeDotSlashStdoutEstUnFichier) {
  ecrire("stdout", "intact\n");
  harness::resultat_enfant enfant = harness::executer_dans_enfant(dossier.chemin, "", [] {
    std::vector<std::string> noms;
    // Only the bare name stands for standard output. With "./" in front it is a path, so the hook
    // is asked, with the name as given, and the file is replaced.
    ecriture_instance(exemple, "./stdout", accepter(noms));
    if (noms != std::vector<std::string>{"./stdout"}) throw platform::Failure("hook not asked");
  });
  EXPECT_EQ(enfant.statut, 0) << enfant.erreur;
  EXPECT_EQ(enfant.sortie, "");
  EXPECT_EQ(lire("stdout"), texte_exemple);
}

TEST_F(FichierInstance, LaConfirmationConsoleNeRefuseQueSurNExactement) {
  const std::string question = "Quadravel - ecriture_instance : le fichier 'f' existe deja. Voulez-vous l'ecraser ? [O/n]\n";
  struct cas {
    std::string entree;
    bool refuse;
  };
  // Only the first line of the input counts, and it must be exactly "n", with or without a line
  // feed. An empty line, a capital, a trailing blank or a carriage return all let the overwrite go
  // ahead.
  const cas table[] = {{"n\n", true}, {"n", true},      {"n\nencore\n", true}, {"\n", false}, {"N\n", false},
                       {"o\n", false}, {"non\n", false}, {"n \n", false},       {"n\r\n", false}};
  for (const cas& c : table) {
    SCOPED_TRACE("\"" + c.entree + "\"");
    ecrire("f", "ancien\n");
    harness::resultat_enfant enfant =
        harness::executer_dans_enfant(dossier.chemin, c.entree, [] { ecriture_instance(exemple, "f"); });
    EXPECT_EQ(enfant.sortie, question);
    EXPECT_EQ(enfant.statut, c.refuse ? 2 : 0);
    EXPECT_EQ(enfant.erreur, c.refuse ? rapport_fatal("Resolution.Ecriture_refusee") : "");
    EXPECT_EQ(lire("f"), c.refuse ? "ancien\n" : texte_exemple);
  }
}

TEST_F(FichierInstance, UneEntreeTermineePendantLaConfirmationDonneEndOfFile) {
  ecrire("f", "ancien\n");
  // An input with no line at all is not an empty answer: "\n" accepts the overwrite, whereas the
  // end of the input raises End_of_file and the file stays as it was. This goes through
  // ecriture_plateau, which asks the same way when no hook is given.
  harness::resultat_enfant enfant = harness::executer_dans_enfant(dossier.chemin, "", [] { ecriture_plateau(plateau_of_instance(exemple), "f"); });
  EXPECT_EQ(enfant.statut, 2);
  EXPECT_EQ(enfant.erreur, rapport_fatal("End_of_file"));
  EXPECT_EQ(lire("f"), "ancien\n");
  EXPECT_THAT(noms_dans(dossier.chemin), ElementsAre("f"));
}

TEST_F(FichierInstance, PrintPieceResteDansLeTamponJusquAuVidage) {
  harness::resultat_enfant enfant = harness::executer_dans_enfant(dossier.chemin, "", [] {
    print_piece(piece{1, 2, 3, -4});
    struct stat sortie {};
    ::fstat(STDOUT_FILENO, &sortie);
    // The size is still 0 inside the action, so the piece is waiting in the buffer; it appears in
    // the captured output once the child has ended.
    if (sortie.st_size != 0) throw platform::Failure("flushed");
  });
  EXPECT_EQ(enfant.statut, 0) << enfant.erreur;
  EXPECT_EQ(enfant.sortie, "-4 3 2 1\n");
}

TEST_F(FichierInstance, LesImpressionsEcriventSurStdout) {
  plateau troue = plateau_of_instance(exemple);
  // The example has one column and two rows, so (0, 1) is its second piece. Emptied, it is printed
  // as "0 0 0 0".
  troue.matrix.at(0, 1) = Case{};
  harness::resultat_enfant enfant = harness::executer_dans_enfant(dossier.chemin, "", [&] {
    print_instance(exemple);
    print_plateau(troue);
  });
  EXPECT_EQ(enfant.statut, 0) << enfant.erreur;
  EXPECT_EQ(enfant.sortie, texte_exemple + "1 2 4\n4 3 2 1\n0 0 0 0\n");
}

TEST_F(FichierInstance, TestEcritureSortUneInstanceAuHasardDeFormeParDefaut) {
  harness::resultat_enfant enfant = harness::executer_dans_enfant(dossier.chemin, "", [] {
    // The generator is initialised in the child, the process that draws the instance.
    initialiser_generateur();
    test_ecriture();
  });
  ASSERT_EQ(enfant.statut, 0) << enfant.erreur;
  // Reading the output back also shows that it is a well-formed instance, since malformed text
  // would raise an error here.
  instance inst = relire(enfant.sortie);
  EXPECT_EQ(inst.m, 1);
  EXPECT_EQ(inst.n, 2);
  EXPECT_EQ(inst.c, 4);
  for (const piece& p : inst.pieces)
    for (int couleur : {p.bas, p.gauche, p.haut, p.droite}) {
      EXPECT_GE(couleur, 1);
      EXPECT_LE(couleur, 4);
    }
}

TEST_F(FichierInstance, UnPlateauEcritPuisReluARempliSesCasesVides) {
  plateau troue = plateau_of_instance(exemple);
  troue.matrix.at(0, 0) = Case{};
  troue.issu_resolution = true;
  ecriture_plateau(troue, chemin("plateau"), jamais_appele);
  // The text has no mark for a blank cell and writes it as four zeros, and nothing in it records
  // issu_resolution. Reading back therefore gives a piece of zeros, not an empty cell, and the
  // flag returns to false.
  EXPECT_EQ(lire("plateau"), "1 2 4\n0 0 0 0\n4 2 1 3\n");
  plateau relu = lecture_plateau(chemin("plateau"));
  EXPECT_FALSE(relu.issu_resolution);
  EXPECT_EQ(relu.matrix.at(0, 0), Case(piece{0, 0, 0, 0}));
  EXPECT_EQ(relu.matrix.at(0, 1), Case(exemple.pieces[1]));
  // On a 2 by 2 board the cell (1, 1) is the last one, so it must receive the fourth piece line.
  ecrire("trois", "2 2 4\n1 1 1 1\n2 2 2 2\n3 3 3 3\n4 4 4 4\n");
  EXPECT_EQ(lecture_plateau(chemin("trois")).matrix.at(1, 1), Case(piece{4, 4, 4, 4}));
}
