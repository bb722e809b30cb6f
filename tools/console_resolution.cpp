// The developer's console over the model's self-tests and console utilities: a numbered menu
// on standard input, until 0. Any error ends it through the fatal-error path, as in the programs.
#include <string>

#include "interface/demarrage.hpp"
#include "platform/console.hpp"
#include "platform/programme.hpp"
#include "resolution/resolution.hpp"

namespace {

using platform::console::ecrire;

int demander_entier(const char* question) {
  ecrire(question);
  return Resolution::read_int();
}

std::string demander_ligne(const char* question) {
  ecrire(question);
  return platform::console::lire_ligne();
}

void ecrire_statut(int statut) {
  ecrire("Statut : ");
  platform::console::ecrire_entier(statut);
  ecrire("\n");
}

struct operation {
  int numero;
  const char* libelle;
  void (*action)();
};

const operation operations[] = {
    {1, "test_complet",
     [] {
       int m = demander_entier("Colonnes m=");
       int n = demander_entier("Lignes n=");
       int c = demander_entier("Couleurs c=");
       Resolution::test_complet(m, n, c);
     }},
    {2, "test_resolution", [] { Resolution::test_resolution(); }},
    {3, "lecture_et_resolution", [] { Resolution::lecture_et_resolution(demander_ligne("Fichier : ")); }},
    {4, "d_d", [] { ecrire_statut(Resolution::d_d(demander_ligne("Commande : "))); }},
    {5, "print_signature", [] { ecrire_statut(Resolution::print_signature()); }},
    {6, "ex", [] { Resolution::ex(); }},
};

void afficher_menu() {
  Resolution::ps("\nQuadravel : console de développement du module Resolution");
  for (const operation& o : operations) {
    ecrire("  ");
    platform::console::ecrire_entier(o.numero);
    ecrire("  ");
    Resolution::ps(o.libelle);
  }
  Resolution::ps("  0  quitter");
}

// Runs the chosen operation; false for 0, the end of the session.
bool executer_choix(int choix) {
  if (choix == 0) return false;
  for (const operation& o : operations)
    if (o.numero == choix) {
      o.action();
      return true;
    }
  Resolution::ps("Choix inconnu.");
  return true;
}

void session() {
  do afficher_menu();
  while (executer_choix(demander_entier("Votre choix ? ")));
}

}  // namespace

int main() { return platform::executer_programme(Interface::demarrer_systeme, session); }
