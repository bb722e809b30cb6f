/*
 * Runs Zenity dialogs as shell commands through faire and returns their answers as text, integers
 * or a piece. A dialog that asks for something redirects its output to a hidden file, which
 * parse_int or parse_fichier reads once faire has returned. The sliders share one such file, so
 * each answer has to be read before the next slider starts.
 */
#include "interface/dialogues.hpp"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "interface/commandes.hpp"
#include "interface/reponses.hpp"

namespace Interface {

// Works in one pass over the source text, so the & of an entity just inserted is not escaped a
// second time.
std::string markup_of_texte(const std::string& texte) {
  std::string markup;
  for (char caractere : texte) {
    if (caractere == '&')
      markup += "&amp;";
    else if (caractere == '<')
      markup += "&lt;";
    else if (caractere == '>')
      markup += "&gt;";
    else if (caractere == '\\')
      markup += "\\\\";
    else
      markup += caractere;
  }
  return markup;
}

void zenity_info(const std::string& msg) {
  faire("zenity --info --window-icon=\".monicone.ico\" --title=\"Quadravel : information\" --text=" + mot_shell(msg));
}

void zenity_notif(const std::string& msg) {
  faire("zenity --notification --window-icon=\".monicone.ico\" --title=\"Quadravel : notification\" --text=" +
        mot_shell(msg));
}

int ask_int() {
  faire(
      "zenity --scale --window-icon=\".monicone.ico\" --text=\"Quadravel : choisissez un entier\" --value=2 "
      "--min-value=1 --max-value=16 > .int_choose_zenity.int");
  // The file name is spelled out in the command above and must stay the same as fichier_entier.
  return parse_int(fichier_entier);
}

int ask_int_msg(const std::string& msg) {
  faire("zenity --scale --window-icon=\".monicone.ico\" --title=\"Quadravel : choisissez une valeur\" --text=" +
        mot_shell(msg) + " --value=2 --min-value=1 --max-value=16 > .int_choose_zenity.int");
  return parse_int(fichier_entier);
}

int ask_int_msgc(const std::string& msg, int c) {
  faire("zenity --scale --window-icon=\".monicone.ico\" --title=\"Quadravel : choix d'une pièce\" --text=" +
        mot_shell(msg) + " --value=1 --min-value=1 --max-value=" + std::to_string(c) + " > .int_choose_zenity.int");
  return parse_int(fichier_entier);
}

std::string ask_value(const std::string& msg) {
  faire("zenity --entry --window-icon=\".monicone.ico\" --title=\"Quadravel\" --text=" + mot_shell(msg) +
        " > .value_choisie.value");
  return parse_fichier(fichier_valeur);
}

namespace {

// The current working directory; Sys_error with the system's reason when it cannot be read.
std::string repertoire_courant() {
  std::string chemin(PATH_MAX, '\0');
  // ERANGE means that the path did not fit: the buffer doubles and the call is tried again.
  while (::getcwd(chemin.data(), chemin.size()) == nullptr) {
    if (errno != ERANGE) throw platform::Sys_error(std::strerror(errno));
    chemin.resize(chemin.size() * 2);
  }
  // Cuts off the unused zero bytes, which would otherwise stay in the path.
  chemin.resize(std::strlen(chemin.c_str()));
  return chemin;
}

}  // namespace

std::string ask_fichier() {
  // The final slash makes Zenity open this directory instead of preselecting its name in the
  // parent.
  const std::string depart = repertoire_courant() + "/";
  faire(
      "zenity --file-selection --window-icon=\".monicone.ico\" --title=\"Quadravel : ouvrir une instance\" "
      "--confirm-overwrite --filename=" +
      mot_shell(depart) + " > .fichier_choisi.adresse");
  return parse_fichier(fichier_adresse);
}

int new_n_ic() { return ask_int_msg(question_lignes); }
int new_m_ic() { return ask_int_msg(question_colonnes); }
int new_c_ic() { return ask_int_msg(question_couleurs); }

// The questions go right, top, left, bottom, but the piece is built bottom, left, top, right. The
// named locals keep the two orders apart: calls placed inside the braces would run left to right
// and ask for the bottom first.
Resolution::piece ask_piece(int c) {
  const int droite = ask_int_msgc("Couleur de droite ?", c);
  const int haut = ask_int_msgc("Couleur du haut ?", c);
  const int gauche = ask_int_msgc("Couleur de gauche ?", c);
  const int bas = ask_int_msgc("Couleur du bas ?", c);
  return {bas, gauche, haut, droite};
}

}  // namespace Interface
