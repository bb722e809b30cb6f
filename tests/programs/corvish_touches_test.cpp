// The keys and clicks of corvish's interactive run, each pressed in the real program's window,
// with what it shows, asks and saves afterwards, and what stays when one of its steps fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <numeric>

#include "interface/aide.hpp"
#include "resolution/fichier_instance.hpp"
#include "resolution/verification.hpp"
#include "tests/programs/pilote_corvish.hpp"

namespace {

using Resolution::instance;
using Resolution::piece;

// The title the window takes when 'p' asks for a cell. It is written without accents, unlike the
// dialog that opens with it, so the two texts are compared separately.
const std::string titre_invite =
    "Quadravel : ou placer cette piece ? (Cliquer sur une case du plateau, ou 'Echap' pour annuler)";

// Adds the exchanges that several keys share. dialogue() takes the arguments of the next dialog
// and repondre() answers it, so the calls must alternate in the order in which the program asks.
class Touches : public pilote::Corvish {
protected:
  // 's' with the name `nom`: the instance written there, read back.
  instance sauvegarder(const std::string& nom) {
    taper({"s"});
    EXPECT_EQ(dialogue(), (std::vector<std::string>{
                              "--entry", "--window-icon=.monicone.ico", "--title=Quadravel",
                              "--text=Donnez un nom de fichier ou ecrire l'instance courante (au format décrit en "
                              "annexe):"}));
    repondre(0, nom + "\n");
    // Without this wait the file could be read back before the program has written it. It opens
    // and closes one help dialog, so each save adds one "Ouverture de l'aide ..." to the run's
    // output.
    synchroniser();
    return Resolution::lecture_instance((dossier_.chemin / nom).string());
  }

  // The four sliders of a piece request answered: right, top, left and bottom colours.
  void repondre_piece(const piece& p) {
    const std::vector<std::pair<std::string, int>> questions{
        {"Couleur de droite ?", p.droite}, {"Couleur du haut ?", p.haut}, {"Couleur de gauche ?", p.gauche},
        {"Couleur du bas ?", p.bas}};
    for (const auto& [question, valeur] : questions) {
      // The expected arguments depend on c_, so a test that changes the number of colours must
      // update c_ before it calls this.
      EXPECT_EQ(dialogue(), pilote::curseur_piece(question, c_));
      repondre(0, std::to_string(valeur) + "\n");
    }
  }

  // 'b' with a file holding `contenu`: the file-selection dialog answered with its path; then
  // the colour-scale request, when it comes, refused. Ends at the barrier, left open.
  // Gives whether the scale was asked (the file was read).
  bool ouvrir(const std::string& contenu, int c) {
    const std::filesystem::path fichier = dossier_.chemin / "ouverte.txt";
    harness::ecrire_fichier(fichier, contenu);
    // 'h' is typed ahead as a marker. If the file is refused, the next dialog is the help; if it
    // is read, the colour-scale request comes first. Either way a dialog arrives, so a refusal is
    // seen without waiting for a timeout.
    taper({"b", "h"});
    EXPECT_EQ(dialogue(), (std::vector<std::string>{
                              "--file-selection", "--window-icon=.monicone.ico",
                              "--title=Quadravel : ouvrir une instance", "--confirm-overwrite",
                              "--filename=" + std::filesystem::canonical(dossier_.chemin).string() + "/"}));
    repondre(0, fichier.string() + "\n");
    const std::vector<std::string> suivant = dialogue();
    // Argument 2 is the "--title=" one. On this path echelle_ keeps its value, as the run's
    // colours have not changed.
    if (suivant.at(2) == pilote::titre_aide) return false;
    EXPECT_EQ(suivant.back().rfind("--text=\nPour colorer", 0), 0u);
    repondre(1);
    // With the scale refused, the colours are expected to follow the default scale for c, which
    // instance_vue() needs later to recognise them. c must therefore be the file's own number of
    // colours if the board is read afterwards.
    echelle_ = Interface::echelle_intelligente(c);
    EXPECT_EQ(dialogue().at(2), pilote::titre_aide);
    return true;
  }

