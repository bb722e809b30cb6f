#include "resolution/solveur.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "resolution/verification.hpp"
#include "tests/harness/sortie_standard.hpp"

using namespace Resolution;
using harness::avec_sortie_vers;
using harness::sortie_de;

// Allocations are counted while compter_allocations is set, so that a test can show that a
// piece of code allocates nothing, or nothing per search node.
namespace {
bool compter_allocations = false;
long allocations = 0;
}  // namespace

// Out of line, so that the compiler does not pair a new expression with the free it would see.
[[gnu::noinline]] void* operator new(std::size_t taille) {
  if (compter_allocations) ++allocations;
  if (void* bloc = std::malloc(taille == 0 ? 1 : taille)) return bloc;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* bloc) noexcept { std::free(bloc); }
[[gnu::noinline]] void operator delete(void* bloc, std::size_t) noexcept { std::free(bloc); }

namespace {

// The hook's own refusal, to tell it from the solver's exceptions.
struct Refus_du_hook : platform::Exception {
  Refus_du_hook() : Exception("Test.Refus_du_hook") {}
};

// Everything a solve showed: its output, the boards its hook saw, and how it ended.
struct deroulement {
  std::string sortie;
  std::vector<plateau> vus;
  std::optional<plateau> resultat;
  std::string exception;  // the printed name and payload, empty when a board was returned
};

// Solves inst with a hook that records each board and prints it as the default hook does;
// the hook raises Refus_du_hook on its call number refus (from 1), never when refus is 0.
deroulement resoudre(const instance& inst, std::size_t refus = 0) {
  deroulement d;
  affichage hook = [&d, refus](const plateau& p) {
    d.vus.push_back(p);
    if (d.vus.size() == refus) throw Refus_du_hook();
    print_plateau(p);
  };
  d.sortie = sortie_de([&] {
    try {
      d.resultat = resoud_naivement(inst, hook);
    } catch (const platform::Exception& e) {
      d.exception = e.what();
    }
  });
  return d;
}

// The texts of a solve, spelled as the solver writes them.
const std::string dieses(94, '#');
const std::string tete = dieses + "\nAppel a 'resoud_naivement' avec l'instance suivante :\n";
const std::string annonce = "\n\nUne solution a été trouvée. La voici :\n";
const std::string cadre = "###############";
const std::string message_aucune = "\n\nAucune solution n'a été trouvée.\n";
const std::string message_incomplet = "\n\nLa plateau construit n'est pas structurelement correct.\n Erreur de construction !";

std::string noeud(int i, int j) {
  return "\t" + std::string(48, '$') + "\n" + "\n#\nAppel a 'resoud_naivement_aux' avec  Indices : icourant=" +
         std::to_string(i) + " et jcourant=" + std::to_string(j) + " !\n" + "\t$\n\tLe plateau courant est :\n";
}

// The instance text format: header m n c, then droite haut gauche bas per piece.
std::string texte(const instance& inst) {
  std::string t = std::to_string(inst.m) + " " + std::to_string(inst.n) + " " + std::to_string(inst.c) + "\n";
  for (const piece& q : inst.pieces)
    t += std::to_string(q.droite) + " " + std::to_string(q.haut) + " " + std::to_string(q.gauche) + " " +
         std::to_string(q.bas) + "\n";
  return t;
}
std::string texte(const plateau& p) { return texte(instance_of_plateau(p)); }

std::string liste_des_candidats(const std::vector<plateau>& candidats) {
  std::string t = "\n\n\tVoila tout les plateaux renvoyés :";
  for (const plateau& p : candidats) t += "\n" + texte(p);
  return t + "\n\n\t" + std::to_string(candidats.size()) + " candidats solutions ont été trouvés.";
}

// A board of m columns and n rows from its cells in board order.
plateau plateau_de(int m, int n, std::vector<Case> cases, bool issu_resolution = true) {
  return plateau{9, n, m, matrix_of_list(cases, m, n), issu_resolution};
}

const std::nullopt_t _ = std::nullopt;
const piece a{1, 2, 3, 4};  // bas 1, gauche 2, haut 3, droite 4
const piece b{5, 4, 6, 7};  // fits to the right of a; a does not fit to its right
const piece d{5, 6, 7, 8};  // fits beside neither a nor b
const piece e{0, 5, 0, 5};  // fits to the right of itself

// One visited node: the cell it fills next and its board.
struct visite {
  int i;
  int j;
  plateau p;
};

enum class fin { solution, aucune_solution, incomplet };

struct cas_de_resolution {
  const char* nom;
  instance inst;
  std::vector<visite> noeuds;  // in the order of the search
  fin issue;
  std::vector<plateau> candidats;  // the solution alone, or the boards shown before the verdict
};

// The whole output and hook sequence that a case's nodes and ending imply.
void verifier(const cas_de_resolution& k) {
  SCOPED_TRACE(k.nom);
  plateau vide = plateau_de(k.inst.m, k.inst.n, std::vector<Case>(std::size_t(k.inst.m * k.inst.n)), false);
  vide.c = k.inst.c;
  std::string attendue = tete + texte(k.inst) + texte(vide);
  std::vector<plateau> vus{vide};
  for (const visite& v : k.noeuds) {
    attendue += noeud(v.i, v.j) + texte(v.p);
    vus.push_back(v.p);
  }
  std::string exception;
  switch (k.issue) {
    case fin::solution:
      attendue += annonce + cadre + "\n" + texte(k.candidats[0]) + cadre + liste_des_candidats(k.candidats) +
                  annonce + texte(k.candidats[0]);
      vus.insert(vus.end(), 3, k.candidats[0]);
      break;
    case fin::aucune_solution:
      attendue += message_aucune;
      exception = "Resolution.Aucune_solution";
      break;
    case fin::incomplet:
      attendue += liste_des_candidats(k.candidats) + message_incomplet;
      vus.insert(vus.end(), k.candidats.begin(), k.candidats.end());
      exception = "Resolution.Mauvais_tableau";
      break;
  }
  deroulement obtenu = resoudre(k.inst);
  EXPECT_EQ(obtenu.sortie, attendue);
  EXPECT_EQ(obtenu.vus, vus);
  EXPECT_EQ(obtenu.exception, exception);
  if (k.issue == fin::solution) {
    EXPECT_EQ(obtenu.resultat, k.candidats[0]);
  } else {
    EXPECT_FALSE(obtenu.resultat.has_value());
  }
}

plateau deux_sur_un(Case gauche, Case droite) { return plateau_de(2, 1, {gauche, droite}); }

}  // namespace

