// Time and peak memory of the instance reader on endless, hostile and large inputs: /dev/zero,
// /dev/urandom, one 20 MB line of blanks, one 20 MB line of numbers (a header of 10 million
// fields) and a 200 MB file of 25 million valid pieces. Each input
// is read by a fresh process of its own (this program run again with --lire and the name) under
// a 3 GB address-space limit, so that an endless input cannot take the machine's memory; its
// peak resident size is the one the kernel reports for that child. Prints one line per input.
// Usage: lecture_instance_bench [directory for the generated inputs, default the temporary one]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/erreurs.hpp"
#include "resolution/fichier_instance.hpp"

namespace {

namespace fs = std::filesystem;
using horloge = std::chrono::steady_clock;

constexpr rlim_t limite_memoire = 3'000'000'000;
constexpr int secondes_au_plus = 120;

// The child's side: reads the file and prints what came of it.
int lire(const char* nom) {
  rlimit limite{limite_memoire, limite_memoire};
  if (::setrlimit(RLIMIT_AS, &limite) != 0) return 3;
  ::alarm(secondes_au_plus);
  try {
    Resolution::instance lue = Resolution::lecture_instance(nom);
    std::printf("instance %d×%d, %zu pieces", lue.m, lue.n, lue.pieces.size());
  } catch (const platform::Exception& erreur) {
    std::printf("%s", erreur.what());
  } catch (const std::bad_alloc&) {
    std::printf("Out_of_memory");
  }
  return 0;
}

void ecrire_tout(std::FILE* fichier, const std::string& texte) {
  if (std::fwrite(texte.data(), 1, texte.size(), fichier) != texte.size()) throw std::runtime_error("write");
}

// One line: `fois` times the motif, then the end.
void generer_ligne(const fs::path& chemin, const std::string& motif, std::size_t fois, const std::string& fin) {
  std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
  if (fichier == nullptr) throw std::runtime_error("open " + chemin.string());
  std::string bloc;
  for (std::size_t k = 0; k < fois; ++k) {
    bloc += motif;
    if (bloc.size() >= (1 << 20)) ecrire_tout(fichier, bloc), bloc.clear();
  }
  ecrire_tout(fichier, bloc + fin);
  std::fclose(fichier);
}

// A cote×cote instance of one-digit colours from a fixed sequence: 8 bytes per piece line.
void generer_pieces(const fs::path& chemin, int cote) {
  std::FILE* fichier = std::fopen(chemin.c_str(), "wb");
  if (fichier == nullptr) throw std::runtime_error("open " + chemin.string());
  ecrire_tout(fichier, std::to_string(cote) + " " + std::to_string(cote) + " 9\n");
  unsigned long long etat = 1;
  std::string bloc;
  for (long long k = 0; k < static_cast<long long>(cote) * cote; ++k) {
    for (int bord = 0; bord < 4; ++bord) {
      etat = etat * 6364136223846793005ULL + 1442695040888963407ULL;
      bloc += static_cast<char>('1' + (etat >> 33) % 9);
      bloc += bord < 3 ? ' ' : '\n';
    }
    if (bloc.size() >= (1 << 20)) ecrire_tout(fichier, bloc), bloc.clear();
  }
  ecrire_tout(fichier, bloc);
  std::fclose(fichier);
}

// Reads one input in a child and prints its result, wall time and peak resident size.
void mesurer(const std::string& description, const std::string& nom) {
  int tube[2];
  if (::pipe(tube) != 0) throw std::runtime_error("pipe");
  const auto debut = horloge::now();
  pid_t enfant = ::fork();
  if (enfant < 0) throw std::runtime_error("fork");
  if (enfant == 0) {
    ::dup2(tube[1], STDOUT_FILENO);
    ::close(tube[0]);
    ::execl("/proc/self/exe", "lecture_instance_bench", "--lire", nom.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(tube[1]);
  std::string resultat;
  char morceau[256];
  for (ssize_t lus; (lus = ::read(tube[0], morceau, sizeof morceau)) > 0;) resultat.append(morceau, static_cast<std::size_t>(lus));
  ::close(tube[0]);
  int etat = 0;
  rusage usage{};
  ::wait4(enfant, &etat, 0, &usage);
  const double secondes = std::chrono::duration<double>(horloge::now() - debut).count();
  if (WIFSIGNALED(etat)) resultat = "killed by signal " + std::to_string(WTERMSIG(etat));
  std::printf("%-36s %7.2f s  %8.1f MB peak  %s\n", description.c_str(), secondes,
              static_cast<double>(usage.ru_maxrss) / 1024.0, resultat.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--lire") return lire(argv[2]);
  const fs::path dossier = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const fs::path blancs = dossier / "quadravel-bench-blancs";
  const fs::path nombres = dossier / "quadravel-bench-nombres";
  const fs::path pieces = dossier / "quadravel-bench-pieces";
  generer_ligne(blancs, " ", 20'000'000, "\n");
  generer_ligne(nombres, "1 ", 10'000'000, "1\n");
  generer_pieces(pieces, 5000);
  std::printf("input                                  time     peak RSS      result\n");
  mesurer("/dev/zero", "/dev/zero");
  mesurer("/dev/urandom", "/dev/urandom");
  mesurer("one line of 20 MB of blanks", blancs);
  mesurer("one line of 10 million numbers", nombres);
  mesurer("200 MB, 25 million pieces", pieces);
  fs::remove(blancs);
  fs::remove(nombres);
  fs::remove(pieces);
  return 0;
}
