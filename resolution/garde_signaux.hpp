#pragma once
// A temporary file that the end signals remove before they end the process, so that an
// interrupted save leaves nothing behind.
#include <sys/types.h>

#include <string>

namespace Resolution {

// Guards one temporary file at a time, from its creation until lever: each of SIGINT, SIGTERM
// and SIGHUP whose disposition is the default (ending the process) first removes the file, then
// ends the process by that same signal. A signal that is ignored, or that the program handles
// itself, is left as it is.
class garde_signaux {
public:
  garde_signaux() = default;
  // Lifts the guard.
  ~garde_signaux() { lever(); }
  garde_signaux(const garde_signaux&) = delete;
  garde_signaux& operator=(const garde_signaux&) = delete;

  // Creates chemin with open(2)'s flags and mode (O_CREAT | O_EXCL) and guards it when no other
  // file is guarded; a file that is not created is never removed. The descriptor, or -1 with errno.
  int creer(const std::string& chemin, int drapeaux, mode_t mode);
  // Lifts the guard, once the file is renamed or removed, and gives the three signals back their
  // dispositions. Nothing when this guard guards nothing.
  void lever() noexcept;

private:
  bool active_ = false;
};

}  // namespace Resolution
