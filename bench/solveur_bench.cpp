// The naive solver with a hook that draws nothing and standard output sent to /dev/null, on fixed
// instances without solution, against the floor that their output bytes alone set: the same
// number of bytes written through standard output's buffer in large blocks, and, lower still,
// handed straight to write(2). Prints Google Benchmark's table on the original standard output,
// then nodes per second and the two ratios (medians with --benchmark_repetitions=N).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.hpp"
#include "resolution/solveur.hpp"

using namespace Resolution;

namespace {

struct cas_mesure {
  const char* nom;
  instance inst;
  long noeuds;  // search nodes of one solve, each traced and handed to the hook once
};

const piece uni{1, 1, 1, 1};
const piece seule{2, 2, 2, 2};  // fits only the first cell, where nothing can follow it

// Plain pieces and one odd piece: every arrangement of the plain ones is tried, none completes
// the board. The 4×4 one is a fixed random instance on two colours without solution.
const cas_mesure cas[] = {
    {"2x2", {2, 2, 2, {uni, uni, seule, uni}}, 17},
    {"3x3", {2, 3, 3, {uni, uni, uni, uni, seule, uni, uni, uni, uni}}, 109602},
    {"4x4",
     {2, 4, 4, {{2, 1, 2, 1}, {2, 2, 2, 2}, {1, 2, 1, 2}, {1, 2, 1, 1}, {1, 1, 2, 1}, {1, 1, 2, 2}, {1, 1, 2, 2},
                {1, 1, 2, 1}, {1, 2, 2, 1}, {1, 2, 2, 1}, {2, 2, 1, 1}, {1, 2, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 2},
                {1, 2, 1, 1}, {1, 2, 2, 1}}},
     1671033},
};

// One solve, ended by the Aucune_solution that these instances always give.
void resoudre(const instance& inst, const affichage& hook) {
  try {
    resoud_naivement(inst, hook);
  } catch (const Aucune_solution&) {
  }
}

// The nodes (hook calls after the start board's creation) and output bytes of one solve.
struct empreinte {
  long noeuds;
  long octets;
};

// Solves once with standard output sent into a pipe whose reader only counts the bytes.
empreinte mesurer_une_resolution(const instance& inst) {
  int tube[2];
  if (::pipe(tube) != 0) return {-1, -1};
  long octets = 0;
  std::thread compteur([&octets, lecture = tube[0]] {
    char tampon[64 * 1024];
    for (ssize_t lus; (lus = ::read(lecture, tampon, sizeof tampon)) > 0;) octets += lus;
  });
  std::fflush(stdout);
  int ancienne = ::dup(1);
  ::dup2(tube[1], 1);
  ::close(tube[1]);
  long appels = 0;
  resoudre(inst, [&appels](const plateau&) { ++appels; });
  std::fflush(stdout);
  ::dup2(ancienne, 1);  // closes the pipe's last writing end: the reader meets its end
  ::close(ancienne);
  compteur.join();
  ::close(tube[0]);
  return {appels - 1, octets};
}

void bm_resolution(benchmark::State& state, const cas_mesure* k, empreinte e) {
  const affichage rien = [](const plateau&) {};
  for (auto _ : state) resoudre(k->inst, rien);
  state.counters["noeuds/s"] =
      benchmark::Counter(static_cast<double>(e.noeuds), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["octets"] = static_cast<double>(e.octets);
}

// The same number of bytes through standard output's buffer, in blocks of 4 KiB.
void bm_plancher_tampon(benchmark::State& state, empreinte e) {
  static const std::string bloc(4096, '$');
  for (auto _ : state) {
    for (long reste = e.octets; reste > 0; reste -= static_cast<long>(bloc.size()))
      platform::console::ecrire(std::string_view(bloc).substr(0, static_cast<std::size_t>(reste)));
    platform::console::vider();
  }
}

// The same number of bytes handed to write(2) in blocks of 64 KiB.
void bm_plancher_brut(benchmark::State& state, empreinte e) {
  static const std::string bloc(64 * 1024, '$');
  for (auto _ : state)
    for (long reste = e.octets; reste > 0; reste -= static_cast<long>(bloc.size()))
      benchmark::DoNotOptimize(
          ::write(1, bloc.data(), std::min(bloc.size(), static_cast<std::size_t>(reste))));
}

// The console report, keeping each benchmark's processor time per iteration for the ratios:
// that of its run, or with --benchmark_repetitions the median of its runs.
class rapporteur : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        temps[run.run_name.str()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> temps;
};

void ecrire_rapports(std::ostream& sortie, const rapporteur& r, const std::map<std::string, empreinte>& empreintes) {
  sortie << "\ncas   noeuds    octets     noeuds/s   resolution/plancher tampon   resolution/plancher write(2)\n";
  for (const auto& [nom, e] : empreintes) {
    auto resolution_mesuree = r.temps.find("resoud_naivement/" + nom);
    auto tampon_mesure = r.temps.find("plancher_tampon/" + nom);
    auto brut_mesure = r.temps.find("plancher_write/" + nom);
    if (resolution_mesuree == r.temps.end() || tampon_mesure == r.temps.end() || brut_mesure == r.temps.end())
      continue;  // left out by a filter
    double resolution = resolution_mesuree->second;
    double tampon = tampon_mesure->second;
    double brut = brut_mesure->second;
    char ligne[160];
    std::snprintf(ligne, sizeof ligne, "%-5s %-9ld %-10ld %-10.3g %-28.2f %.1f\n", nom.c_str(), e.noeuds, e.octets,
                  static_cast<double>(e.noeuds) / resolution * 1e9, resolution / tampon, resolution / brut);
    sortie << ligne;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The report goes to the original standard output; the solver's output goes to /dev/null.
  int terminal = ::dup(1);
  int nul = ::open("/dev/null", O_WRONLY);
  ::dup2(nul, 1);
  ::close(nul);
  platform::console::configurer_sortie();
  __gnu_cxx::stdio_filebuf<char> tampon_rapport(terminal, std::ios::out);
  std::ostream sortie(&tampon_rapport);

  std::map<std::string, empreinte> empreintes;
  for (const cas_mesure& k : cas) {
    empreinte e = mesurer_une_resolution(k.inst);
    if (e.noeuds != k.noeuds) {
      sortie << k.nom << ": " << e.noeuds << " nodes instead of " << k.noeuds << "\n";
      return 1;
    }
    empreintes[k.nom] = e;
    benchmark::RegisterBenchmark((std::string("resoud_naivement/") + k.nom).c_str(), bm_resolution, &k, e);
    benchmark::RegisterBenchmark((std::string("plancher_tampon/") + k.nom).c_str(), bm_plancher_tampon, e);
    benchmark::RegisterBenchmark((std::string("plancher_write/") + k.nom).c_str(), bm_plancher_brut, e);
  }

  benchmark::Initialize(&argc, argv);
  rapporteur r;
  r.SetOutputStream(&sortie);
  r.SetErrorStream(&sortie);
  benchmark::RunSpecifiedBenchmarks(&r);
  ecrire_rapports(sortie, r, empreintes);
  benchmark::Shutdown();
  return 0;
}
