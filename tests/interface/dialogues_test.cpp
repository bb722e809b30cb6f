/*
 * Runs the dialog functions against a scripted zenity and checks the exact arguments they pass,
 * the value they return and the files they leave behind. A test first queues replies, made of an
 * exit status and the text to print, then calls the function under test; replies are taken in the
 * order queued, and a dialog with no reply stays open. Afterwards the recorded calls are compared
 * with the expected argument lists: appels() indexes them from 0, while attendre_appel and
 * outil_appel count from 1. Code whose console output or fatal exit matters runs in a child
 * process, and its zenity calls are still visible to the parent.
 */
#include "interface/dialogues.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "interface/aide.hpp"
#include "interface/capture.hpp"
#include "interface/commandes.hpp"
#include "interface/demande_couleurs.hpp"
#include "interface/fichiers_dialogues.hpp"
#include "platform/fenetre.hpp"
#include "resolution/fichier_instance.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/erreur_de.hpp"
#include "tests/harness/processus_enfant.hpp"
#include "tests/harness/zenity_arguments.hpp"
#include "tests/harness/zenity_scripte.hpp"

using namespace Interface;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using arguments = harness::arguments_zenity;
using harness::argv_curseur;
using harness::argv_curseur_valeur;
using harness::argv_information;
using harness::argv_saisie;
using harness::question_ecrasement;

namespace {

using harness::erreur_de;

// Compared as one whole argument in the lists below, so it has to match the option passed to
// zenity character for character.
const std::string icone = "--window-icon=.monicone.ico";

// Texts that a careless command line would split, expand or cut short.
const std::string textes_difficiles[] = {"deux mots  et   des blancs",
                                         "l'apostrophe, 'quotes' et \"guillemets\"",
                                         "$HOME ${PATH} $(exit 3) `exit 4` $$ \\ \\n",
                                         "ligne 1\nligne 2\n",
                                         "<b>gras</b> &amp; <span color='red'>rouge</span> <small>petit</small>",
                                         "; exit 5 | & > dehors < * ? ~ #",
                                         ""};

// Each test runs in its own directory, with the stand-in first on PATH.
struct Dialogues : ::testing::Test {
  // Declared before zenity, so the directory is entered first and left last, members being
  // destroyed in reverse order. Relative names such as fichier_entier resolve inside it.
  harness::dans_dossier_temporaire dossier;
  harness::zenity_scripte zenity;
};

// Uses icone, which has to stay defined above: globals of one source file are initialised in order
// of definition.
const arguments selection_couleur = {"--color-selection", icone, "--title=Quadravel : choisissez une couleur"};

}  // namespace

TEST_F(Dialogues, InformationEtNotificationRecoiventLeTexteTelQuel) {
  for (const std::string& texte : textes_difficiles) {
    // Two replies per text, one for the information dialog and one for the notification; with only
    // one, the second dialog would stay open.
    zenity.repondre(0);
    zenity.repondre(0);
    zenity_info(texte);
    zenity_notif(texte);
  }
  const auto appels = zenity.appels();
  // An ASSERT, because the loop below indexes up to the last expected call and would read past the
  // end of a shorter list.
  ASSERT_EQ(appels.size(), 2 * std::size(textes_difficiles));
  for (std::size_t k = 0; k < std::size(textes_difficiles); ++k) {
    // The two kinds of call alternate: text 2, for instance, gives the information call at index 4
    // and the notification at index 5.
    EXPECT_EQ(appels[2 * k], argv_information(textes_difficiles[k]));
    EXPECT_EQ(appels[2 * k + 1], (arguments{"--notification", icone, "--title=Quadravel : notification",
                                            "--text=" + textes_difficiles[k]}));
  }
  EXPECT_EQ(zenity.outil_appel(1), "zenity");
  // The tool inherits the current directory of the caller, which the fixture has set to the
  // temporary one.
  EXPECT_EQ(zenity.repertoire_appel(1), dossier.chemin.string());
}

