#pragma once
// The end-to-end cases that ardelot and belvane share, run on the built program with the
// scripted zenity first on PATH; each program's test file instantiates them with its texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "resolution/fichier_instance.hpp"
#include "resolution/modele.hpp"
#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/locales.hpp"
#include "tests/harness/programme_lance.hpp"
#include "tests/harness/xvfb.hpp"
#include "tests/harness/zenity_arguments.hpp"
#include "tests/harness/zenity_reel.hpp"
#include "tests/harness/zenity_scripte.hpp"

namespace generation {

// What tells the two programs apart on the console and in their first dialog.
struct programme {
  std::string nom;
  std::string lancement;  // the start line, without a line end
  std::string dialogue_lancement;
  std::string fin;  // the closing text, before its line end and the credit
};

inline std::ostream& operator<<(std::ostream& flux, const programme& p) { return flux << p.nom; }

inline const std::string credit = " Quadravel : écrit par l'équipe du projet Quadravel.";
inline const std::string question_fichier =
    "Donnez un nom de fichier ou ecrire l'instance aléatoire générée (au format décrit en annexe):";
inline const std::string indication_console =
    " (cocher 'Valider' dans la fenètre Zenity pour oui, ou 'Annuler' pour non)\n";

// The numbers of a text, line by line.
inline std::vector<std::vector<int>> nombres_par_ligne(const std::string& texte) {
  std::vector<std::vector<int>> lignes;
  std::istringstream flux(texte);
  for (std::string ligne; std::getline(flux, ligne);) {
    std::istringstream mots(ligne);
    lignes.emplace_back();
    for (int nombre; mots >> nombre;) lignes.back().push_back(nombre);
  }
  return lignes;
}

// Checks an instance text of m columns, n rows and c colours: its header, and m·n piece lines
// of four colours from 1 to c, in the format the writer uses.
inline void verifier_instance(const std::string& texte, int m, int n, int c) {
  const auto lignes = nombres_par_ligne(texte);
  ASSERT_EQ(lignes.size(), static_cast<std::size_t>(m * n + 1)) << texte;
  EXPECT_EQ(lignes[0], (std::vector<int>{m, n, c}));
  for (std::size_t k = 1; k < lignes.size(); ++k) {
    ASSERT_EQ(lignes[k].size(), 4u) << texte;
    for (int couleur : lignes[k]) {
      EXPECT_GE(couleur, 1);
      EXPECT_LE(couleur, c);
    }
  }
  ASSERT_FALSE(texte.empty());
  EXPECT_EQ(texte.back(), '\n');
  EXPECT_EQ(texte.find("  "), std::string::npos);
}

class Generation : public ::testing::TestWithParam<programme> {
protected:
  harness::dossier_temporaire dossier;
  harness::zenity_scripte zenity;

  // Runs the program in the test's directory; DISPLAY is removed: it opens no window.
  harness::resultat_programme lancer(std::map<std::string, std::string> variables = {},
                                     const std::function<void()>& preparer = {}) {
    variables.emplace("DISPLAY", "");
    return harness::lancer_programme(harness::programme_construit(GetParam().nom), dossier.chemin, variables,
                                     preparer);
  }

  // Answers the start dialog, the three sliders (colours, rows, columns) and the file name.
  void repondre_jusquau_nom(int c, int n, int m, const std::string& nom) { repondre_jusquau_nom(zenity, c, n, m, nom); }
  static void repondre_jusquau_nom(harness::zenity_scripte& repondeur, int c, int n, int m, const std::string& nom) {
    repondeur.repondre(0);
    for (int reponse : {c, n, m}) repondeur.repondre(0, std::to_string(reponse) + "\n");
    repondeur.repondre(0, nom + "\n");
  }

  // The five dialogs of every run that reaches the file name.
  std::vector<harness::arguments_zenity> cinq_dialogues() const {
    return {harness::argv_information(GetParam().dialogue_lancement),
            harness::argv_curseur_valeur("Veuillez choisir le nombre de couleurs"),
            harness::argv_curseur_valeur("Veuillez choisir le nombre de lignes"),
            harness::argv_curseur_valeur("Veuillez choisir le nombre de colonnes"),
            harness::argv_saisie(question_fichier)};
  }

  std::string sortie_complete(const std::string& milieu = "") const {
    return GetParam().lancement + milieu + GetParam().fin + "\n" + credit;
  }