  // The center of cell (i, j) of the drawn board.
  static int centre(int k) { return 64 * k + 40; }
};

TEST_F(Touches, LineFeedAndEClearTheWindowAndChangeNothingElse) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  for (const std::string touche : {"e", "ctrl+j"}) {
    taper({touche});
    barriere();
    EXPECT_TRUE(blanche()) << touche;
    EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
    EXPECT_EQ(taille(), (harness::dimensions{212, 148}));
    repondre(0);
    // Saving also redraws the board, so the second key starts from a full window and its blank
    // check does not rest on what the first key did.
    EXPECT_EQ(sauvegarder("apres_" + touche), montree);
  }
}

TEST_F(Touches, ReturnCapitalsDigitsAndUnlistedLettersDoNothing) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  // Several of these sit next to a key that acts: Return beside the line feed sent by ctrl+j, and
  // the capital E beside 'e'.
  taper({"Return", "c", "shift+a", "shift+e", "5", "q", "z", "Tab", "Left", "shift"});
  barriere();
  EXPECT_EQ(instance_vue(), montree);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  // Five dialogs belong to the start (the information, three sliders and the colour scale); the
  // sixth is the help opened by barriere().
  EXPECT_EQ(zenity_.nombre_appels(), 6) << "only the help dialog after the start";
  repondre(0);
  const harness::resultat_programme r = quitter();
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.sortie, pilote::debut_sortie + "Ouverture de l'aide ..." + pilote::ligne_adieu);
}

TEST_F(Touches, SpaceDrawsANewRandomInstanceAndReportsIt) {
  demarrer(3, 2, 4);
  const instance avant = instance_vue();
  taper({"space"});
  barriere();
  const instance apres = instance_vue();
  // Counts on two random draws being different: a board of 3 by 2 holds 24 colours, each one of 4.
  EXPECT_NE(apres, avant);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
  EXPECT_EQ(sauvegarder("nouvelle"), apres);
  const harness::resultat_programme r = quitter();
  // The help line comes twice: once for barriere(), once for the wait inside sauvegarder().
  EXPECT_EQ(r.sortie, pilote::debut_sortie +
                          "\nVoila un exemple d'instance aléatoire, avec les paramètres suivants : m=3, n=2, c=4" +
                          "Ouverture de l'aide ...Ouverture de l'aide ..." + pilote::ligne_adieu);
}

// One key that changes a dimension: what it asks, the answer given, and the shape and window size
// expected from a run started at 3 by 2 with 4 colours.
struct nouvelle_dimension {
  std::string touche;
  std::string question;
  int valeur;
  int m;  // the run's shape afterwards
  int n;
  harness::dimensions taille;
};

class TouchesDimension : public Touches, public ::testing::WithParamInterface<nouvelle_dimension> {};

TEST_P(TouchesDimension, ResizesBlankKeepsTheInstanceForSaveAndSpaceUsesTheNewShape) {
  const nouvelle_dimension d = GetParam();
  demarrer(3, 2, 4);
  const instance premiere = instance_vue();
  taper({d.touche});
  repondre_curseur(d.question, d.valeur);
  barriere();
  EXPECT_EQ(taille(), d.taille);
  EXPECT_TRUE(blanche());
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(d.m, d.n, 4));
  repondre(0);

  // 's' saves the instance still current, then draws it in the resized window.
  EXPECT_EQ(sauvegarder("avant_espace.txt"), premiere);
  // The shape is given explicitly because the instance on show is still the one of 3 by 2, while
  // the run and its window already have the new dimensions.
  EXPECT_EQ(instance_vue(3, 2, 4), premiere);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(d.m, d.n, 4));

  taper({"space"});
  synchroniser();
  // The new instance is random, so only its number of pieces is checked: 10 for 5 columns by 2
  // rows, 9 for 3 by 3.
  EXPECT_EQ(instance_vue(d.m, d.n, 4).pieces.size(), static_cast<std::size_t>(d.m * d.n));
}