TEST_F(Dialogues, CurseursEtLeurReponse) {
  zenity.repondre(0, "7\n");
  EXPECT_EQ(ask_int(), 7);
  EXPECT_EQ(zenity.attendre_appel(1), (arguments{"--scale", icone, "--text=Quadravel : choisissez un entier",
                                                 "--value=2", "--min-value=1", "--max-value=16"}));
  for (const std::string& texte : textes_difficiles) {
    zenity.repondre(0, "16\n");
    EXPECT_EQ(ask_int_msg(texte), 16);
  }
  // Call 1 was ask_int's, so text k belongs to call k + 2: text 0 is call 2.
  for (std::size_t k = 0; k < std::size(textes_difficiles); ++k)
    EXPECT_EQ(zenity.attendre_appel(static_cast<int>(k) + 2), argv_curseur_valeur(textes_difficiles[k]));
  // Eight answers went through this file, yet it holds just the last one: a new dialog replaces
  // the content and does not append to it.
  EXPECT_EQ(harness::lire_fichier(fichier_entier), "16\n");
}

TEST_F(Dialogues, LeDialogueResteOuvertJusquaLaReponse) {
  // No reply is queued yet, so the call blocks and needs its own thread. std::launch::async
  // matters: a deferred task would not start, and wait_for would report deferred instead of
  // timeout.
  auto reponse = std::async(std::launch::async, [] { return ask_int_msg("Combien ?"); });
  // Waiting for the call to be recorded ensures that the 300 ms below are spent with the dialog
  // already started, not on launching it. These checks must not return early: the future's
  // destructor waits for the thread, which is itself waiting for the reply.
  EXPECT_EQ(zenity.attendre_appel(1), argv_curseur_valeur("Combien ?"));
  EXPECT_EQ(reponse.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  zenity.repondre(0, "5\n");
  EXPECT_EQ(reponse.get(), 5);
}

TEST_F(Dialogues, LesTroisQuestionsDeDimension) {
  zenity.repondre(0, "3\n");
  zenity.repondre(0, "4\n");
  zenity.repondre(0, "5\n");
  // Three distinct answers, taken in separate statements so that the order of the calls is fixed:
  // rows, then columns, then colours.
  EXPECT_EQ(new_n_ic(), 3);
  EXPECT_EQ(new_m_ic(), 4);
  EXPECT_EQ(new_c_ic(), 5);
  EXPECT_THAT(zenity.appels(), ElementsAre(argv_curseur_valeur("Veuillez choisir le nombre de lignes"),
                                           argv_curseur_valeur("Veuillez choisir le nombre de colonnes"),
                                           argv_curseur_valeur("Veuillez choisir le nombre de couleurs")));
}

TEST_F(Dialogues, SaisieDeTexte) {
  // Only the first line of the output counts, without its line end. A lone line end is a valid
  // empty answer, unlike no output at all, which ReponsesIlisibles expects to raise End_of_file.
  const std::pair<std::string, std::string> table[] = {
      {"plusieurs mots ici\n", "plusieurs mots ici"}, {"\n", ""}, {"premiere\nseconde\n", "premiere"}};
  for (const auto& [sortie, attendue] : table) {
    zenity.repondre(0, sortie);
    EXPECT_EQ(ask_value("Votre nom ?"), attendue);
  }
  for (const std::string& texte : textes_difficiles) {
    zenity.repondre(0, "x\n");
    ask_value(texte);
  }
  const auto appels = zenity.appels();
  EXPECT_EQ(appels[0], argv_saisie("Votre nom ?"));
  // The three questions of the table come first in the record, so text k is at index 3 + k.
  for (std::size_t k = 0; k < std::size(textes_difficiles); ++k)
    EXPECT_EQ(appels[3 + k], argv_saisie(textes_difficiles[k]));
}

TEST_F(Dialogues, SelectionDeFichierPartDuRepertoireCourant) {
  // The directory name combines both kinds of quotes, a variable reference and a line break: a
  // start directory passed through a shell without quoting would not survive it.
  const std::filesystem::path bizarre = dossier.chemin / "rep 'q' \"d\" $HOME\nfin";
  std::filesystem::create_directory(bizarre);
  std::filesystem::current_path(bizarre);
  zenity.repondre(0, "/chemin/choisi avec blanc.txt\n");
  EXPECT_EQ(ask_fichier(), "/chemin/choisi avec blanc.txt");
  // The current directory is passed with a final slash, which marks it as a directory to start in
  // and not as a file to preselect.
  EXPECT_EQ(zenity.attendre_appel(1), (arguments{"--file-selection", icone, "--title=Quadravel : ouvrir une instance",
                                                 "--confirm-overwrite", "--filename=" + bizarre.string() + "/"}));
  // The answer file is created in the directory that is current when the dialog is called, not in
  // the one where the test began.
  EXPECT_TRUE(std::filesystem::exists(bizarre / fichier_adresse));
}

TEST_F(Dialogues, RepertoireCourantIlisible) {
  const std::filesystem::path parti = dossier.chemin / "parti";
  std::filesystem::create_directory(parti);
  std::filesystem::current_path(parti);
  // Linux lets a process remove its own current directory; asking for its path then fails with "No
  // such file or directory".
  std::filesystem::remove(parti);
  EXPECT_EQ(erreur_de([] { ask_fichier(); }), "Sys_error(\"No such file or directory\")");
  // The path is needed to build the arguments, so the failure comes before any dialog is launched.
  EXPECT_EQ(zenity.nombre_appels(), 0);
}

TEST_F(Dialogues, DialogueAnnuleLaisseSonFichierVideSansLeLire) {
  // Old answers are put in place first: reading the file after a cancellation would return 9 or
  // "ancien" instead of raising.
  harness::ecrire_fichier(fichier_entier, "9\n");
  harness::ecrire_fichier(fichier_valeur, "ancien\n");
  harness::ecrire_fichier(fichier_adresse, "/ancien\n");
  zenity.repondre(1, "8\n");  // what a cancelled dialog prints is never read
  zenity.repondre(1);
  zenity.repondre(1);
  zenity.repondre(5);
  // The error carries the exit status of the dialog, 1 for the first three and 5 for the last.
  EXPECT_EQ(erreur_de([] { ask_int_msg("?"); }), "Interface.Error_Annule(1)");
  EXPECT_EQ(erreur_de([] { ask_value("?"); }), "Interface.Error_Annule(1)");
  EXPECT_EQ(erreur_de([] { ask_fichier(); }), "Interface.Error_Annule(1)");
  EXPECT_EQ(erreur_de([] { zenity_info("?"); }), "Interface.Error_Annule(5)");
  // The output goes straight into the file whatever the exit status, so the 9 has become 8
  // although nobody reads it. The other two dialogs printed nothing, and their files were emptied
  // all the same.
  EXPECT_EQ(harness::lire_fichier(fichier_entier), "8\n");
  EXPECT_EQ(harness::lire_fichier(fichier_valeur), "");
  EXPECT_EQ(harness::lire_fichier(fichier_adresse), "");
}

TEST_F(Dialogues, ReponsesIlisibles) {
  // The four replies match the four calls below in order: success with no output, success with
  // text that is no number, success with no output again, then death by signal.
  zenity.repondre(0);
  zenity.repondre(0, "beaucoup\n");
  zenity.repondre(0);
  zenity.repondre_signal();
  EXPECT_EQ(erreur_de([] { ask_int_msg("?"); }), "End_of_file");
  EXPECT_EQ(erreur_de([] { ask_int_msg("?"); }), "Failure(\"int_of_string\")");
  EXPECT_EQ(erreur_de([] { ask_value("?"); }), "End_of_file");
  // A dialog killed by a signal: its shell reports 128 + 9.
  EXPECT_EQ(erreur_de([] { ask_int_msg("?"); }), "Interface.Error_Annule(137)");
}

TEST_F(Dialogues, PieceDemandeeDroiteHautGaucheBas) {
  // Four different values, so that two sides swapped between question and field would show.
  for (const char* reponse : {"1\n", "2\n", "3\n", "4\n"}) zenity.repondre(0, reponse);
  const Resolution::piece p = ask_piece(5);
  EXPECT_EQ(p.droite, 1);
  EXPECT_EQ(p.haut, 2);
  EXPECT_EQ(p.gauche, 3);
  EXPECT_EQ(p.bas, 4);
  const std::string titre = "Quadravel : choix d'une pièce";
  EXPECT_THAT(
      zenity.appels(),
      ElementsAre(argv_curseur(titre, "Couleur de droite ?", 5, 1), argv_curseur(titre, "Couleur du haut ?", 5, 1),
                  argv_curseur(titre, "Couleur de gauche ?", 5, 1), argv_curseur(titre, "Couleur du bas ?", 5, 1)));
}

TEST_F(Dialogues, PieceAnnuleeAuTroisiemeCurseur) {
  zenity.repondre(0, "2\n");
  zenity.repondre(0, "2\n");
  zenity.repondre(1);
  // This reply must stay unused. If ask_piece went on after the cancellation, the fourth cursor
  // would take it and the count below would be 4, instead of the test hanging on an unanswered
  // dialog.
  zenity.repondre(0, "2\n");
  EXPECT_EQ(erreur_de([] { ask_piece(12); }), "Interface.Error_Annule(1)");
  EXPECT_EQ(zenity.nombre_appels(), 3);
  // The argument of ask_piece becomes the upper bound of the cursor.
  EXPECT_EQ(zenity.attendre_appel(3).back(), "--max-value=12");
}

TEST_F(Dialogues, CouleurChoisieReecriteEnSeizeBitsParCanal) {
  // ask_couleur opens two dialogs, a message and then the colour selection, so each request takes
  // two replies, of which only the second carries a colour.
  zenity.repondre(0);
  zenity.repondre(0, "rgb(255,128,0)\n");
  EXPECT_EQ(ask_couleur(), 0xFF8000);
  EXPECT_THAT(zenity.appels(), ElementsAre(argv_information("Veuillez choisir une couleur"), selection_couleur));
  // The answer is written back in a single form, each byte repeated to make 16 bits: 255 gives
  // ffff, 128 (0x80) gives 8080 and 0 gives 0000.
  EXPECT_EQ(harness::lire_fichier(fichier_couleur), "#ffff80800000\n");
  // Hexadecimal answers are accepted with two or four digits per channel; in the long form, 1111
  // a2a2 ffff comes back as 0x11, 0xA2, 0xFF.
  const std::pair<std::string, color> formes[] = {{"#10a0ff\n", 0x10A0FF}, {"#1111a2a2ffff\n", 0x11A2FF}};
  for (const auto& [sortie, attendue] : formes) {
    zenity.repondre(0);
    zenity.repondre(0, sortie);
    EXPECT_EQ(ask_couleur(), attendue);
  }
}

TEST_F(Dialogues, CouleurIlisibleRemonte) {
  zenity.repondre(0);
  zenity.repondre(0, "n'importe quoi\n");
  // The text of the error is compared whole, position included, so the numbers in it are part of
  // the expected behaviour.
  EXPECT_EQ(erreur_de([] { ask_couleur(); }), "Match_failure(\"interface\", 154, 23)");
  // The rewriting in 16-bit form happens only once the colour has been understood; an unreadable
  // answer stays in the file as it was printed.
  EXPECT_EQ(harness::lire_fichier(fichier_couleur), "n'importe quoi\n");
  zenity.repondre(0);
  // The message is accepted and the selection itself cancelled, which gives the same error as
  // cancelling any single dialog.
  zenity.repondre(1);
  EXPECT_EQ(erreur_de([] { ask_couleur(); }), "Interface.Error_Annule(1)");
}

namespace {

// Compared byte for byte, missing accents included. The italic tags are meant as markup and are
// passed unescaped, unlike the file names handled by markup_of_texte.
const std::string explication =
    "\nPour colorer les pièces, le systeme utilise une echelle de couleur.\nVous avez choisi de la configurer vous "
    "meme : veuillez choisir deux couleurs pour creer cette echelle.\n\t<i>L'echelle generee est une simple "
    "interpolation entre les codes RGB des deux couleurs rentrees.\n\tVeuillez donc choisir des couleurs bien "
    "differentes pour distinguer quelque chose sur l'affichage !</i>";
const std::string enregistree =
    "L'echelle de couleur a bien ete enregistree et sera utilisee tant que le programme ne sera pas quitte.";

// The six dialogs of a scale request answered in order, the first two colours as given.
void repondre_echelle(harness::zenity_scripte& zenity, const std::string& fin, const std::string& debut) {
  // The order is explanation, message, first colour, message, second colour, confirmation. The
  // first colour asked for is the end of the scale and the second its beginning, hence fin before
  // debut.
  zenity.repondre(0);
  zenity.repondre(0);
  zenity.repondre(0, fin);
  zenity.repondre(0);
  zenity.repondre(0, debut);
  zenity.repondre(0);
}

}  // namespace

TEST_F(Dialogues, EchelleEntreLesDeuxCouleurs) {
  repondre_echelle(zenity, "rgb(255,255,255)\n", "rgb(0,0,0)\n");
  // A request for n colours yields n + 1 entries, here 4 for 3. White was answered first and black
  // second, yet black is the first argument: the scale runs from the second answer to the first.
  EXPECT_THAT(ask_echelle_couleur(3), ElementsAreArray(genere_echelle_couleur(0x000000, 0xFFFFFF, 4)));
  EXPECT_THAT(
      zenity.appels(),
      ElementsAre(argv_information(explication), argv_information("Veuillez choisir une couleur"), selection_couleur,
                  argv_information("Veuillez choisir une couleur"), selection_couleur, argv_information(enregistree)));
  // Equal ends give a constant scale: 10, 200, 30 is 0x0AC81E, repeated 8 times for n = 7. This
  // comes after the check of appels(), which lists the calls since the start of the test.
  repondre_echelle(zenity, "rgb(10,200,30)\n", "rgb(10,200,30)\n");
  EXPECT_THAT(ask_echelle_couleur(7), ElementsAreArray(echelle_couleur(8, 0x0AC81E)));
}

TEST_F(Dialogues, EchelleDeSecoursQuandUnDialogueEstAnnule) {
  // Cancels at each of the six dialogs in turn. Step 6 is the closing confirmation: even with both
  // colours chosen, cancelling there discards them for the fallback scale.
  for (int etape = 1; etape <= 6; ++etape) {
    for (int n : {4, 9}) {
      // A new scripted zenity for each case, so that nombre_appels counts the dialogs of that case
      // alone and no reply is left over from the previous one.
      harness::zenity_scripte propre;
      // Dialogs 3 and 5 are the colour selections.
      for (int avant = 1; avant < etape; ++avant) propre.repondre(0, avant == 3 || avant == 5 ? "rgb(1,2,3)\n" : "");
      propre.repondre(1);
      const echelle_couleur echelle = ask_echelle_couleur(n);
      // The fallback keeps the size of a chosen scale, n + 1: 5 entries for 4 and 10 for 9.
      EXPECT_EQ(echelle.size(), static_cast<std::size_t>(n + 1));
      EXPECT_EQ(echelle, echelle_intelligente(n)) << "cancelled at dialog " << etape;
      EXPECT_EQ(propre.nombre_appels(), etape) << "a dialog followed the cancelled one";
    }
  }
}

TEST_F(Dialogues, EchelleLaisseLesAutresErreurs) {
  zenity.repondre(0);
  zenity.repondre(0);
  zenity.repondre(0);  // a colour answer with nothing in it
  // Only a cancellation leads to the fallback scale; an empty answer from the first colour
  // selection goes through to the caller.
  EXPECT_EQ(erreur_de([] { ask_echelle_couleur(3); }), "End_of_file");
  EXPECT_EQ(zenity.nombre_appels(), 3);
}

TEST_F(Dialogues, EchelleGlobaleRemplacee) {
  // The scale is a global shared with the rest of the program, so it is saved here and put back at
  // the end to keep later tests independent of this one.
  const echelle_couleur sauvee = echelle_globale;
  // A single reply is enough: cancelling the explanation ends the request, and the fallback scale
  // is installed.
  zenity.repondre(1);
  change_echelle_globale(6);
  EXPECT_EQ(echelle_globale, echelle_intelligente(6));
  repondre_echelle(zenity, "rgb(255,0,0)\n", "rgb(0,0,255)\n");
  change_echelle_globale(2);
  // Red was answered first and blue second, so the scale goes from blue to red, with 3 entries for
  // n = 2.
  EXPECT_EQ(echelle_globale, genere_echelle_couleur(0x0000FF, 0xFF0000, 3));
  echelle_globale = sauvee;
}

TEST_F(Dialogues, AideEnUnSeulMot) {
  zenity.repondre(0);
  // Run in a child so that the console message can be captured and compared; it is expected
  // without a line end.
  const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] { aide_ic(); });
  EXPECT_EQ(resultat.statut, 0);
  EXPECT_EQ(resultat.sortie, "Ouverture de l'aide ...");
  EXPECT_EQ(zenity.attendre_appel(1), (arguments{"--info", icone, "--title=Quadravel : aide", "--text=" + texte_aide,
                                                 "--width=1000", "--height=600"}));
  zenity.repondre(1);
  EXPECT_EQ(erreur_de([] { aide_ic(); }), "Interface.Error_Annule(1)");
}