TEST(ResoudNaivement, UnePieceSurUneCaseAvecLAffichageParDefaut) {
  instance inst{4, 1, 1, {piece{4, 3, 2, 1}}};
  std::optional<plateau> resultat;
  std::string sortie = sortie_de([&] { resultat = resoud_naivement(inst); });
  std::string attendue = dieses + "\n" + "Appel a 'resoud_naivement' avec l'instance suivante :\n" +
                         "1 1 4\n1 2 3 4\n" +  // the instance
                         "1 1 4\n0 0 0 0\n" +  // the start board, from its creation
                         noeud(0, 0) + "1 1 4\n0 0 0 0\n" + noeud(0, 1) + "1 1 4\n1 2 3 4\n" +
                         "\n\nUne solution a été trouvée. La voici :\n" + "###############\n" + "1 1 4\n1 2 3 4\n" +
                         "###############" + "\n\n\tVoila tout les plateaux renvoyés :" + "\n" + "1 1 4\n1 2 3 4\n" +
                         "\n\n\t" + "1" + " candidats solutions ont été trouvés." +
                         "\n\nUne solution a été trouvée. La voici :\n" + "1 1 4\n1 2 3 4\n";
  EXPECT_EQ(sortie, attendue);
  ASSERT_TRUE(resultat.has_value());
  EXPECT_EQ(*resultat, (plateau{4, 1, 1, matrice<Case>(1, 1, piece{4, 3, 2, 1}), true}));
}