// Sizes follow 64 pixels a cell plus 20: 5 columns give 64 * 5 + 20 = 340 wide, and 3 rows give
// 212 high. The dimension that was not asked keeps its value.
INSTANTIATE_TEST_SUITE_P(
    ColonnesEtLignes, TouchesDimension,
    ::testing::Values(nouvelle_dimension{"m", "Veuillez choisir le nombre de colonnes", 5, 5, 2, {340, 148}},
                      nouvelle_dimension{"n", "Veuillez choisir le nombre de lignes", 3, 3, 3, {212, 212}}));

TEST_F(Touches, UAsksColoursAndAScaleThenSpaceDrawsWithThem) {
  demarrer(3, 2, 4);
  taper({"u"});
  repondre_curseur("Veuillez choisir le nombre de couleurs", 7);
  refuser_echelle(7);
  barriere();
  EXPECT_TRUE(blanche());
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 7));
  repondre(0);
  taper({"space"});
  synchroniser();
  // Set before instance_vue() is called without a shape, so that the board is read with the
  // colours of the new run.
  c_ = 7;
  for (const piece& p : instance_vue().pieces)
    for (int couleur : {p.bas, p.gauche, p.haut, p.droite}) EXPECT_TRUE(couleur >= 1 && couleur <= 7);
}

TEST_F(Touches, UWhoseSliderIsCancelledChangesNothing) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  taper({"u"});
  dialogue();
  // The cancel ends the whole request: no colour scale is asked after it, so the next dialog is
  // the help of barriere().
  repondre(1);
  barriere();
  EXPECT_EQ(instance_vue(), montree);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
}

TEST_F(Touches, BOpensAnInstanceFileAndTakesItsParameters) {
  demarrer(3, 2, 4);
  // Two columns, three rows and five colours, then the 2 * 3 = 6 pieces. The two dimensions
  // differ, so exchanging them would show in the window size, 148 by 212.
  const std::string texte = "2 3 5\n1 2 3 4\n5 5 5 5\n4 3 2 1\n1 1 1 1\n2 2 2 2\n3 4 5 1\n";
  EXPECT_TRUE(ouvrir(texte, 5));
  m_ = 2;
  n_ = 3;
  c_ = 5;
  EXPECT_EQ(taille(), (harness::dimensions{148, 212}));
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(2, 3, 5));
  EXPECT_EQ(instance_vue(), Resolution::lecture_instance((dossier_.chemin / "ouverte.txt").string()));
  repondre(0);
}

TEST_F(Touches, BCancelledOrUnreadableChangesNothing) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  taper({"b"});
  dialogue();
  repondre(1);
  EXPECT_FALSE(ouvrir("2 2 4\n1 1 1 1\n", 4)) << "a file short of pieces is not read";
  // ouvrir() leaves the help dialog open. It has to be closed here, or the next 'b' would wait
  // behind it.
  repondre(0);
  EXPECT_FALSE(ouvrir("1 1 4\n1 1 x 1\n", 4));
  EXPECT_EQ(instance_vue(), montree);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
}

TEST_F(Touches, BWithAFileTooWideToDrawResizesAndLeavesTheWindowBlankUnderTheOldTitle) {
  demarrer(3, 2, 4);
  std::string texte = "20 1 4\n";
  // All 20 announced pieces are present, so the reading succeeds and it is the drawing that fails.
  // By then the window has been resized to 64 * 20 + 20 = 1300 and the instance replaced, but the
  // title has not been set.
  for (int k = 0; k < 20; ++k) texte += "1 2 3 4\n";
  EXPECT_TRUE(ouvrir(texte, 4));
  EXPECT_EQ(taille(), (harness::dimensions{1300, 84}));
  EXPECT_TRUE(blanche());
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
  const instance sauvee = sauvegarder("large.txt");
  EXPECT_EQ(sauvee.m, 20);
  EXPECT_EQ(sauvee.pieces.size(), 20u);
}