TEST_F(Dialogues, TexteDAideMotPourMot) {
  // Expected text up to the opening parenthesis after "Linux". What stands inside the parenthesis
  // is checked loosely further down, and the text resumes with suite at the closing one.
  const std::string lignes_des_touches =
      "Durant la boucle intéractive, les touches suivantes déclenchent les actions suivantes :\n"
      "\t<b>h</b>\t:\taffiche ce message d'aide,\n"
      "\t<b>'enter'</b> :\tefface la fenêtre,\n"
      "\t\t<b>'e'</b>\tfait la meme chose (le code de la touche 'enter' varie selon le mode d'exécution).\n"
      "\t<b>u</b>\t:\tchange le nombre de couleurs utilisées,\n"
      "\t<b>c</b>\t:\tchange l'échelle de couleur utilisée,\n"
      "\t<b>m</b>\t:\tchange le nombre de colonnes des instances générées,\n"
      "\t<b>n</b>\t:\tchange le nombre de lignes   des instances générées,\n"
      "\t<b>'Escape'</b>:\tquitte proprement et enregistre l'instance / le plateau courant dans un fichier de "
      "sauvegarde caché,\n"
      "\t<b>i</b>\t:\tsauvegarde l'image de la fenêtre dans une image JPEG externe, en demandant un nom de fichier "
      "(demande confirmation avant écrasement). Utilise l'outil 'import', disponible gratuitement sous Linux (";
  const std::string suite =
      "),\n"
      "\t<b>s</b>\t:\tsauvegarde l'instance / le plateau courant affiché à l'ecran dans un fichier texte externe, en "
      "demandant un nom de fichier (demande confirmation avant écrasement).\n"
      "\t<b>b</b>\t:\touvre une instance déjà sauvegardée, en utilisant le navigateur de document de Zenity.\n"
      "\t<b>'space'</b> :\tgénére une nouvelle instance aléatoire avec les paramètres courant, et l'affiche,\n"
      "\t<b>w</b>\t:\tgénére une nouvelle instance aléatoire, <i>ayant</i> une solution, avec les paramètres "
      "courant, et l'affiche,\n"
      "\t<b>y</b> \t:\tgénére une <i>solution</i> aleatoire, avec les paramètres courant, et l'affiche,\n"
      "\t<b>p</b>\t:\tdemande de choisir une pièce, puis une position pour cette pièce, et enfin confirmation pour "
      "la placer dans l'instance courante. Redessine celle ci ensuite. <i>Un clic de la souris sur une position de "
      "pièce fait la même chose.</i>\n"
      "\t<b>v</b>\t:\tpour vérifier la validité du plateau dessiné à l'écran, et afficher le résultat (valide, ou "
      "une preuve de non validité) dans une fenêtre informative,\n"
      "\t<b>r</b>\t:\t<b>résoud</b> l'instance courante affichée à l'écran, en affichant les plateaux "
      "intermédiaires,\n"
      "\t<b>k</b>\t:\t<b>résoud</b> l'instance courante affichée à l'écran, sans rien afficher (plus rapide).\n"
      "\nAppuyez sur Echap pour fermer cette fenêtre d'aide et retourner au programme. Evitez de quitter brutalement, "
      "la gestion souple d'une 'fatal error' n'est pas encore au point (ceci est valable pour tout le programme).\n";
  // Line end, two italic lines, an empty line, the small print with its parenthesis, an empty line.
  EXPECT_THAT(texte_aide,
              ::testing::MatchesRegex("\n<i>[^\n<]+\n[^\n<]+</i>\n\n<small>[^\n<]+</small> \\([^\n<]+\\)\\.\n\n.*"));
  const std::size_t touches = texte_aide.find(lignes_des_touches);
  // An ASSERT, since npos used in the arithmetic below would give a meaningless position.
  ASSERT_NE(touches, std::string::npos);
  const std::size_t fin_import = texte_aide.find(suite);
  ASSERT_NE(fin_import, std::string::npos);
  // suite has to reach the very end of the help: a single character added after it makes the sum
  // fall short of the size.
  EXPECT_EQ(fin_import + suite.size(), texte_aide.size());
  // Cuts out what lies between the two known blocks: it starts where the first one ends, and its
  // length is the start of suite minus that position.
  const std::string parenthese_imagemagick =
      texte_aide.substr(touches + lignes_des_touches.size(), fin_import - touches - lignes_des_touches.size());
  // No nested parenthesis and no line break, so the cut really is the inside of one parenthesis on
  // one line.
  EXPECT_EQ(parenthese_imagemagick.find_first_of("()\n"), std::string::npos);
  EXPECT_NE(parenthese_imagemagick.find("ImageMagick"), std::string::npos);
}

