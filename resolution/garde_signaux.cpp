#include "resolution/garde_signaux.hpp"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace Resolution {

namespace {

constexpr std::array<int, 3> signaux_de_fin{SIGINT, SIGTERM, SIGHUP};

// What the handler reads: the guarded path, copied before the file exists, and which signals it
// holds. Written only while the three signals are blocked.
char chemin_garde[PATH_MAX];
std::array<bool, signaux_de_fin.size()> signal_garde{};
bool garde_prise = false;

// Async-signal-safe: removes the file, restores the default disposition and raises the signal
// again, which ends the process as soon as the handler returns and unblocks it.
extern "C" void retirer_temporaire(int signal) {
  const int erreur = errno;
  ::unlink(chemin_garde);
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  ::sigaction(signal, &defaut, nullptr);
  ::raise(signal);
  errno = erreur;
}

sigset_t ensemble_de_fin() {
  sigset_t ensemble;
  sigemptyset(&ensemble);
  for (int signal : signaux_de_fin) sigaddset(&ensemble, signal);
  return ensemble;
}

// The three signals blocked for the scope: a signal that arrives meanwhile waits, and meets
// either no guard or a whole one.
class signaux_bloques {
public:
  signaux_bloques() {
    const sigset_t ensemble = ensemble_de_fin();
    ::pthread_sigmask(SIG_BLOCK, &ensemble, &ancien_);
  }
  ~signaux_bloques() { ::pthread_sigmask(SIG_SETMASK, &ancien_, nullptr); }
  signaux_bloques(const signaux_bloques&) = delete;
  signaux_bloques& operator=(const signaux_bloques&) = delete;

private:
  sigset_t ancien_;
};

bool par_defaut(int signal) {
  struct sigaction actuelle {};
  return ::sigaction(signal, nullptr, &actuelle) == 0 && !(actuelle.sa_flags & SA_SIGINFO) &&
         actuelle.sa_handler == SIG_DFL;
}

void installer() {
  struct sigaction gardien {};
  gardien.sa_handler = retirer_temporaire;
  gardien.sa_mask = ensemble_de_fin();
  gardien.sa_flags = SA_RESTART;
  for (std::size_t k = 0; k < signaux_de_fin.size(); ++k) {
    signal_garde[k] = par_defaut(signaux_de_fin[k]);
    if (signal_garde[k]) ::sigaction(signaux_de_fin[k], &gardien, nullptr);
  }
}

}  // namespace

int garde_signaux::creer(const std::string& chemin, int drapeaux, mode_t mode) {
  if (garde_prise || chemin.size() >= sizeof chemin_garde) return ::open(chemin.c_str(), drapeaux, mode);
  signaux_bloques bloques;
  std::memcpy(chemin_garde, chemin.c_str(), chemin.size() + 1);
  const int descripteur = ::open(chemin.c_str(), drapeaux, mode);
  if (descripteur < 0) return -1;
  installer();
  garde_prise = active_ = true;
  return descripteur;
}

void garde_signaux::lever() noexcept {
  if (!active_) return;
  signaux_bloques bloques;
  struct sigaction defaut {};
  defaut.sa_handler = SIG_DFL;
  for (std::size_t k = 0; k < signaux_de_fin.size(); ++k)
    if (signal_garde[k]) ::sigaction(signaux_de_fin[k], &defaut, nullptr);
  garde_prise = active_ = false;
}

}  // namespace Resolution
