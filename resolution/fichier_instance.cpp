#include "resolution/fichier_instance.hpp"

#include <sys/stat.h>

#include <charconv>
#include <initializer_list>

#include "platform/console.hpp"
#include "resolution/instances_aleatoires.hpp"

namespace Resolution {

namespace {

constexpr std::string_view nom_sortie_standard = "stdout";

// Hands emettre the tokens of one line: each number in decimal followed by a blank, the last
// without one, then the line feed.
template <class Emettre>
void emettre_ligne(std::initializer_list<int> nombres, Emettre&& emettre) {
  std::size_t restants = nombres.size();
  for (int nombre : nombres) {
    char texte[16];
    char* fin = std::to_chars(texte, texte + sizeof texte - 1, nombre).ptr;
    if (--restants > 0) *fin++ = ' ';
    emettre(std::string_view(texte, static_cast<std::size_t>(fin - texte)));
  }
  emettre(std::string_view("\n"));
}

template <class Emettre>
void emettre_piece(const piece& p, Emettre&& emettre) {
  emettre_ligne({p.droite, p.haut, p.gauche, p.bas}, emettre);
}

// The header line, then one line per piece in list order, whatever their count.
template <class Emettre>
void emettre_instance(const instance& inst, Emettre&& emettre) {
  emettre_ligne({inst.m, inst.n, inst.c}, emettre);
  for (const piece& p : inst.pieces) emettre_piece(p, emettre);
}

bool existe(const std::string& nom) {
  struct stat etat {};
  return ::stat(nom.c_str(), &etat) == 0;
}

}  // namespace

void demande_confirmation(const std::string& nom) {
  platform::console::ecrire("Quadravel - ecriture_instance : le fichier '");
  platform::console::ecrire(nom);
  platform::console::ecrire("' existe deja. Voulez-vous l'ecraser ? [O/n]\n");
  if (platform::console::lire_ligne() == "n") throw Ecriture_refusee();
}

void ecriture_instance(const instance& inst, const std::string& nom, const confirmation_ecrasement& hook) {
  if (nom == nom_sortie_standard) {
    // Token by token, so that what the program printed before appears together with the instance.
    emettre_instance(inst, [](std::string_view jeton) { ecrire_sortie(sortie_standard, jeton); });
    platform::console::vider();
    return;
  }
  // Before the existence test: the system would look for the name cut at its NUL byte.
  platform::refuser_octet_nul(nom);
  if (existe(nom)) hook(nom);
  fichier_en_ecriture fichier(nom);
  emettre_instance(inst, [&fichier](std::string_view jeton) { fichier.ecrire(jeton); });
  fichier.terminer();
}

void print_instance(const instance& inst) { ecriture_instance(inst, std::string(nom_sortie_standard)); }

void print_plateau(const plateau& p) { print_instance(instance_of_plateau(p)); }

void ecriture_plateau(const plateau& p, const std::string& nom, const confirmation_ecrasement& hook) {
  ecriture_instance(instance_of_plateau(p), nom, hook);
}

void print_piece(const piece& p) {
  emettre_piece(p, [](std::string_view jeton) { platform::console::ecrire(jeton); });
}

void test_ecriture() { print_instance(creer_instance_random()); }

}  // namespace Resolution
