#include "platform/console.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/erreurs.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/processus_enfant.hpp"

namespace {

// Whether the terminal side of a pseudo-terminal has something to read.
bool quelque_chose_arrive(int maitre) {
  pollfd attente{maitre, POLLIN, 0};
  return ::poll(&attente, 1, 200) == 1;
}

// On a terminal too, lines stay in the buffer until a flush: the buffer is full, not by line.
TEST(SortieStandard, UnTerminalNeRecoitRienAvantLeVidage) {
  int maitre = -1, esclave = -1;
  ASSERT_EQ(::openpty(&maitre, &esclave, nullptr, nullptr, nullptr), 0);
  harness::dossier_temporaire dossier;
  harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [maitre, esclave] {
    // Before the first write: a stream that found a terminal here would buffer by line.
    if (::dup2(esclave, STDOUT_FILENO) < 0) throw platform::Failure("dup2");
    platform::console::ecrire("une ligne\n");
    if (quelque_chose_arrive(maitre)) throw platform::Failure("written before the flush");
    platform::console::vider();
    if (!quelque_chose_arrive(maitre)) throw platform::Failure("not written by the flush");
  });
  ::close(maitre);
  ::close(esclave);
  EXPECT_EQ(r.statut, 0) << r.erreur;
}

TEST(SortieStandard, LireUneLigneVideDAbordLaSortie) {
  harness::dossier_temporaire dossier;
  harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "oui\ndernière", [] {
    platform::console::ecrire("question ? ");
    std::string premiere = platform::console::lire_ligne();
    if (::lseek(STDOUT_FILENO, 0, SEEK_END) != 11) throw platform::Failure("the question was not flushed");
    std::string seconde = platform::console::lire_ligne();
    platform::console::ecrire("[" + premiere + "][" + seconde + "]");
    platform::console::lire_ligne();
  });
  EXPECT_EQ(r.sortie, "question ? [oui][dernière]");
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreur, "Fatal error: exception End_of_file\n");
}

TEST(SortieStandard, EcrireEntierEnDecimal) {
  harness::dossier_temporaire dossier;
  harness::resultat_enfant r = harness::executer_dans_enfant(dossier.chemin, "", [] {
    for (long long valeur : {0LL, 7LL, -42LL, LLONG_MAX, LLONG_MIN}) {
      platform::console::ecrire_entier(valeur);
      platform::console::ecrire(" ");
    }
  });
  EXPECT_EQ(r.sortie, "0 7 -42 9223372036854775807 -9223372036854775808 ");
}

}  // namespace
