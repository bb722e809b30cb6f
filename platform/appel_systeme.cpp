#include "platform/appel_systeme.hpp"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "platform/erreurs.hpp"

namespace platform {

namespace {

constexpr int statut_shell_introuvable = 127;

// An ignored SIGCHLD, or one caught with SA_NOCLDWAIT (both inherited through exec from some
// parents), makes the kernel reap the shell itself: system() then finds no child to wait for
// and fails with ECHILD after the command has run. For the length of its scope the default
// disposition is back, for the shell and for the commands it starts; then the former one.
class sigchld_attendable {
public:
  sigchld_attendable() {
    struct sigaction actuelle {};
    ::sigaction(SIGCHLD, nullptr, &actuelle);
    const bool ignore = (actuelle.sa_flags & SA_SIGINFO) == 0 && actuelle.sa_handler == SIG_IGN;
    if (!ignore && (actuelle.sa_flags & SA_NOCLDWAIT) == 0) return;
    struct sigaction defaut {};
    defaut.sa_handler = SIG_DFL;
    sigemptyset(&defaut.sa_mask);
    retablir_ = ::sigaction(SIGCHLD, &defaut, &ancienne_) == 0;
  }
  ~sigchld_attendable() {
    if (retablir_) ::sigaction(SIGCHLD, &ancienne_, nullptr);
  }
  sigchld_attendable(const sigchld_attendable&) = delete;
  sigchld_attendable& operator=(const sigchld_attendable&) = delete;

private:
  struct sigaction ancienne_ {};
  bool retablir_ = false;
};

// The shell's status as this runner reports it; errno as system() left it.
int statut_de(const std::string& ligne, int statut, int numero_erreur) {
  if (statut == -1) lever_sys_error(ligne, numero_erreur);
  if (!WIFEXITED(statut)) return 255;
  int code = WEXITSTATUS(statut);
  if (code == statut_shell_introuvable && numero_erreur != 0) lever_sys_error(ligne, numero_erreur);
  return code;
}

}  // namespace

int appeler_system(const std::string& ligne) {
  refuser_octet_nul(ligne);
  int statut = 0;
  int numero_erreur = 0;
  {
    // Only the command sees it: the program's own disposition is back before anything else runs.
    const sigchld_attendable attendable;
    // glibc reports a shell it could not start as status 127 with errno set; a command's own
    // 127 leaves errno untouched, hence the reset.
    errno = 0;
    statut = std::system(ligne.c_str());
    numero_erreur = errno;
  }
  return statut_de(ligne, statut, numero_erreur);
}

}  // namespace platform