TEST(ResoudNaivement, SortieEtAppelsDuHookSelonLesCas) {
  const plateau vide21 = plateau_de(2, 1, {_, _}, false);
  const plateau ab = deux_sur_un(a, b);
  const std::vector<cas_de_resolution> cas{
      {"2x1 [a, b]", {9, 1, 2, {a, b}}, {{0, 0, vide21}, {1, 0, deux_sur_un(a, _)}, {0, 1, ab}}, fin::solution, {ab}},
      {"2x1 [b, a]: b alone leads nowhere, then a",
       {9, 1, 2, {b, a}},
       {{0, 0, vide21}, {1, 0, deux_sur_un(b, _)}, {1, 0, deux_sur_un(a, _)}, {0, 1, ab}},
       fin::solution,
       {ab}},
      {"2x1, neither piece fits beside the other",
       {9, 1, 2, {a, d}},
       {{0, 0, vide21}, {1, 0, deux_sur_un(a, _)}, {1, 0, deux_sur_un(d, _)}},
       fin::aucune_solution,
       {}},
      {"2x1, one piece", {9, 1, 2, {a}}, {{0, 0, vide21}, {1, 0, deux_sur_un(a, _)}}, fin::incomplet,
       {deux_sur_un(a, _)}},
      {"2x1, no pieces: the start board is the one candidate", {9, 1, 2, {}}, {{0, 0, vide21}}, fin::incomplet,
       {vide21}},
      {"m = 0: the start board is the solution, whatever the pieces",
       {9, 3, 0, {a}},
       {{0, 0, plateau_de(0, 3, {}, false)}},
       fin::solution,
       {plateau_de(0, 3, {}, false)}},
      {"n = 0", {9, 0, 2, {}}, {{0, 0, plateau_de(2, 0, {}, false)}}, fin::solution, {plateau_de(2, 0, {}, false)}},
      {"2x1, two equal pieces: the second subtree repeats the first",
       {9, 1, 2, {a, a}},
       {{0, 0, vide21}, {1, 0, deux_sur_un(a, _)}, {1, 0, deux_sur_un(a, _)}},
       fin::aucune_solution,
       {}},
      {"3x1, two equal pieces that chain: two equal candidates",
       {9, 1, 3, {e, e}},
       {{0, 0, plateau_de(3, 1, {_, _, _}, false)},
        {1, 0, plateau_de(3, 1, {e, _, _})},
        {2, 0, plateau_de(3, 1, {e, e, _})},
        {1, 0, plateau_de(3, 1, {e, _, _})},
        {2, 0, plateau_de(3, 1, {e, e, _})}},
       fin::incomplet,
       {plateau_de(3, 1, {e, e, _}), plateau_de(3, 1, {e, e, _})}},
      {"2x1, more pieces than cells: d is never placed",
       {9, 1, 2, {a, d, b}},
       {{0, 0, vide21}, {1, 0, deux_sur_un(a, _)}, {0, 1, ab}},
       fin::solution,
       {ab}},
      {"1x1, two pieces: the first fills the board",
       {9, 1, 1, {a, b}},
       {{0, 0, plateau_de(1, 1, {_}, false)}, {0, 1, plateau_de(1, 1, {a})}},
       fin::solution,
       {plateau_de(1, 1, {a})}},
  };
  for (const cas_de_resolution& k : cas) verifier(k);
}

TEST(ResoudNaivement, DeuxSurDeuxEnPreOrdreAvecLesVoisinsDuDessous) {
  // The solved board w x / y z (w bottom left) with distinct edges, its pieces listed z, y, x, w.
  const piece w{1, 2, 3, 4}, x{5, 4, 6, 7}, y{3, 8, 9, 10}, z{6, 10, 11, 12};
  auto deux_sur_deux = [](Case c00, Case c10, Case c01, Case c11) { return plateau_de(2, 2, {c00, c10, c01, c11}); };
  const plateau solution = deux_sur_deux(w, x, y, z);
  verifier({"2x2",
            {9, 2, 2, {z, y, x, w}},
            {{0, 0, plateau_de(2, 2, {_, _, _, _}, false)},
             {1, 0, deux_sur_deux(z, _, _, _)},
             {1, 0, deux_sur_deux(y, _, _, _)},
             {0, 1, deux_sur_deux(y, z, _, _)},  // nothing has y's top as its bottom
             {1, 0, deux_sur_deux(x, _, _, _)},
             {1, 0, deux_sur_deux(w, _, _, _)},
             {0, 1, deux_sur_deux(w, x, _, _)},
             {1, 1, deux_sur_deux(w, x, y, _)},
             {0, 2, solution}},
            fin::solution,
            {solution}});
}

TEST(ResoudNaivement, LExceptionDuHookPasseSansMessage) {
  const instance inst{9, 1, 2, {b, a}};
  const plateau vide21 = plateau_de(2, 1, {_, _}, false);
  struct cas {
    std::size_t refus;
    std::string apres_la_tete;  // what follows the header and the instance
  };
  const std::vector<cas> table{
      {1, ""},  // at the creation of the start board: no node trace yet
      {2, noeud(0, 0)},
      {3, noeud(0, 0) + texte(vide21) + noeud(1, 0)},
      {6, noeud(0, 0) + texte(vide21) + noeud(1, 0) + texte(deux_sur_un(b, _)) + noeud(1, 0) +
              texte(deux_sur_un(a, _)) + noeud(0, 1) + texte(deux_sur_un(a, b)) + annonce + cadre + "\n"},
  };
  for (const cas& k : table) {
    SCOPED_TRACE(k.refus);
    deroulement obtenu = resoudre(inst, k.refus);
    std::string attendue = tete + texte(inst) + (k.refus == 1 ? "" : texte(vide21)) + k.apres_la_tete;
    EXPECT_EQ(obtenu.sortie, attendue);
    EXPECT_EQ(obtenu.exception, "Test.Refus_du_hook");
    EXPECT_EQ(obtenu.vus.size(), k.refus);
    EXPECT_FALSE(obtenu.resultat.has_value());
  }
}

