#pragma once
// External tools run by argument vector, without a shell: waited for with their standard
// output captured, or left running in the background and ended by their process id.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace harness {

struct resultat_outil {
  int statut;  // the exit status, or 128 + the signal that ended it
  std::string sortie;
};

// Starts argv[0] (looked up on PATH) with standard output on `sortie` (-1: /dev/null),
// standard input and error on /dev/null; `preparer` runs in the child just before exec.
// Throws std::runtime_error when the process cannot be made.
pid_t lancer_processus(const std::vector<std::string>& argv, int sortie = -1,
                       const std::function<void()>& preparer = {});

// Held from a tool pipe's creation until its write end is closed here, and around the fork of a
// child that does not exec (where close-on-exec cannot help): such a child, forked by another
// thread, would otherwise keep the write end, and the pipe's reader would never see its end.
std::unique_lock<std::mutex> verrou_des_tuyaux();

// Waits for the process; its status as in resultat_outil.
int attendre_processus(pid_t pid);

// Runs the tool, waits for it and gives its status and standard output.
resultat_outil executer_outil(const std::vector<std::string>& argv);

// Like executer_outil, but throws std::runtime_error naming the tool when its status is not 0.
std::string sortie_outil(const std::vector<std::string>& argv);

// A tool left running in the background, its standard output going to a pipe read by
// sortie(); ended by its process id (SIGTERM) at the end of its scope.
class outil_en_fond {
public:
  explicit outil_en_fond(const std::vector<std::string>& argv);
  ~outil_en_fond();
  outil_en_fond(const outil_en_fond&) = delete;
  outil_en_fond& operator=(const outil_en_fond&) = delete;

  // Everything the tool has written so far, once it holds `attendu`; throws
  // std::runtime_error when that does not come within the delay.
  const std::string& lire_jusqu_a(const std::string& attendu,
                                  std::chrono::milliseconds delai = std::chrono::seconds(30));

  // Ends the tool and gives everything it wrote to standard output.
  std::string arreter_et_lire();

private:
  pid_t pid_ = -1;
  int lecture_ = -1;
  std::string sortie_;
};

}  // namespace harness
