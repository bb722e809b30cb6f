/*
 * Draws bounded integers from one process-wide 64-bit Mersenne Twister, or from a scripted
 * function while one is installed. Seeding reads bytes from a device, adds clock and process
 * numbers when the read falls short, and spreads those words over the engine's state. Until
 * initialiser_generateur runs, the engine keeps its default seed, so its draws repeat from run to
 * run.
 */
#include "resolution/aleatoire.hpp"

#include <fcntl.h>
#include <sys/time.h>
#include <unistd.h>

#include <random>

#include "platform/erreurs.hpp"

namespace Resolution {

namespace {

// 1073741823, the figure the error text of tirage spells out: change both together.
constexpr int borne_maximale = (1 << 30) - 1;
constexpr std::size_t octets_voulus = 12;

std::mt19937_64& generateur() {
  static std::mt19937_64 moteur;
  return moteur;
}

source_de_tirages& source_scriptee() {
  static source_de_tirages source;
  return source;
}

// At most octets_voulus bytes in a single read; an unreadable device gives none.
std::vector<unsigned char> octets_du_peripherique(const char* peripherique) {
  std::vector<unsigned char> octets(octets_voulus);
  int descripteur = ::open(peripherique, O_RDONLY | O_CLOEXEC);
  ssize_t lus = descripteur < 0 ? -1 : ::read(descripteur, octets.data(), octets.size());
  if (descripteur >= 0) ::close(descripteur);
  octets.resize(lus > 0 ? static_cast<std::size_t>(lus) : 0);
  return octets;
}

}  // namespace

std::vector<std::uint32_t> graine_du_systeme(const char* peripherique) {
  std::vector<unsigned char> octets = octets_du_peripherique(peripherique);
  // One word per byte, 0..255: a read of 5 bytes ends as 10 words, these 5 and the 5 pushed below.
  std::vector<std::uint32_t> graine(octets.begin(), octets.end());
  if (octets.size() == octets_voulus) return graine;
  timeval maintenant{};
  ::gettimeofday(&maintenant, nullptr);
  auto secondes = static_cast<std::uint64_t>(maintenant.tv_sec);
  graine.push_back(static_cast<std::uint32_t>(maintenant.tv_usec));
  graine.push_back(static_cast<std::uint32_t>(secondes));
  graine.push_back(static_cast<std::uint32_t>(secondes >> 32));
  graine.push_back(static_cast<std::uint32_t>(::getpid()));
  graine.push_back(static_cast<std::uint32_t>(::getppid()));
  return graine;
}

void initialiser_generateur() {
  std::vector<std::uint32_t> graine = graine_du_systeme();
  std::seed_seq sequence(graine.begin(), graine.end());
  generateur().seed(sequence);
}

int tirage(int borne) {
  if (borne < 1 || borne > borne_maximale) throw platform::Invalid_argument("tirage : borne hors de 1..1073741823");
  if (source_scriptee()) return source_scriptee()(borne);
  // Both ends of the distribution are included, hence borne - 1; a bound of 1 can only give 0.
  return std::uniform_int_distribution<int>(0, borne - 1)(generateur());
}

void remplacer_source_de_tirages(source_de_tirages source) { source_scriptee() = std::move(source); }

}  // namespace Resolution
