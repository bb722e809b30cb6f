#pragma once
// Scripted draws of the shared generator for tests: every bound asked is recorded.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "resolution/aleatoire.hpp"

// Replaces the shared generator for the life of the object.
class tirages_scriptes {
public:
  explicit tirages_scriptes(std::function<int(int borne)> reponse) : reponse_(std::move(reponse)) {
    Resolution::remplacer_source_de_tirages([this](int borne) {
      bornes.push_back(borne);
      return reponse_(borne);
    });
  }
  ~tirages_scriptes() { Resolution::remplacer_source_de_tirages({}); }
  tirages_scriptes(const tirages_scriptes&) = delete;
  tirages_scriptes& operator=(const tirages_scriptes&) = delete;

  std::vector<int> bornes;

private:
  std::function<int(int)> reponse_;
};

// The given draws in order; a draw past the end fails the test.
inline std::function<int(int)> suite_de_tirages(std::vector<int> valeurs) {
  return [valeurs = std::move(valeurs), prochain = std::size_t{0}](int) mutable {
    if (prochain < valeurs.size()) return valeurs[prochain++];
    ADD_FAILURE() << "more draws than scripted";
    return 0;
  };
}
