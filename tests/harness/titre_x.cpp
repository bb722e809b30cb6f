/*
 * Keeps one X connection open for the object's lifetime and asks the server for the title afresh
 * at each call.
 */
#include "tests/harness/titre_x.hpp"

#include <X11/Xlib.h>

#include <stdexcept>

namespace harness {

lecteur_de_titre::lecteur_de_titre(const std::string& fenetre)
    : connexion_(XOpenDisplay(nullptr)), fenetre_(std::stoul(fenetre)) {
  if (connexion_ == nullptr) throw std::runtime_error("cannot open the display");
}

lecteur_de_titre::~lecteur_de_titre() { XCloseDisplay(connexion_); }

std::string lecteur_de_titre::titre() const {
  char* nom = nullptr;
  if (XFetchName(connexion_, fenetre_, &nom) == 0 || nom == nullptr) return "";
  // Xlib allocated the text, so it is copied before XFree.
  std::string lu = nom;
  XFree(nom);
  return lu;
}

}  // namespace harness
