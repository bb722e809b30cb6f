#pragma once
// Fixture for a test that drives another process's window and dialogs: its own Xvfb, the
// scripted zenity whose calls it answers in turn, and an end that never leaves the process
// waiting when the test fails half-way.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/harness/dossier_temporaire.hpp"
#include "tests/harness/ecran.hpp"
#include "tests/harness/processus_outil.hpp"
#include "tests/harness/xvfb.hpp"
#include "tests/harness/zenity_scripte.hpp"

namespace harness {

// Resultat: what the driven process gives when it ends (resultat_programme, resultat_enfant).
template <class Resultat>
class pilotage : public test_sous_xvfb {
protected:
  void SetUp() override {
    test_sous_xvfb::SetUp();
    // A dialog the test never answers is given up soon.
    ::setenv("ZENITY_SCRIPTE_DELAI", "20", 1);
  }

  void TearDown() override {
    if (resultat_.valid()) {
      // The process loses its display and ends through its fatal-error path, once the
      // dialogs it may still be waiting for are cancelled.
      serveur().arreter();
      while (resultat_.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        while (reponses_ < zenity_.nombre_appels()) repondre(1);
    }
    ::unsetenv("ZENITY_SCRIPTE_DELAI");
    test_sous_xvfb::TearDown();
  }

  // Waits for the process to end: what it gives.
  Resultat fin() { return resultat_.get(); }

  // Whether the process ends within the delay (if not, TearDown ends it).
  bool se_termine(std::chrono::seconds delai = std::chrono::seconds(20)) {
    return resultat_.wait_for(delai) == std::future_status::ready;
  }

  // The arguments of the next dialog, once it is open.
  std::vector<std::string> dialogue() { return zenity_.attendre_appel(++appels_); }

  // Answers the open dialog: its exit status and what it prints (its answer).
  void repondre(int statut, const std::string& sortie = "") {
    zenity_.repondre(statut, sortie);
    ++reponses_;
  }

  // The one window titled `titre`, once it is on the screen (keys cannot reach it before).
  static std::string attendre_fenetre(const std::string& titre = "Quadravel") {
    std::string trouvee;
    const bool montree = attendre_que(
        [&] {
          const std::vector<std::string> fenetres = fenetres_de_titre(titre);
          if (fenetres.size() != 1) return false;
          trouvee = fenetres.front();
          return executer_outil({"xwininfo", "-id", trouvee}).sortie.find("IsViewable") != std::string::npos;
        },
        std::chrono::seconds(20));
    if (!montree) throw std::runtime_error("no window titled \"" + titre + "\" on the screen");
    return trouvee;
  }

  zenity_scripte zenity_;
  dossier_temporaire dossier_;
  std::future<Resultat> resultat_;

private:
  int appels_ = 0;
  int reponses_ = 0;
};

}  // namespace harness
