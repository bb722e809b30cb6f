/*
 * Starts an Xvfb server, learns its display number through a pipe and points DISPLAY at it for the
 * object's lifetime. The constructor blocks until the number arrives, so clients can connect as
 * soon as it returns. The destructor closes the drawing window, ends the server and restores
 * DISPLAY, in that order. The fixture builds one such server per test.
 */
#include "tests/harness/xvfb.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/fenetre.hpp"
#include "tests/harness/processus_outil.hpp"

namespace harness {

namespace {

constexpr int attente_demarrage_ms = 20'000;

std::optional<std::string> variable(const char* nom) {
  const char* valeur = std::getenv(nom);
  return valeur == nullptr ? std::nullopt : std::optional<std::string>(valeur);
}

// Xvfb writes the display number it took, then a line feed, once it accepts clients.
std::string lire_numero_affichage(int lecture) {
  std::string numero;
  char caractere = 0;
  // Reads one byte at a time up to the line feed: "99\n" gives "99", and the display ":99". The
  // timeout applies to each wait.
  while (numero.empty() || numero.back() != '\n') {
    pollfd attente{lecture, POLLIN, 0};
    const int pret = ::poll(&attente, 1, attente_demarrage_ms);
    if (pret < 0 && errno == EINTR) continue;
    // If Xvfb dies first, read returns 0, because this process has closed its own write end.
    if (pret <= 0 || ::read(lecture, &caractere, 1) != 1) throw std::runtime_error("Xvfb did not start");
    numero += caractere;
  }
  numero.pop_back();
  return numero;
}

}  // namespace

serveur_xvfb::serveur_xvfb(options_xvfb options) : ancien_display_(variable("DISPLAY")) {
  int bouts[2];
  if (::pipe2(bouts, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const int ecriture = bouts[1];
  const rlim_t memoire = static_cast<rlim_t>(options.memoire_maximale);
  // The write end is inheritable only in the child, where the callback clears close-on-exec; in
  // this process it stays set, so other tools do not receive it.
  pid_ = lancer_processus({"Xvfb", "-displayfd", std::to_string(ecriture), "-screen", "0",
                           "1280x1024x" + std::to_string(options.profondeur), "-nolisten", "tcp", "-noreset"},
                          -1, [ecriture, memoire] {
                            ::fcntl(ecriture, F_SETFD, 0);
                            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a crashed test
                            if (memoire > 0) {
                              const rlimit limite{memoire, memoire};
                              ::setrlimit(RLIMIT_DATA, &limite);
                            }
                          });
  ::close(ecriture);
  // A constructor that throws gets no destructor call, so the server must be ended here; DISPLAY
  // has not been changed yet.
  try {
    affichage_ = ":" + lire_numero_affichage(bouts[0]);
  } catch (...) {
    ::close(bouts[0]);
    arreter();
    throw;
  }
  ::close(bouts[0]);
  ::setenv("DISPLAY", affichage_.c_str(), 1);
}

serveur_xvfb::~serveur_xvfb() {
  // The window's connection must not outlive its server: closing it later would find it lost.
  if (pid_ > 0) platform::fenetre::fermer();
  arreter();
  if (ancien_display_)
    ::setenv("DISPLAY", ancien_display_->c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

void serveur_xvfb::arreter() {
  // Makes a second call harmless, as when a test stops the server before the destructor does.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  attendre_processus(pid_);
  pid_ = -1;
}

void test_sous_xvfb::SetUp() { serveur_ = std::make_unique<serveur_xvfb>(); }

void test_sous_xvfb::TearDown() { serveur_.reset(); }

}  // namespace harness
