#pragma once
// The Zenity dialogs: information, sliders, text entry, file selection and the piece
// request. Each holds the program until it is closed, raises Error_Annule unless it is
// confirmed with its OK button, and brings its answer back through a hidden file of the
// current directory, of which only the first line is read.
#include <string>

#include "resolution/modele.hpp"

namespace Interface {

// The answer files, written by the shell's redirection of each dialog's output.
inline constexpr const char* fichier_entier = ".int_choose_zenity.int";
inline constexpr const char* fichier_valeur = ".value_choisie.value";
inline constexpr const char* fichier_adresse = ".fichier_choisi.adresse";

// The questions of the three dimension sliders.
inline constexpr const char* question_lignes = "Veuillez choisir le nombre de lignes";
inline constexpr const char* question_colonnes = "Veuillez choisir le nombre de colonnes";
inline constexpr const char* question_couleurs = "Veuillez choisir le nombre de couleurs";

// The text as a dialog's markup that shows it as it is: &, < and > written as entities, and
// each backslash doubled (zenity reads C escapes such as \n in its text).
std::string markup_of_texte(const std::string& texte);

// Information dialog showing msg (Pango markup), titled "Quadravel : information".
void zenity_info(const std::string& msg);

// Notification showing msg, titled "Quadravel : notification".
void zenity_notif(const std::string& msg);

// Slider 1..16 from 2, text "Quadravel : choisissez un entier", no title; the number chosen.
int ask_int();

// Slider 1..16 from 2 with the text msg, titled "Quadravel : choisissez une valeur".
int ask_int_msg(const std::string& msg);

// Slider 1..c from 1 with the text msg, titled "Quadravel : choix d'une pièce".
int ask_int_msgc(const std::string& msg, int c);

// Text-entry dialog with msg, titled "Quadravel"; the first line typed.
std::string ask_value(const std::string& msg);

// File selection starting in the current directory; the path chosen. Sys_error with the
// system's reason when the current directory cannot be read.
std::string ask_fichier();

// ask_int_msg asking the number of rows, of columns, of colours.
int new_n_ic();
int new_m_ic();
int new_c_ic();

// Four sliders 1..c: right, top, left, bottom colour, in that order; the piece they make.
// A cancelled slider ends the request at once.
Resolution::piece ask_piece(int c);

}  // namespace Interface