TEST_F(Dialogues, CaptureDeLaFenetreParSonTitre) {
  // Makes import scripted as well. Both tools share one queue of replies and one numbering of
  // calls: the name dialog is call 1 and import is call 2.
  zenity.remplacer_outil("import");
  const std::string nom = "ma capture 'x' \"y\" $HOME.jpg";
  zenity.repondre(0, nom + "\n");
  zenity.repondre(0);
  capture_ecran();
  // The title matters because import is told which window to capture by that title, as its
  // arguments show below.
  EXPECT_EQ(platform::fenetre::titre(), "Quadravel");
  EXPECT_EQ(zenity.attendre_appel(1),
            argv_saisie("Donnez un nom de fichier ou ecrire la capture d'ecran (au format .jpg):"));
  EXPECT_EQ(zenity.outil_appel(2), "import");
  // The name arrives as one argument, its quotes, blanks and $HOME untouched.
  EXPECT_EQ(zenity.attendre_appel(2), (arguments{"-silent", "-window", "Quadravel", nom}));
  zenity.repondre(0, "x.jpg\n");
  // Here the name is given and import itself fails, which raises the same error as a cancelled
  // dialog.
  zenity.repondre(1);
  EXPECT_EQ(erreur_de([] { capture_ecran(); }), "Interface.Error_Annule(1)");
  zenity.repondre(1);
  EXPECT_EQ(erreur_de([] { capture_ecran(); }), "Interface.Error_Annule(1)");
  // Two calls for the success, two for the failing import and one for the cancelled name, after
  // which import is not launched: 5.
  EXPECT_EQ(zenity.nombre_appels(), 5);
}

