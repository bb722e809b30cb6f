/*
 * Swaps descriptor 1 for another one while a function runs, and builds on that to return printed
 * text as a string.
 */
#include "tests/harness/sortie_standard.hpp"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace harness {

void avec_sortie_vers(int destination, const std::function<void()>& action) {
  // Text buffered earlier would otherwise come out in the new destination.
  std::fflush(stdout);
  int ancienne = ::dup(1);
  if (ancienne < 0 || ::dup2(destination, 1) < 0) throw std::runtime_error("standard output cannot be redirected");
  struct retablir {
    int ancienne;
    ~retablir() {
      // Flushes while descriptor 1 still leads to the destination; after the dup2 the last text
      // would reach the old output.
      std::fflush(stdout);
      ::dup2(ancienne, 1);
      ::close(ancienne);
    }
  } retablissement{ancienne};
  action();
}

std::string sortie_de(const std::function<void()>& action) {
  struct fermer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, fermer> fichier(std::tmpfile());
  if (!fichier) throw std::runtime_error("tmpfile failed");
  avec_sortie_vers(::fileno(fichier.get()), action);
  std::string texte;
  // The duplicated descriptor shares its file offset, which the writes left at the end.
  std::rewind(fichier.get());
  char bloc[4096];
  for (std::size_t lus; (lus = std::fread(bloc, 1, sizeof bloc, fichier.get())) > 0;) texte.append(bloc, lus);
  return texte;
}

}  // namespace harness