TEST(ResoudNaivement, UneTailleNegativeEchoueAvantToutNoeud) {
  deroulement obtenu = resoudre(instance{9, 1, -1, {a}});
  EXPECT_EQ(obtenu.sortie, tete + "-1 1 9\n4 3 2 1\n");
  EXPECT_EQ(obtenu.exception, "Invalid_argument(\"Array.make\")");
  EXPECT_TRUE(obtenu.vus.empty());
}

TEST(ResoudNaivement, NAlloueRienParNoeud) {
  // Eight plain pieces and one that fits only the first cell: every arrangement of the plain
  // ones is tried, and none completes the board.
  const piece un{1, 1, 1, 1}, deux{2, 2, 2, 2};
  instance inst{2, 3, 3, {un, un, un, un, deux, un, un, un, un}};
  long noeuds = 0;
  int nul = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(nul, 0);
  avec_sortie_vers(nul, [&] {
    compter_allocations = true;
    EXPECT_THROW(resoud_naivement(inst, [&](const plateau&) { ++noeuds; }), Aucune_solution);
    compter_allocations = false;
  });
  ::close(nul);
  EXPECT_GT(noeuds, 100000);
  EXPECT_LT(allocations, 1000);
}

TEST(ResoudNaivementAux, DonneLesCandidatsEnOrdreEtLeveLaSolutionAvecSonPlateau) {
  affichage rien = [](const plateau&) {};
  const plateau vide31 = plateau_de(3, 1, {_, _, _}, false);
  std::vector<plateau> candidats;
  sortie_de([&] { candidats = resoud_naivement_aux(rien, {e, e}, vide31, 0, 0); });
  EXPECT_EQ(candidats, (std::vector<plateau>{plateau_de(3, 1, {e, e, _}), plateau_de(3, 1, {e, e, _})}));

  std::optional<plateau> trouvee;
  sortie_de([&] {
    try {
      resoud_naivement_aux(rien, {d, b, a}, deux_sur_un(_, _), 0, 0);
    } catch (const Solution_trouvee_arg& s) {
      trouvee = s.solution;
      EXPECT_STREQ(s.what(), "Resolution.Solution_trouvee_arg");
    }
  });
  EXPECT_EQ(trouvee, deux_sur_un(a, b));
}

TEST(Myprint, LeNiveauZeroSeTaitLesAutresEcriventLaLigne) {
  struct cas {
    niveau_trace niveau;
    const char* attendue;
  };
  for (cas k : {cas{niveau_trace::zero, ""}, cas{niveau_trace::un, "texte\n"}, cas{niveau_trace::deux, "texte\n"},
                cas{niveau_trace::trois, "texte\n"}, cas{niveau_trace::quatre, "texte\n"}}) {
    EXPECT_EQ(sortie_de([&] { myprint(k.niveau, "texte"); }), k.attendue);
  }
}

TEST(Myprint, UneLigneLongueSortEntiere) {
  const std::string longue(300, 'x'), presque(250, 'y');
  EXPECT_EQ(sortie_de([&] { myprint(niveau_trace::un, longue); }), longue + "\n");
  EXPECT_EQ(sortie_de([&] { myprint(niveau_trace::un, presque, -1234567890123LL, presque, 7, longue); }),
            presque + "-1234567890123" + presque + "7" + longue + "\n");
}

TEST(Myprint, EcritTextesEtEntiersSansAllouer) {
  long avant = allocations;
  std::string sortie = sortie_de([] {
    compter_allocations = true;
    myprint(niveau_trace::un, "i=", 12, " j=", -3, std::string_view(" !"));
    myprint(niveau_trace::zero, "rien", 4);
    compter_allocations = false;
  });
  EXPECT_EQ(sortie, "i=12 j=-3 !\n");
  EXPECT_EQ(allocations, avant);
}