namespace {

// The file lists things in the reverse order of the initialisers: 3, 1, 2 becomes the header "2 1
// 3", and the piece {1, 2, 3, 1} becomes the line "1 3 2 1".
const Resolution::instance petite{3, 1, 2, {{1, 2, 3, 1}, {2, 1, 3, 3}}};
const std::string texte_petite = "2 1 3\n1 3 2 1\n3 3 1 2\n";

}  // namespace

TEST_F(Dialogues, EcrasementConfirme) {
  const std::string nom = "vieux fichier 'x' \"y\" $HOME";
  // The file has to exist beforehand, as the question is asked only about an existing one; its old
  // content also shows whether it was replaced.
  harness::ecrire_fichier(nom, "ancien contenu\n");
  zenity.repondre(0, nom + "\n");
  zenity.repondre(0);
  const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] { ecrit_instance_browse(petite); });
  EXPECT_EQ(resultat.statut, 0) << resultat.erreur;
  // The question is printed on the console with a hint about the buttons, and also shown in a
  // dialog without the hint.
  EXPECT_EQ(resultat.sortie,
            question_ecrasement(nom) + " (cocher 'Valider' dans la fenètre Zenity pour oui, ou 'Annuler' pour non)\n");
  EXPECT_EQ(harness::lire_fichier(nom), texte_petite);
  EXPECT_THAT(zenity.appels(),
              ElementsAre(argv_saisie("Donnez un nom de fichier ou ecrire l'instance courante (au format décrit "
                                      "en annexe):"),
                          argv_information(question_ecrasement(nom) + "\n")));
}