  std::string fichier(const std::string& nom) const { return harness::lire_fichier(dossier.chemin / nom); }
};

TEST_P(Generation, NouveauFichierAuNomDifficile) {
  const std::string nom = "nouveau fichier 'q' \"d\" $HOME `x`.txt";
  repondre_jusquau_nom(3, 2, 4, nom);
  const auto resultat = lancer();
  EXPECT_EQ(resultat.statut, 0);
  EXPECT_EQ(resultat.erreurs, "");
  EXPECT_EQ(resultat.sortie, sortie_complete());
  verifier_instance(fichier(nom), 4, 2, 3);
  EXPECT_EQ(zenity.appels(), cinq_dialogues());
  for (int appel = 1; appel <= 5; ++appel) EXPECT_EQ(zenity.repertoire_appel(appel), dossier.chemin.string());
}

TEST_P(Generation, LesDialoguesAboutissentSousUnParentQuiIgnoreSigchld) {
  // Ignored through exec, SIGCHLD made every dialog's status a failure to wait for the shell.
  repondre_jusquau_nom(3, 2, 4, "sous sigchld ignore");
  const auto resultat = lancer({}, [] { ::signal(SIGCHLD, SIG_IGN); });
  EXPECT_EQ(resultat.statut, 0);
  EXPECT_EQ(resultat.erreurs, "");
  EXPECT_EQ(resultat.sortie, sortie_complete());
  verifier_instance(fichier("sous sigchld ignore"), 4, 2, 3);
  EXPECT_EQ(zenity.appels(), cinq_dialogues());
}

TEST_P(Generation, SortieStandardSansQuestion) {
  harness::ecrire_fichier(dossier.chemin / "stdout", "un fichier nommé stdout\n");
  repondre_jusquau_nom(5, 3, 2, "stdout");
  const auto resultat = lancer();
  EXPECT_EQ(resultat.statut, 0);
  EXPECT_EQ(resultat.erreurs, "");
  const std::string& sortie = resultat.sortie;
  ASSERT_THAT(sortie, ::testing::StartsWith(GetParam().lancement + "2 3 5\n"));
  ASSERT_THAT(sortie, ::testing::EndsWith(GetParam().fin + "\n" + credit));
  const std::string instance = sortie.substr(GetParam().lancement.size(), sortie.size() - sortie_complete().size());
  verifier_instance(instance, 2, 3, 5);
  EXPECT_EQ(fichier("stdout"), "un fichier nommé stdout\n");
  EXPECT_EQ(zenity.appels(), cinq_dialogues());
}

TEST_P(Generation, FichierExistantRemplaceUneFoisConfirme) {
  const std::string nom = "existant 'x' $y";
  harness::ecrire_fichier(dossier.chemin / nom, "ancien contenu\n");
  repondre_jusquau_nom(2, 1, 3, nom);
  zenity.repondre(0);
  const auto resultat = lancer();
  EXPECT_EQ(resultat.statut, 0);
  EXPECT_EQ(resultat.sortie, sortie_complete(harness::question_ecrasement(nom) + indication_console));
  verifier_instance(fichier(nom), 3, 1, 2);
  auto attendus = cinq_dialogues();
  attendus.push_back(harness::argv_information(harness::question_ecrasement(nom) + "\n"));
  EXPECT_EQ(zenity.appels(), attendus);
}

TEST_P(Generation, FichierExistantRefuseResteIntact) {
  harness::ecrire_fichier(dossier.chemin / "existant", "ancien contenu\n");
  repondre_jusquau_nom(2, 2, 2, "existant");
  zenity.repondre(1);
  const auto resultat = lancer();
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreurs, "Fatal error: exception Interface.Error_Annule(1)\n");
  // The start line and the question still reach standard output.
  EXPECT_EQ(resultat.sortie, GetParam().lancement + harness::question_ecrasement("existant") + indication_console);
  EXPECT_EQ(fichier("existant"), "ancien contenu\n");
  EXPECT_EQ(zenity.nombre_appels(), 6);
}

TEST_P(Generation, DialogueAnnuleArreteTout) {
  // Each of the five dialogs cancelled in turn: no further dialog, nothing written.
  for (int annule = 1; annule <= 5; ++annule) {
    harness::zenity_scripte propre;
    propre.repondre(annule == 1 ? 1 : 0);
    for (int curseur = 2; curseur <= 4; ++curseur) propre.repondre(annule == curseur ? 1 : 0, "2\n");
    propre.repondre(annule == 5 ? 1 : 0, "jamais\n");
    const auto resultat = lancer();
    EXPECT_EQ(resultat.statut, 2) << annule;
    EXPECT_EQ(resultat.erreurs, "Fatal error: exception Interface.Error_Annule(1)\n") << annule;
    EXPECT_EQ(resultat.sortie, GetParam().lancement) << annule;
    EXPECT_EQ(propre.nombre_appels(), annule);
    EXPECT_FALSE(std::filesystem::exists(dossier.chemin / "jamais"));
  }
}

