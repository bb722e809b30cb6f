/*
 * Keeps the help text as a constant and shows it in a Zenity dialog. The text goes through
 * mot_shell into one command line, which faire runs to its end, so the program stands still while
 * the dialog is open. The dialog's exit status decides the outcome: faire turns anything but 0
 * into an exception.
 */
#include "interface/aide.hpp"

#include "interface/commandes.hpp"
#include "platform/console.hpp"

namespace Interface {

// Being Pango markup, this text needs balanced tags, and a literal < or & added to it must be
// escaped. Apostrophes can stay as they are, since mot_shell rewrites them for the shell. Adjacent
// literals are joined with nothing between them, so a literal that ends in mid-sentence needs its
// trailing space.
const std::string texte_aide =
    "\n"
    "<i>Quadravel : un puzzle de pièces carrées à assembler bord contre bord.\n"
    "Chaque pièce porte quatre couleurs, et deux bords qui se touchent doivent avoir la même.</i>\n"
    "\n"
    "<small>Ce programme dessine avec une bibliothèque de dessin standard (X11) et pose ses questions avec "
    "l'outil Zenity, disponible gratuitement sous Linux</small> (paquet 'zenity' de votre distribution, "
    "par exemple : sudo apt-get install zenity).\n"
    "\n"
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
    "(demande confirmation avant écrasement). Utilise l'outil 'import', disponible gratuitement sous Linux "
    "(il fait partie d'ImageMagick : paquet 'imagemagick', par exemple sudo apt-get install imagemagick),\n"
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
    "\n"
    "Appuyez sur Echap pour fermer cette fenêtre d'aide et retourner au programme. Evitez de quitter brutalement, "
    "la gestion souple d'une 'fatal error' n'est pas encore au point (ceci est valable pour tout le programme).\n";

void aide_ic() {
  // faire brings the window up to date but not the console, so this line may still sit in the
  // output buffer while the dialog is open.
  platform::console::ecrire("Ouverture de l'aide ...");
  // Only the text needs mot_shell: its apostrophes, tags and line breaks would otherwise be read
  // by the shell. The space before --width matters too, because without it the option would fuse
  // with the quoted word into one argument.
  faire("zenity --info --window-icon=\".monicone.ico\" --title=\"Quadravel : aide\" --text=" + mot_shell(texte_aide) +
        " --width=1000 --height=600");
}

}  // namespace Interface