TEST_F(Dialogues, NomDeFichierMontreSansBalisage) {
  // Broken markup would make zenity show its own default text in place of the question, and
  // it would show the backslash-n of a name as a line break.
  const std::string nom = "a & b <i> > d\\n";
  // The name contains a backslash followed by the letter n, not a line break: the C++ literal
  // doubles the backslash.
  harness::ecrire_fichier(nom, "ancien contenu\n");
  zenity.repondre(0);
  const auto resultat =
      harness::executer_dans_enfant(dossier.chemin, "", [&] { demande_confirmation_graphique(nom); });
  EXPECT_EQ(resultat.statut, 0) << resultat.erreur;
  EXPECT_THAT(resultat.sortie, ::testing::StartsWith(question_ecrasement(nom) + " (cocher"));
  // The console shows the raw name and the dialog the escaped one: &, < and > become entities and
  // the backslash is doubled.
  EXPECT_EQ(zenity.attendre_appel(1),
            argv_information(question_ecrasement("a &amp; b &lt;i&gt; &gt; d\\\\n") + "\n"));
  // Quotes are left alone, and the ampersand of an entity just produced is not escaped again: "&&"
  // gives two entities, no more.
  EXPECT_EQ(markup_of_texte("&&<>'\"x\\"), "&amp;&amp;&lt;&gt;'\"x\\\\");
}

