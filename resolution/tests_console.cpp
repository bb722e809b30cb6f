/*
 * Drives the random generator, the file readers and writers, the conversions and the solver from
 * the console, reporting progress as French text. One entry point checks round trips by comparing
 * what was read or converted back with what it started from, and does not solve. The two others
 * share one solving step, which turns four verdict exceptions of the solver into printed lines and
 * lets other errors through. The trial loop generates its instances, whereas the last entry point
 * loads one from a named file.
 */
#include "resolution/tests_console.hpp"

#include <optional>

#include "platform/console.hpp"
#include "resolution/fichier_instance.hpp"
#include "resolution/instances_aleatoires.hpp"
#include "resolution/outils_console.hpp"
#include "resolution/solveur.hpp"
#include "resolution/verification.hpp"

namespace Resolution {

namespace {

using platform::console::ecrire;

// The line of a comparison; gives whether it held.
bool comparer(bool egal, const std::string& libelle) {
  ps(libelle + (egal ? " : check !" : " : fail ..."));
  return egal;
}

constexpr const char* diese_80 = "################################################################################";

void banniere() {
  ecrire("\n");
  ecrire(diese_80);
  ecrire("\n##     Quadravel : test de résolution naïve sur des instances aléatoires      ##");
  ecrire("\n");
  ecrire(diese_80);
  ecrire("\n");
}

int demander_entier(const char* question) {
  ecrire(question);
  return read_int();
}

// Solves inst with the default hook; prints and writes the solution under nom_solution, or
// writes the text of the verdict that the solver raised instead.
void resoudre_et_ecrire(const instance& inst, const std::string& nom_solution) {
  // Stays empty when one of the verdicts below is caught, so no board is printed and no file is
  // written in that case.
  std::optional<plateau> solution;
  try {
    solution = resoud_naivement(inst);
  } catch (const Aucune_solution&) {
    ecrire("\n\t\t/!/ \tErreur Aucune solution !\n");
  } catch (const Mauvais_tableau&) {
    ecrire("\n\t\t/!/ \tErreur Mauvais tableau !\n");
  } catch (const Erreur_compatibilite_h&) {
    ecrire("\n\t\t/!/ \tErreur compatibilite h !\n");
  } catch (const Erreur_compatibilite_v&) {
    ecrire("\n\t\t/!/ \tErreur compatibilite v !\n");
  }
  if (!solution) return;
  print_plateau(*solution);
  ecriture_plateau(*solution, nom_solution);
}

// The trial number names both files: trial 3 writes test_resolution_3.instance before solving, so
// the instance is already saved if the solver raises something uncaught. Colours come before the
// dimensions in this parameter list but after them in the call to creer_instance_random.
void essai(int k, int c, int m, int n) {
  ecrire("\n\t\tTest numéro ");
  platform::console::ecrire_entier(k);
  ecrire(".");
  instance inst = creer_instance_random(m, n, c);
  ecrire("\n\t\t Instance aléatoire crée :\n");
  print_instance(inst);
  std::string prefixe = "test_resolution_" + std::to_string(k);
  ecriture_instance(inst, prefixe + ".instance");
  ecrire("\n\t\t Résolution en cour ...");
  resoudre_et_ecrire(inst, prefixe + ".plateau");
  ecrire("\n\t\t Instance qu'on voulait résoudre :\n");
  print_instance(inst);
  ecrire("\n\t\t Voulez-vous continuer ?[O/n]");
  // The comparison is exact, so an empty answer or "N" goes on. The exception leaves the loop in
  // test_resolution, whose closing message and banner are then not printed.
  if (platform::console::lire_ligne() == "n") throw Interuption_clavier();
}

}  // namespace

void test_complet(int m, int n, int c) {
  ps("\nTEST complet : création, écriture, lecture, conversion (pas résolution) ... en cours");
  instance inst = creer_instance_random(m, n, c);
  ps("\nTest création aléatoire d'un instance : check !");
  print_instance(inst);
  ps("Test affichage instance : check !");
  ecriture_instance(inst, "test_complet.instance");
  ps("Test ecriture instance dans le fichier externe 'test_complet.instance' : check !");
  bool reussi = comparer(lecture_instance("test_complet.instance") == inst,
                         "Test lecture instance depuis le meme fichier externe");
  // The comparison stands left of && so that it runs and prints its line even after an earlier
  // failure; with the operands swapped, a false reussi would skip it.
  reussi = comparer(instance_of_plateau(plateau_of_instance(inst)) == inst,
                    "Test double conversion plateau <-> instance (pas résolution)") &&
           reussi;
  plateau p = plateau_of_instance(inst);
  ps("Test conversion instance -> plateau : check !");
  print_plateau(p);
  ps("Test affichage plateau : check !");
  ecriture_plateau(p, "test_complet.plateau");
  reussi =
      comparer(lecture_plateau("test_complet.plateau") == p, "Test lecture plateau depuis le meme fichier externe") &&
      reussi;
  ps(reussi ? "\n\nTEST réussi !" : "\n\nTEST échoué !");
}

void test_resolution() {
  banniere();
  int nb = demander_entier("\n\tCombien voulez-vous faire d'essais ? Nb=");
  int c = demander_entier("\n\tCombien voulez-vous de couleurs différents ? c=");
  int m = demander_entier("\n\tCombien voulez-vous de colonnes ? m=");
  int n = demander_entier("\n\tCombien voulez-vous de lignes ? n=");
  ecrire("\n\tLes tests vont commencer.");
  // A count of zero or less runs no trial, and the closing lines follow at once.
  for (int k = 1; k <= nb; ++k) essai(k, c, m, n);
  ecrire("\nLes test sont finis.");
  banniere();
}

void lecture_et_resolution(const std::string& nom) {
  ecrire("\nLecture de l'instance enregistrée dans le fichier : ");
  ecrire(nom);
  instance inst = lecture_instance(nom);
  ecrire("\nDébut de la résolution");
  resoudre_et_ecrire(inst, "solution_" + nom);
}

}  // namespace Resolution
