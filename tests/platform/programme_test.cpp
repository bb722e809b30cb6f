/*
 * Runs small bodies in a child process and compares its exit status, standard output and standard
 * error with what the end of a program must give. The first test goes through a table of bodies
 * that return or throw, each run after some text has been written. The second makes standard
 * output unwritable, so that the failure comes from the text still waiting to go out.
 */
#include "platform/programme.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/console.hpp"
#include "platform/erreurs.hpp"
#include "temps/commande.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

using namespace std::string_literals;

struct cas_de_fin {
  const char* description;
  std::function<void()> entree;
  int statut;
  std::string erreur;
};

// Each ending of a program as the child shows it: its status and its report, the text written
// before the error always out on standard output.
TEST(Programme, ChaqueErreurFinitAvecSonRapportEtLeStatut2) {
  // Literals with the s suffix keep their NUL bytes, where a plain char pointer would stop at the
  // first. The quoted texts expect short escapes for newline, tab and return, and three decimal
  // digits for other control bytes: 0x1f gives \031 and 0x7f gives \127, while bytes from 0x80 up
  // pass unchanged. The Test.Brut text is expected raw, without quotes or escapes.
  const cas_de_fin cas[] = {
      {"a normal end", [] {}, 0, ""},
      {"no payload", [] { throw platform::End_of_file(); }, 2, "Fatal error: exception End_of_file\n"},
      {"an integer", [] { throw Temps::Error_Annule(1); }, 2, "Fatal error: exception Temps.Error_Annule(1)\n"},
      {"a text with quotes and a backslash", [] { throw platform::Failure("a \"b\" \\ c"); }, 2,
       "Fatal error: exception Failure(\"a \\\"b\\\" \\\\ c\")\n"},
      {"control characters, UTF-8 and other bytes",
       [] { throw platform::Failure("a\nb\tc\rd\0e\x01\x1f\x7f \xc3\xa9\xff~"s); }, 2,
       "Fatal error: exception Failure(\"a\\nb\\tc\\rd\\000e\\001\\031\\127 \xc3\xa9\xff~\")\n"},
      {"a system error naming a file with a NUL byte",
       [] { throw platform::Sys_error("x\0y.txt: Invalid argument"s); }, 2,
       "Fatal error: exception Sys_error(\"x\\000y.txt: Invalid argument\")\n"},
      {"a report that holds a NUL byte itself", [] { throw platform::Exception("Test.Brut", "a\0b"s); },
       2, "Fatal error: exception Test.Brut(a\0b)\n"s},
      {"a system error", [] { throw platform::Sys_error("x/y: No such file or directory"); }, 2,
       "Fatal error: exception Sys_error(\"x/y: No such file or directory\")\n"},
      {"a text and two integers", [] { throw platform::Match_failure("f.ml", 3, -4); }, 2,
       "Fatal error: exception Match_failure(\"f.ml\", 3, -4)\n"},
      {"memory", [] { throw std::bad_alloc(); }, 2, "Fatal error: exception Out_of_memory\n"},
      {"a library error", [] { throw std::length_error("vector"); }, 2,
       "Fatal error: exception Failure(\"vector\")\n"},
  };
  harness::dossier_temporaire dossier;
  for (const cas_de_fin& c : cas) {
    SCOPED_TRACE(c.description);
    harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [&c] {
      platform::console::ecrire("avant");
      c.entree();
    });
    EXPECT_EQ(r.statut, c.statut);
    // Checked for the throwing cases too: an error must not lose text written earlier without a
    // flush.
    EXPECT_EQ(r.sortie, "avant");
    EXPECT_EQ(r.erreur, c.erreur);
  }
}

// Text that cannot reach standard output at the end is an error, not a success.
TEST(Programme, UnVidageFinalQuiEchoueFinitEnErreur) {
  harness::dossier_temporaire dossier;
  harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [] {
    // Opening /dev/full succeeds and only writes to it fail, with ENOSPC, so the error shows when
    // the text is pushed out.
    int plein = ::open("/dev/full", O_WRONLY);
    // A failed setup also ends with status 2; its different report is what keeps the test from
    // passing by accident.
    if (plein < 0 || ::dup2(plein, STDOUT_FILENO) < 0) throw platform::Failure("/dev/full");
    platform::console::ecrire("perdu");
  });
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreur, "Fatal error: exception Sys_error(\"No space left on device\")\n");
}

}  // namespace