TEST_F(Dialogues, EcrasementRefuse) {
  harness::ecrire_fichier("existant", "ancien contenu\n");
  zenity.repondre(0, "existant\n");
  zenity.repondre(1);
  const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] { ecrit_instance_browse(petite); });
  // An uncaught error ends the child with status 2 and its name on the error output.
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreur, "Fatal error: exception Interface.Error_Annule(1)\n");
  // The confirmation comes before the file is opened for writing; opening it first would already
  // have emptied it.
  EXPECT_EQ(harness::lire_fichier("existant"), "ancien contenu\n");
  // The hook's error reaches the writer's caller unchanged.
  zenity.repondre(1);
  EXPECT_EQ(erreur_de([] { Resolution::ecriture_instance(petite, "existant", demande_confirmation_graphique); }),
            "Interface.Error_Annule(1)");
  EXPECT_EQ(harness::lire_fichier("existant"), "ancien contenu\n");
}

TEST_F(Dialogues, NouveauFichierEtSortieStandardSansQuestion) {
  zenity.repondre(0, "nouveau\n");
  zenity.repondre(0, "stdout\n");
  // A file really named "stdout" exists, yet the name means standard output: no overwrite question
  // is asked and the file keeps its content.
  harness::ecrire_fichier("stdout", "intouche");
  const auto resultat = harness::executer_dans_enfant(dossier.chemin, "", [] {
    ecrit_instance_browse(petite);
    ecrit_instance_browse(petite);
  });
  EXPECT_EQ(resultat.statut, 0) << resultat.erreur;
  EXPECT_EQ(resultat.sortie, texte_petite);
  EXPECT_EQ(harness::lire_fichier("nouveau"), texte_petite);
  EXPECT_EQ(harness::lire_fichier("stdout"), "intouche");
  // Just the two name dialogs: a confirmation would have made a third call.
  EXPECT_EQ(zenity.nombre_appels(), 2);
}