TEST_F(Touches, BWhoseColourScaleFailsKeepsTheFileAndItsColoursOnly) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  // The file is opened by hand here because ouvrir() refuses the scale at its first dialog, while
  // this test must accept it and fail further on.
  harness::ecrire_fichier(dossier_.chemin / "ouverte.txt", "1 1 6\n6 5 4 3\n");
  taper({"b"});
  dialogue();
  repondre(0, (dossier_.chemin / "ouverte.txt").string() + "\n");
  // The explanation confirmed, a colour asked, then an answer that is no colour: the request fails.
  dialogue();
  repondre(0);
  EXPECT_EQ(dialogue(), pilote::information("Veuillez choisir une couleur"));
  repondre(0);
  dialogue();
  repondre(0, "pas une couleur\n");
  barriere();
  EXPECT_EQ(instance_vue(), montree) << "nothing resized or drawn";
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
  // The instance and c are the file's; n and m are the old ones.
  taper({"m"});
  // The answer is the number of columns already in use. The key is pressed for the title it sets,
  // where the file's 6 colours show beside the old 3 and 2.
  repondre_curseur("Veuillez choisir le nombre de colonnes", 3);
  barriere();
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 6));
  repondre(0);
  // The fields of an instance go colours, rows, columns, and those of a piece run opposite to its
  // line in the file: "6 5 4 3" is read as piece{3, 4, 5, 6}.
  EXPECT_EQ(sauvegarder("lue.txt"), (instance{6, 1, 1, {piece{3, 4, 5, 6}}}));
}

TEST_F(Touches, BWithAbsurdSizesLeavesTheRunGoing) {
  demarrer(3, 2, 4);
  struct fichier_absurde {
    std::string contenu;
    bool lu;  // read without complaint, so that the scale is asked
    harness::dimensions taille;
    std::string titre;
  };
  // The 16384 pieces are really written, so that the file is read and only the window's size stops
  // it: 8212 * 8212 pixels of 4 bytes make about 257 MiB.
  std::string grande_instance = "128 128 4\n";
  for (int k = 0; k < 128 * 128; ++k) grande_instance += "1 2 3 4\n";
  // The order matters: all the files are opened in one run, and a file that cannot be applied
  // leaves the size and title of an earlier one. "0 3 4" sets 20 by 212, which the next cases
  // repeat until "1 1 0" changes it. "-1 -1 4" counts as read: the product of its sizes is 1, and
  // one piece follows.
  const std::vector<fichier_absurde> fichiers{
      {"0 0 4\n", true, {20, 20}, titre_parametres(0, 0, 4)},
      {"0 3 4\n", true, {20, 212}, titre_parametres(0, 3, 4)},
      {"-1 -1 4\n1 2 3 4\n", true, {20, 212}, titre_parametres(0, 3, 4)},
      {"3 -2 4\n", false, {20, 212}, titre_parametres(0, 3, 4)},
      {"2000000000 0 4\n", true, {20, 212}, titre_parametres(0, 3, 4)},
      {"0 2147483647 4\n", true, {20, 212}, titre_parametres(0, 3, 4)},
      {"65536 65536 4\n", false, {20, 212}, titre_parametres(0, 3, 4)},
      {"-2147483648 -1 4\n", false, {20, 212}, titre_parametres(0, 3, 4)},
      {"1 1 -5\n1 1 1 1\n", true, {20, 212}, titre_parametres(0, 3, 4)},
      {"1 1 0\n1 1 1 1\n", true, {84, 84}, titre_parametres(1, 1, 0)},
      // 128 x 128 would need a window of 8212 x 8212, an image of over 256 MiB in the X
      // server: refused, the window stays as it was.
      {grande_instance, true, {84, 84}, titre_parametres(1, 1, 0)},
  };
  for (const fichier_absurde& f : fichiers) {
    SCOPED_TRACE(f.contenu);
    // The 4 only chooses the scale for a later reading of the board, which this loop does not do,
    // so it need not match each file.
    EXPECT_EQ(ouvrir(f.contenu, 4), f.lu);
    EXPECT_EQ(taille(), f.taille);
    EXPECT_EQ(harness::titre_de(fenetre_), f.titre);
    repondre(0);
  }
  // Still running: a good file is drawn, and Escape ends the run as usual.
  EXPECT_TRUE(ouvrir("2 1 3\n1 2 3 1\n3 2 1 2\n", 3));
  m_ = 2;
  n_ = 1;
  c_ = 3;
  EXPECT_EQ(instance_vue(), Resolution::lecture_instance((dossier_.chemin / "ouverte.txt").string()));
  repondre(0);
  const harness::resultat_programme r = quitter();
  EXPECT_EQ(r.statut, 0) << r.erreurs;
}