TEST_P(Generation, ReponseIlisible) {
  zenity.repondre(0);
  zenity.repondre(0, "beaucoup\n");
  const auto resultat = lancer();
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreurs, "Fatal error: exception Failure(\"int_of_string\")\n");
  EXPECT_EQ(resultat.sortie, GetParam().lancement);
  EXPECT_EQ(zenity.nombre_appels(), 2);
}

TEST_P(Generation, ZenityAbsent) {
  harness::dossier_temporaire vide;
  const auto resultat = lancer({{"PATH", vide.chemin.string()}});
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_THAT(resultat.erreurs, ::testing::EndsWith("Fatal error: exception Interface.Error_Annule(127)\n"));
  EXPECT_EQ(resultat.sortie, GetParam().lancement);
}

TEST_P(Generation, NomImpossibleAEcrire) {
  const std::pair<std::string, std::string> table[] = {
      {"dossier absent/x", "dossier absent/x: No such file or directory"},
      {"", ": No such file or directory"},
      {"un dossier", "un dossier: Is a directory"}};
  std::filesystem::create_directory(dossier.chemin / "un dossier");
  for (const auto& [nom, raison] : table) {
    harness::zenity_scripte propre;
    repondre_jusquau_nom(propre, 1, 1, 1, nom);
    // An existing directory is confirmed first, like any existing name.
    propre.repondre(0);
    const auto resultat = lancer();
    EXPECT_EQ(resultat.statut, 2) << nom;
    EXPECT_EQ(resultat.erreurs, "Fatal error: exception Sys_error(\"" + raison + "\")\n") << nom;
    EXPECT_THAT(resultat.sortie, ::testing::StartsWith(GetParam().lancement));
    EXPECT_THAT(resultat.sortie, ::testing::Not(::testing::HasSubstr(GetParam().fin)));
  }
}

// The system would take the name cut at its NUL byte, and write "x".
TEST_P(Generation, NomAvecOctetNulRefuse) {
  const std::string nom("x\0y.txt", 7);
  repondre_jusquau_nom(2, 2, 2, nom);
  const auto resultat = lancer();
  EXPECT_EQ(resultat.statut, 2);
  EXPECT_EQ(resultat.erreurs, "Fatal error: exception Sys_error(\"x\\000y.txt: Invalid argument\")\n");
  EXPECT_EQ(resultat.sortie, GetParam().lancement);
  EXPECT_EQ(zenity.appels(), cinq_dialogues()) << "no overwrite question";
  EXPECT_FALSE(std::filesystem::exists(dossier.chemin / "x"));
  EXPECT_FALSE(std::filesystem::exists(dossier.chemin / "y.txt"));
}

// Against the real zenity under the test's own Xvfb, answered with keys as a user would, with the
// program started in the POSIX locale and in a UTF-8 one: the accented texts show in both.
class GenerationReelle : public harness::test_sous_xvfb,
                         public ::testing::WithParamInterface<std::tuple<programme, harness::locale_de_test>> {
protected:
  const programme& le_programme() const { return std::get<0>(GetParam()); }

  harness::dossier_temporaire dossier;
};

// The test names' suffix: the locale.
inline std::string nom_de_locale(const ::testing::TestParamInfo<std::tuple<programme, harness::locale_de_test>>& info) {
  return std::get<1>(info.param).nom;
}

// The parameters of GenerationReelle for the program: the two locales.
inline auto generation_reelle(const programme& p) {
  return ::testing::Combine(::testing::Values(p), ::testing::Values(harness::locale_posix, harness::locale_utf8));
}

TEST_P(GenerationReelle, CurseursEtNomAuClavier) {
  const std::string nom = "instance au clavier 'q'.txt";
  harness::conducteur_zenity utilisateur;
  const auto programme_lance = harness::programme_construit(le_programme().nom);
  const auto variables = harness::variables_de(std::get<1>(GetParam()));
  const auto resultat = harness::pendant_dialogues(
      serveur(), [&] { return harness::lancer_programme(programme_lance, dossier.chemin, variables); },
      [&] {
        const std::string curseur = "Quadravel : choisissez une valeur";
        utilisateur.touches(utilisateur.suivant("Quadravel : information"), {"Return"});
        utilisateur.touches(utilisateur.suivant(curseur), {"Right", "Return"});
        utilisateur.touches(utilisateur.suivant(curseur), {"Return"});
        utilisateur.touches(utilisateur.suivant(curseur), {"Right", "Right", "Return"});
        utilisateur.saisir(utilisateur.suivant("Quadravel"), nom);
      });
  EXPECT_EQ(resultat.statut, 0) << resultat.erreurs;
  EXPECT_EQ(resultat.sortie, le_programme().lancement + le_programme().fin + "\n" + credit);
  verifier_instance(harness::lire_fichier(dossier.chemin / nom), 4, 2, 3);
}

}  // namespace generation
