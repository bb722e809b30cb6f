// corvish from its first dialog to its end, run as a user would: how it starts, how it ends,
// and how a failure in its start or end ends it.
#include <gtest/gtest.h>

#include "tests/programs/pilote_corvish.hpp"

namespace {

using pilote::Corvish;

// Drives the program through scripted dialog answers and real key presses, then compares its exit
// status, standard output and standard error with what is expected. A test starts the run,
// alternates dialogue(), which gives the arguments of the dialog now open, with repondre(), which
// answers it, and finishes with quitter() or fin(). A dialog answered with status 1 counts as
// cancelled. The fields m_, n_ and c_ have to match the run before instance_vue() reads the board.
const std::string ligne_depart = "Lancement de l'interface utilisateur en cours ...";

struct parametres {
  int m;
  int n;
  int c;
};

class CorvishDepart : public Corvish, public ::testing::WithParamInterface<parametres> {};

TEST_P(CorvishDepart, AsksItsParametersInOrderThenShowsTheirBoardAndEndsOnEscapeWithStatus0) {
  const parametres p = GetParam();
  lancer();
  EXPECT_EQ(dialogue(), pilote::information("Lancement de l'interface utilisateur du Quadravel en cours..."));
  EXPECT_TRUE(harness::fenetres_de_titre("Quadravel").empty()) << "no window before the start dialog is closed";
  repondre(0);

  EXPECT_EQ(dialogue(), pilote::curseur("Veuillez choisir le nombre de colonnes"));
  fenetre_ = attendre_fenetre();
  // The window opens at 700 by 700 while the columns slider is still unanswered; it can take the
  // board's size only once the parameters are known.
  EXPECT_EQ(taille(), (harness::dimensions{700, 700}));
  repondre(0, std::to_string(p.m) + "\n");
  repondre_curseur("Veuillez choisir le nombre de lignes", p.n);
  repondre_curseur("Veuillez choisir le nombre de couleurs", p.c);
  refuser_echelle(p.c);
  m_ = p.m;
  n_ = p.n;
  c_ = p.c;

  // The title is waited for before the size and the board are read, because the window exists
  // earlier with other dimensions. For 3 columns and 2 rows the size is 64 * 3 + 20 = 212 by 64 *
  // 2 + 20 = 148.
  attendre_titre(titre_parametres(p.m, p.n, p.c));
  EXPECT_EQ(taille(), (harness::dimensions{64 * p.m + 20, 64 * p.n + 20}));
  const Resolution::instance vue = instance_vue();
  for (const Resolution::piece& q : vue.pieces)
    for (int couleur : {q.bas, q.gauche, q.haut, q.droite}) EXPECT_TRUE(couleur >= 1 && couleur <= p.c) << couleur;

  const harness::resultat_programme r = quitter();
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, pilote::debut_sortie + pilote::ligne_adieu);
  EXPECT_EQ(r.erreurs.find("Fatal error"), std::string::npos) << r.erreurs;
}

INSTANTIATE_TEST_SUITE_P(Tailles, CorvishDepart,
                         ::testing::Values(parametres{3, 2, 4}, parametres{1, 1, 1}, parametres{16, 11, 9}));

class CorvishDepartAnnule : public Corvish, public ::testing::WithParamInterface<int> {};

TEST_P(CorvishDepartAnnule, AnyStartDialogCancelledEndsWithStatus2AndTheDialogsStatus) {
  const int annule = GetParam();  // the number of the start dialog that is cancelled
  lancer();
  // With annule = 3 the loop accepts dialogs 1 and 2, and the third is cancelled below. The call
  // count then has to be 3, which shows that no later question was asked.
  for (int numero = 1; numero < annule; ++numero) {
    dialogue();
    repondre(0, numero == 1 ? "" : "2\n");
  }
  dialogue();
  if (annule == 1) {
    EXPECT_TRUE(harness::fenetres_de_titre("Quadravel").empty()) << "no window yet";
  }
  repondre(1);
  const harness::resultat_programme r = fin();
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, ligne_depart);
  EXPECT_EQ(r.erreurs, "Fatal error: exception Interface.Error_Annule(1)\n");
  EXPECT_EQ(zenity_.nombre_appels(), annule);
}

