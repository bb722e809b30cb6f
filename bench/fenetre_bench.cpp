// What the drawing window costs the program: a whole board of pieces drawn through its
// primitives (outline, four triangles, four numbers, two diagonals per cell), a title set at
// every step, and the wait's round trip. Without DISPLAY it runs itself again under xvfb-run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fenetre.hpp"

namespace {

namespace fenetre = platform::fenetre;
using fenetre::point;

constexpr int pas = 64;
constexpr int t = 30;

void triangle(int couleur, point a, point b, point c) {
  fenetre::fixer_couleur(couleur);
  const std::array<point, 3> sommets{a, b, c};
  fenetre::remplir_polygone(sommets);
}

void nombre(int x, int y, int k) {
  fenetre::fixer_couleur(0x000000);
  fenetre::aller_a(x, y);
  fenetre::dessiner_texte(std::to_string(k));
}

// One cell as the board drawing does it, at (x, y) with half side t.
void piece(int x, int y, int k) {
  fenetre::fixer_couleur(0x000000);
  fenetre::aller_a(x, y);
  for (const point& coin : {point{x, y + 2 * t}, point{x + 2 * t, y + 2 * t}, point{x + 2 * t, y}, point{x, y}})
    fenetre::tracer_vers(coin.x, coin.y);
  const point centre{x + t, y + t};
  triangle(0x202020 * (k % 7 + 1), {x, y}, {x + 2 * t, y}, centre);
  triangle(0x101010 * (k % 11 + 1), {x, y}, {x, y + 2 * t}, centre);
  triangle(0x0C0C0C * (k % 13 + 1), centre, {x, y + 2 * t}, {x + 2 * t, y + 2 * t});
  triangle(0x080808 * (k % 17 + 1), centre, {x + 2 * t, y}, {x + 2 * t, y + 2 * t});
  nombre(x + t, y + t / 5, k % 9 + 1);
  nombre(x + t / 5, y + t, k % 7 + 1);
  nombre(x + t, y + t + 3 * t / 5, k % 5 + 1);
  nombre(x + t + 3 * t / 5, y + t, k % 3 + 1);
  fenetre::fixer_couleur(0x000000);
  fenetre::aller_a(x, y);
  fenetre::tracer_vers(x + 2 * t, y + 2 * t);
  fenetre::aller_a(x, y + 2 * t);
  fenetre::tracer_vers(x + 2 * t, y);
}

void plateau(int colonnes, int lignes) {
  fenetre::effacer();
  for (int i = 0; i < colonnes; ++i)
    for (int j = 0; j < lignes; ++j) piece(pas * i + 10, pas * j + 10, i * lignes + j);
}

void ouvrir(int colonnes, int lignes) {
  fenetre::ouvrir(" " + std::to_string(pas * colonnes + 20) + "x" + std::to_string(pas * lignes + 20));
}

// Boards per second, the server's drawing included: synchroniser's round trip at the end
// waits until it has drawn them all.
void BM_plateau(benchmark::State& etat) {
  const int colonnes = static_cast<int>(etat.range(0));
  const int lignes = static_cast<int>(etat.range(1));
  ouvrir(colonnes, lignes);
  for (auto _ : etat) plateau(colonnes, lignes);
  fenetre::fixer_titre("fin");
  fenetre::synchroniser();
  etat.SetItemsProcessed(etat.iterations());
  fenetre::fermer();
}
BENCHMARK(BM_plateau)->Args({2, 2})->Args({4, 4})->Args({16, 11})->Unit(benchmark::kMicrosecond)->UseRealTime();

// A solve sets the title at every node: the cost of one call.
void BM_fixer_titre(benchmark::State& etat) {
  ouvrir(2, 2);
  std::string titre = "Quadravel : resolution en cours 0.000 s";
  int k = 0;
  for (auto _ : etat) {
    titre[titre.size() - 3] = static_cast<char>('0' + k++ % 10);
    fenetre::fixer_titre(titre);
  }
  fenetre::fermer();
}
BENCHMARK(BM_fixer_titre);

// What synchroniser costs when the program is about to block (nothing changed).
void BM_synchroniser(benchmark::State& etat) {
  ouvrir(2, 2);
  for (auto _ : etat) fenetre::synchroniser();
  fenetre::fermer();
}
BENCHMARK(BM_synchroniser);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr) {
    std::vector<char*> commande{const_cast<char*>("xvfb-run"), const_cast<char*>("-a")};
    commande.insert(commande.end(), argv, argv + argc);
    commande.push_back(nullptr);
    ::execvp(commande[0], commande.data());
    return 127;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