TEST(EstRajoutable, ChaqueVoisinRempliDoitCorrespondre) {
  // The centre of a 3×3 board, each neighbour alone in turn, matching or not.
  const piece q{1, 2, 3, 4};
  struct cas {
    const char* nom;
    position voisin;
    piece p;
    bool attendu;
  };
  const std::vector<cas> table{
      {"left, its droite = q.gauche", {0, 1}, {9, 9, 9, 2}, true},
      {"left, mismatch", {0, 1}, {9, 2, 9, 9}, false},
      {"below, its haut = q.bas", {1, 0}, {9, 9, 1, 9}, true},
      {"below, mismatch", {1, 0}, {1, 9, 9, 9}, false},
      {"right, its gauche = q.droite", {2, 1}, {9, 4, 9, 9}, true},
      {"right, mismatch", {2, 1}, {9, 9, 9, 4}, false},
      {"above, its bas = q.haut", {1, 2}, {3, 9, 9, 9}, true},
      {"above, mismatch", {1, 2}, {9, 9, 3, 9}, false},
      {"diagonal neighbours impose nothing", {0, 0}, {9, 9, 9, 9}, true},
  };
  for (const cas& k : table) {
    plateau p = plateau_de(3, 3, std::vector<Case>(9));
    p.matrix.at(k.voisin.i, k.voisin.j) = k.p;
    EXPECT_EQ(est_rajoutable(q, 1, 1, p), k.attendu) << k.nom;
  }
}

TEST(EstRajoutable, CaseOccupeeBordsEtHorsDuPlateau) {
  const piece q{1, 2, 3, 4};
  plateau p = deux_sur_un(q, _);
  EXPECT_FALSE(est_rajoutable(q, 0, 0, p));               // occupied, even by an equal piece
  EXPECT_FALSE(est_rajoutable(piece{0, 5, 0, 0}, 1, 0, p));  // q's droite is 4
  EXPECT_TRUE(est_rajoutable(piece{7, 4, 7, 7}, 1, 0, p));  // the border sides are free
  EXPECT_TRUE(est_rajoutable(q, 0, 0, deux_sur_un(_, _)));
  EXPECT_THROW(est_rajoutable(q, 0, 1, p), platform::Invalid_argument);
  EXPECT_THROW(est_rajoutable(q, 2, 0, p), platform::Invalid_argument);
  EXPECT_THROW(est_rajoutable(q, -1, 0, p), platform::Invalid_argument);
}

TEST(SuppriListe, RetireLePremierElementEgalSeulement) {
  EXPECT_EQ(suppri_liste(a, std::vector<piece>{b, a, d, a}), (std::vector<piece>{b, d, a}));
  EXPECT_EQ(suppri_liste(piece{1, 2, 3, 4}, std::vector<piece>{a}), std::vector<piece>{});
  EXPECT_EQ(suppri_liste(e, std::vector<piece>{a, b}), (std::vector<piece>{a, b}));
  EXPECT_EQ(suppri_liste(e, std::vector<piece>{}), std::vector<piece>{});
  EXPECT_EQ(suppri_liste(2, std::vector<int>{1, 2, 3, 2}), (std::vector<int>{1, 3, 2}));
}

TEST(IndicesSuivants, LesLignesAvantLesColonnes) {
  struct cas {
    int i, j, n, m;
    position attendue;
  };
  const std::vector<cas> table{
      {0, 0, 1, 2, {1, 0}}, {1, 0, 1, 2, {0, 1}},
      {2, 0, 3, 5, {3, 0}},  // 3 rows, 5 columns: still on the row
      {2, 0, 5, 3, {0, 1}},  // 5 rows, 3 columns: the last column, next row
      {0, 4, 5, 1, {0, 5}},  // the row after the last one is not bounded
      // Numbers at the ends of int: no overflow on the way.
      {0, 0, 1, INT_MIN, {0, 1}},
      {INT_MAX - 2, 0, 1, INT_MAX, {INT_MAX - 1, 0}},
      {INT_MAX - 1, 0, 1, INT_MAX, {0, 1}},
      {INT_MAX, 0, 1, INT_MAX, {0, 1}},
      {0, INT_MAX, 1, 1, {0, INT_MIN}},
  };
  for (const cas& k : table)
    EXPECT_EQ(indices_suivants(k.i, k.j, k.n, k.m), k.attendue) << k.i << "," << k.j << " n=" << k.n << " m=" << k.m;
}

TEST(ArgumentSuivant, PlaceLaPieceDansUneCopieEtAvance) {
  const plateau parent = plateau_de(2, 2, {a, _, _, _}, false);
  const plateau copie = parent;
  successeur s = argument_suivant({b, a, b}, parent, 1, 0, b);
  EXPECT_EQ(parent, copie);
  EXPECT_EQ(s.p, plateau_de(2, 2, {a, b, _, _}, true));
  EXPECT_EQ(s.restantes, (std::vector<piece>{a, b}));
  EXPECT_EQ(s.i, 0);
  EXPECT_EQ(s.j, 1);
}