INSTANTIATE_TEST_SUITE_P(Dialogues, CorvishDepartAnnule, ::testing::Values(1, 2, 3, 4));

// Too many rows are refused only after the colours and the scale have been asked: one start
// dialog, three sliders and the scale make the 5 calls. The start test above accepts 11 rows, so
// the two tests hold the limit from both sides.
TEST_F(Corvish, RowsAnswerOf12EndsWithErreurTropGrandV) {
  lancer();
  dialogue();
  repondre(0);
  repondre_curseur("Veuillez choisir le nombre de colonnes", 3);
  repondre_curseur("Veuillez choisir le nombre de lignes", 12);
  repondre_curseur("Veuillez choisir le nombre de couleurs", 4);
  refuser_echelle(4);
  const harness::resultat_programme r = fin();
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, ligne_depart);
  EXPECT_EQ(r.erreurs, "Fatal error: exception Interface.Erreur_trop_grand_v\n");
  EXPECT_EQ(zenity_.nombre_appels(), 5);
}

TEST_F(Corvish, FarewellDialogClosedEndsWithStatus2AfterTheWindowIsClosed) {
  demarrer(2, 2, 3);
  taper({"Escape"});
  EXPECT_EQ(dialogue().at(0), "--info");
  // The window has to be gone while the farewell dialog is still open. Cancelling that dialog
  // changes the status to 2, yet the farewell line is in the output all the same.
  EXPECT_FALSE(existe());
  repondre(1);
  const harness::resultat_programme r = fin();
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, pilote::debut_sortie + pilote::ligne_adieu);
  EXPECT_EQ(r.erreurs, "Fatal error: exception Interface.Error_Annule(1)\n");
}

TEST_F(Corvish, KeysTypedBeforeEscapeAreHandledFirstAndNothingAfterItIs) {
  demarrer(2, 1, 2);
  // Typed in one go: the help dialog opens first; Escape and the keys after it wait.
  taper({"h", "Escape", "h"});
  EXPECT_EQ(dialogue().at(2), pilote::titre_aide);
  repondre(0);
  // The Escape typed ahead ends the run by itself: no key is pressed again, since the window
  // may already be gone.
  const std::vector<std::string> adieu = dialogue();
  EXPECT_EQ(adieu.at(0), "--info");
  EXPECT_FALSE(existe()) << "the window is still open during the farewell dialog";
  repondre(0);
  const harness::resultat_programme r = fin();
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.sortie, pilote::debut_sortie + "Ouverture de l'aide ..." + pilote::ligne_adieu);
  // Five dialogs belong to the start, then come one help and one farewell. A second help dialog
  // from the last h would make 8.
  EXPECT_EQ(zenity_.nombre_appels(), 7);
}

// A window destroyed by another client ends the run through the fatal-error path, the output
// still in the buffer written first: while it waits for a key, and when a dialog open meanwhile
// returns.
class CorvishFenetreDetruite : public Corvish, public ::testing::WithParamInterface<bool> {};

TEST_P(CorvishFenetreDetruite, EndsWithStatus2AndGraphicFailureAfterItsBufferedOutput) {
  const bool pendant_un_dialogue = GetParam();
  demarrer(2, 2, 3);
  synchroniser();  // back in its wait
  if (pendant_un_dialogue) {
    taper({"n"});
    dialogue();
  }
  harness::sortie_outil({"xdotool", "windowclose", fenetre_});
  if (pendant_un_dialogue) repondre(0, "3\n");
  ASSERT_TRUE(se_termine()) << "corvish goes on without its window";
  const harness::resultat_programme r = fin();
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, pilote::debut_sortie + "Ouverture de l'aide ...");
  EXPECT_EQ(r.erreurs, "Fatal error: exception Graphics.Graphic_failure(\"the window was destroyed\")\n");
  EXPECT_EQ(zenity_.nombre_appels(), pendant_un_dialogue ? 7 : 6);
}

INSTANTIATE_TEST_SUITE_P(Moments, CorvishFenetreDetruite, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& cas) {
                           return std::string(cas.param ? "DuringADialog" : "WhileWaiting");
                         });

}  // namespace