TEST_F(Dialogues, EcritureEtLectureParLeNavigateur) {
  const std::string chemin = (dossier.chemin / "choisi par 'le' navigateur").string();
  const std::string texte = "Donnez un nom de fichier ou ecrire l'instance courante (au format décrit en annexe):";
  zenity.repondre(0);
  zenity.repondre(0, chemin + "\n");
  // Unlike ecrit_instance_browse, this one shows the request as a message and then takes the path
  // from the file selector, hence two replies.
  ecrit_instance_browse_2(petite);
  EXPECT_EQ(harness::lire_fichier(chemin), texte_petite);
  zenity.repondre(0, chemin + "\n");
  // Reading back what was just written must give an equal instance, which checks the writer and
  // the reader against each other.
  EXPECT_EQ(browse_instance(), petite);
  const auto appels = zenity.appels();
  ASSERT_EQ(appels.size(), 3u);
  EXPECT_EQ(appels[0], argv_information(texte));
  EXPECT_EQ(appels[1][0], "--file-selection");
  EXPECT_EQ(appels[2][0], "--file-selection");
  // The selector may return a path that does not exist; the failure then comes from opening the
  // file, not from the dialog.
  zenity.repondre(0, (dossier.chemin / "absent").string() + "\n");
  EXPECT_THAT(erreur_de([] { browse_instance(); }), ::testing::StartsWith("Sys_error("));
}