TEST_F(Touches, HShowsTheHelpAndItsCancelIsIgnored) {
  demarrer(2, 2, 2);
  taper({"h"});
  EXPECT_EQ(dialogue(), (std::vector<std::string>{"--info", "--window-icon=.monicone.ico", "--title=Quadravel : aide",
                                                  "--text=" + Interface::texte_aide, "--width=1000",
                                                  "--height=600"}));
  repondre(1);
  // A second help dialog shows that the run still handles keys after the cancelled one, and
  // accounts for the second help line in the output below.
  synchroniser();
  const harness::resultat_programme r = quitter();
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.sortie,
            pilote::debut_sortie + "Ouverture de l'aide ...Ouverture de l'aide ..." + pilote::ligne_adieu);
}

TEST_F(Touches, ICapturesTheWindowUnderTheTitleQuadravelThenRedrawsAndRetitles) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  taper({"i"});
  EXPECT_EQ(dialogue(), (std::vector<std::string>{
                            "--entry", "--window-icon=.monicone.ico", "--title=Quadravel",
                            "--text=Donnez un nom de fichier ou ecrire la capture d'ecran (au format .jpg):"}));
  // The title has already changed while the file name is being asked, before any capture is made.
  EXPECT_EQ(harness::titre_de(fenetre_), "Quadravel");
  // The quote, the spaces and the $HOME would each be altered or split by a shell if the name
  // reached one unquoted. The file must exist under exactly this name.
  repondre(0, "l'écran $HOME.png\n");
  barriere();
  const std::filesystem::path image = dossier_.chemin / "l'écran $HOME.png";
  ASSERT_TRUE(std::filesystem::exists(image));
  EXPECT_EQ(harness::sortie_outil({"identify", "-format", "%wx%h", image.string()}), "212x148");
  EXPECT_EQ(instance_vue(), montree);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);

  // Cancelled in its file-name dialog: the title stays "Quadravel".
  taper({"i"});
  dialogue();
  repondre(1);
  barriere();
  // The title with the parameters comes back only after a completed capture. A later test uses
  // this to put a recognisable title on the window.
  EXPECT_EQ(harness::titre_de(fenetre_), "Quadravel");
}

TEST_F(Touches, PPlacesTheAskedPieceInTheClickedCell) {
  demarrer(3, 2, 4);
  instance attendue = instance_vue();
  taper({"p"});
  repondre_piece(piece{4, 3, 2, 1});
  EXPECT_EQ(dialogue(), pilote::information("Quadravel : où placer cette pièce ? (Cliquer sur une case du "
                                            "plateau, ou 'Echap' pour annuler)"));
  EXPECT_EQ(harness::titre_de(fenetre_), titre_invite);
  // Clicked while the instruction dialog is still open. The click waits in the window's queue and
  // is taken once the dialog is answered.
  harness::cliquer(fenetre_, centre(1), 30);
  repondre(0);
  barriere();
  // Pieces are listed row by row from the bottom: x = 104 is column 1 and y = 30 is row 0, hence
  // index 0 * 3 + 1.
  attendue.pieces[1] = piece{4, 3, 2, 1};
  EXPECT_EQ(instance_vue(), attendue);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
  const harness::resultat_programme r = quitter();
  EXPECT_EQ(r.sortie, pilote::debut_sortie + "Vous avez cliqué en x=104, et y=30. Cela vous conviend ?" +
                          "Ouverture de l'aide ..." + pilote::ligne_adieu);
}

TEST_F(Touches, PCancelledOrOutsideTheBoardChangesNothingAndLeavesThePrompt) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  // Escape in the click wait.
  taper({"p"});
  repondre_piece(piece{1, 1, 1, 1});
  dialogue();
  // Typed while the dialog is open, so the wait for a click receives it. There, Escape gives up
  // the placing only; read by the main loop it would end the run.
  taper({"Escape"});
  repondre(0);
  barriere();
  EXPECT_EQ(harness::titre_de(fenetre_), titre_invite);
  repondre(0);
  // A click right of the board.
  taper({"p"});
  repondre_piece(piece{1, 1, 1, 1});
  dialogue();
  // x = 202 is just past the board, which ends at 8 + 64 * 3 = 200, yet still inside the window,
  // 212 pixels wide.
  harness::cliquer(fenetre_, 64 * 3 + 10, 30);
  repondre(0);
  EXPECT_EQ(dialogue(), pilote::information(
                            "Quadravel : où placer cette pièce ? La coordonnée horizontale n'est pas valide"));
  repondre(0);
  // A piece request cancelled at its second slider asks no more.
  taper({"p"});
  dialogue();
  repondre(0, "2\n");
  dialogue();
  repondre(1);
  barriere();
  EXPECT_EQ(instance_vue(), montree);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_invite);
  repondre(0);
}

TEST_F(Touches, ClickPlacesAPieceTheLeftMarginCountingForColumn0) {
  demarrer(3, 2, 4);
  instance attendue = instance_vue();
  // x = 5 lies in the 8-pixel margin and still counts for column 0; y = 104 is row 1. The piece
  // replaced is therefore 1 * 3 + 0 = 3.
  harness::cliquer(fenetre_, 5, centre(1));
  repondre_piece(piece{2, 2, 3, 3});
  barriere();
  attendue.pieces[3] = piece{2, 2, 3, 3};
  EXPECT_EQ(instance_vue(), attendue);
  repondre(0);
  // Right of the board: the four sliders, then nothing.
  harness::cliquer(fenetre_, 64 * 3 + 10, 20);
  repondre_piece(piece{1, 1, 1, 1});
  barriere();
  EXPECT_EQ(instance_vue(), attendue);
  repondre(0);
}

TEST_F(Touches, ClickAfterMAndNReadsTheSamePiecesInTheRunsShape) {
  // 2 by 3 and 3 by 2 both hold six pieces, so the list still fits the run's shape once both
  // sliders are answered, and a click can place into it.
  demarrer(2, 3, 4);
  const instance deux_sur_trois = instance_vue();
  taper({"m"});
  repondre_curseur("Veuillez choisir le nombre de colonnes", 3);
  taper({"n"});
  repondre_curseur("Veuillez choisir le nombre de lignes", 2);
  // The click is placed from the bottom of the window: only once it has its new height.
  attendre_titre(titre_parametres(3, 2, 4));
  harness::cliquer(fenetre_, 20, centre(1));
  repondre_piece(piece{1, 1, 1, 1});
  barriere();
  m_ = 3;
  n_ = 2;
  instance attendue{4, 2, 3, deux_sur_trois.pieces};
  // Cell (0, 1) is index 1 * 3 + 0 = 3 with the new three columns; with the former two it would
  // have been index 2.
  attendue.pieces[3] = piece{1, 1, 1, 1};
  EXPECT_EQ(instance_vue(), attendue);
  EXPECT_EQ(taille(), (harness::dimensions{212, 148}));
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
}

// A click made while the rows slider is open counts for the cell it was made on, though the
// answer resizes the window (and moves its bottom) before the click is handled.
TEST_F(Touches, ClickMadeWhileNIsOpenPlacesIntoTheCellClickedNotTheOneThereAfterTheResize) {
  demarrer(2, 2, 3);
  const instance premiere = instance_vue();
  taper({"m"});
  repondre_curseur("Veuillez choisir le nombre de colonnes", 1);
  attendre_titre(titre_parametres(1, 2, 3));
  // The click below is worked out from this height, so the test stops here if the window does not
  // have it.
  ASSERT_EQ(taille(), (harness::dimensions{84, 148}));
  taper({"n"});
  EXPECT_EQ(dialogue(), pilote::curseur("Veuillez choisir le nombre de lignes"));
  harness::cliquer(fenetre_, 20, 20);  // cell (0, 0)
  // Four rows of one column keep the product at four pieces, so the placing is possible. The
  // click, 20 above the bottom of a window 148 high, is 128 below its top; measured again in the
  // new height of 276 it would be at 148, in row 2.
  repondre(0, "4\n");
  piece placee = premiere.pieces[0];
  // Gives a bottom colour that differs from the old one and stays within 1 to 3 (1 becomes 2, 3
  // becomes 1), so that the replaced piece can be found by comparison.
  placee.bas = placee.bas % 3 + 1;
  repondre_piece(placee);
  barriere();
  EXPECT_EQ(taille(), (harness::dimensions{84, 276}));
  repondre(0);
  const instance sauvee = sauvegarder("placee.txt");
  std::vector<std::size_t> remplacees;
  for (std::size_t k = 0; k < std::min(sauvee.pieces.size(), premiere.pieces.size()); ++k)
    if (sauvee.pieces[k] != premiere.pieces[k]) remplacees.push_back(k);
  EXPECT_EQ(remplacees, std::vector<std::size_t>{0}) << "list index 2 is cell (0, 2), where y lands on the new height";
  instance attendue{3, 4, 1, premiere.pieces};
  attendue.pieces[0] = placee;
  EXPECT_EQ(sauvee, attendue);
}

TEST_F(Touches, PAndClickIntoAnInstanceOfAnotherPieceCountChangeNothing) {
  demarrer(3, 2, 4);
  const instance montree = instance_vue();
  taper({"m"});
  // Four columns by two rows make eight cells for an instance of six pieces, so neither way of
  // placing may touch it.
  repondre_curseur("Veuillez choisir le nombre de colonnes", 4);
  taper({"p"});
  repondre_piece(piece{1, 1, 1, 1});
  dialogue();
  harness::cliquer(fenetre_, 20, 20);
  repondre(0);
  // This second click belongs to no 'p' request: it opens the four sliders itself, and their
  // answers are dropped too.
  harness::cliquer(fenetre_, 20, 20);
  repondre_piece(piece{1, 1, 1, 1});
  barriere();
  EXPECT_TRUE(blanche());
  EXPECT_EQ(harness::titre_de(fenetre_), titre_invite);
  repondre(0);
  EXPECT_EQ(sauvegarder("inchangee.txt"), montree);
}

// Whether some order of the pieces makes a board that solves the instance.
bool a_une_solution(instance inst) {
  // next_permutation visits every order only when it starts from the smallest one, and both calls
  // must compare in the same way. Equal pieces are not tried twice; six pieces give at most 720
  // orders. The sorting works on the function's own copy.
  std::sort(inst.pieces.begin(), inst.pieces.end(), [](const piece& a, const piece& b) {
    return std::tie(a.bas, a.gauche, a.haut, a.droite) < std::tie(b.bas, b.gauche, b.haut, b.droite);
  });
  do {
    if (Resolution::verdict_plateau(Resolution::plateau_of_instance(inst)).sorte ==
        Resolution::verdict::nature::solution_trouvee)
      return true;
  } while (std::next_permutation(inst.pieces.begin(), inst.pieces.end(), [](const piece& a, const piece& b) {
    return std::tie(a.bas, a.gauche, a.haut, a.droite) < std::tie(b.bas, b.gauche, b.haut, b.droite);
  }));
  return false;
}

TEST_F(Touches, WDrawsAnInstanceThatHasASolutionAndYASolvedBoard) {
  demarrer(3, 2, 4);
  taper({"w"});
  barriere();
  const instance w = instance_vue();
  // The order shown for 'w' need not be a solution, so one is searched for. The board of 'y' is
  // judged as it stands.
  EXPECT_TRUE(a_une_solution(w));
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
  taper({"y"});
  barriere();
  const instance y = instance_vue();
  EXPECT_EQ(Resolution::verdict_plateau(Resolution::plateau_of_instance(y)).sorte,
            Resolution::verdict::nature::solution_trouvee);
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 2, 4));
  repondre(0);
  EXPECT_EQ(sauvegarder("solution.txt"), y);
}

TEST_F(Touches, WAndYTooLargeToDrawStillReplaceTheInstanceSpaceDoesNot) {
  demarrer(3, 2, 4);
  const instance premiere = instance_vue();
  taper({"n"});
  repondre_curseur("Veuillez choisir le nombre de lignes", 12);
  taper({"space"});
  barriere();
  // 12 rows need 64 * 12 + 20 = 788 pixels. The window takes that size, though a board of 12 rows
  // is refused by the drawing.
  EXPECT_EQ(taille(), (harness::dimensions{212, 788}));
  EXPECT_TRUE(blanche());
  EXPECT_EQ(harness::titre_de(fenetre_), titre_parametres(3, 12, 4));
  repondre(0);
  EXPECT_EQ(sauvegarder("espace.txt"), premiere) << "the instance space could not draw is dropped";

  // 'w' and 'y' replace the instance before the drawing fails: the window is resized and
  // blank, and the title keeps its text ("Quadravel", left by a cancelled screenshot).
  for (const std::string touche : {"w", "y"}) {
    SCOPED_TRACE(touche);
    // The cancelled capture leaves "Quadravel" as the title. Had the next key set a title before
    // failing, the parameters would have replaced it.
    taper({"i"});
    dialogue();
    repondre(1);
    taper({touche});
    barriere();
    EXPECT_TRUE(blanche());
    EXPECT_EQ(harness::titre_de(fenetre_), "Quadravel");
    repondre(0);
    const instance sauvee = sauvegarder(touche + ".txt");
    EXPECT_EQ(sauvee.n, 12);
    EXPECT_EQ(sauvee.pieces.size(), 36u);
    // Only 'y' promises a solved order. Searching one for 'w' among the orders of 36 pieces would
    // be out of reach, so its size alone is checked.
    if (touche == "y") {
      EXPECT_EQ(Resolution::verdict_plateau(Resolution::plateau_of_instance(sauvee)).sorte,
                Resolution::verdict::nature::solution_trouvee);
    }
  }
}

TEST_F(Touches, KeysAndClicksMadeWhileADialogIsOpenAreHandledAfterItInOrder) {
  demarrer(3, 2, 4);
  // While the columns slider is open: a space, which then uses the new number of columns.
  taper({"m"});
  dialogue();
  taper({"space"});
  repondre(0, "4\n");
  barriere();
  // The space was typed before the answer but handled after it, so the board must be read with
  // four columns.
  m_ = 4;
  instance attendue = instance_vue();
  // While the help dialog is open: 'e' then a click; the window is cleared first, then the
  // click's piece dialogs follow and the board is drawn with the new piece.
  taper({"e"});
  harness::cliquer(fenetre_, centre(3), centre(1));
  repondre(0);
  repondre_piece(piece{3, 3, 3, 3});
  barriere();
  // Column 3 of row 1 is index 1 * 4 + 3 = 7, the last of the eight pieces. Finding the other
  // seven on show means that the click was handled after 'e' and redrew the whole board.
  attendue.pieces[7] = piece{3, 3, 3, 3};
  EXPECT_EQ(instance_vue(), attendue);
  repondre(0);
}

}  // namespace
