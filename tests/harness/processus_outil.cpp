/*
 * Starts external programs with fork and exec, and collects their standard output through a pipe.
 * executer_outil and outil_en_fond both create the pipe, launch and close their own write end
 * under one shared mutex, then read without holding it. The end of the output is seen only once no
 * process holds the write end any more, which is why that closing must come before a read to the
 * end. Statuses all pass through attendre_processus, which also reaps the child.
 */
#include "tests/harness/processus_outil.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace harness {

namespace {

// The read end of a fresh pipe, and its write end; both closed on exec.
std::pair<int, int> tuyau() {
  int bouts[2];
  if (::pipe2(bouts, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return {bouts[0], bouts[1]};
}

// A read error other than EINTR ends the text like a normal end, keeping what was read so far.
std::string lire_jusqu_a_la_fin(int descripteur) {
  std::string texte;
  char morceau[4096];
  for (;;) {
    const ssize_t lus = ::read(descripteur, morceau, sizeof morceau);
    if (lus > 0)
      texte.append(morceau, static_cast<std::size_t>(lus));
    else if (lus == 0 || errno != EINTR)
      return texte;
  }
}

}  // namespace

std::unique_lock<std::mutex> verrou_des_tuyaux() {
  static std::mutex tuyaux;
  return std::unique_lock<std::mutex>(tuyaux);
}

pid_t lancer_processus(const std::vector<std::string>& argv, int sortie, const std::function<void()>& preparer) {
  std::vector<char*> arguments;
  // The pointers refer to the caller's strings, which outlive the fork; the array is built before
  // it so that the child need not allocate.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int vide = ::open("/dev/null", O_RDWR);
    // dup2 clears close-on-exec on the copies, so descriptors 0, 1 and 2 survive the exec while
    // the pipe's original ends close. Status 126 means this setup failed, 127 that the exec did.
    if (vide < 0 || ::dup2(vide, 0) < 0 || ::dup2(sortie >= 0 ? sortie : vide, 1) < 0 || ::dup2(vide, 2) < 0)
      ::_exit(126);
    if (preparer) preparer();
    ::execvp(arguments[0], arguments.data());
    ::_exit(127);
  }
  return pid;
}

int attendre_processus(pid_t pid) {
  int etat = 0;
  while (::waitpid(pid, &etat, 0) < 0)
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  return WIFEXITED(etat) ? WEXITSTATUS(etat) : 128 + WTERMSIG(etat);
}

resultat_outil executer_outil(const std::vector<std::string>& argv) {
  std::unique_lock<std::mutex> verrou = verrou_des_tuyaux();
  const auto [lecture, ecriture] = tuyau();
  const pid_t pid = lancer_processus(argv, ecriture);
  ::close(ecriture);
  verrou.unlock();
  // Reading comes before waiting: a tool that filled the pipe would block on its write and never
  // end.
  std::string sortie = lire_jusqu_a_la_fin(lecture);
  ::close(lecture);
  return {attendre_processus(pid), std::move(sortie)};
}

std::string sortie_outil(const std::vector<std::string>& argv) {
  resultat_outil resultat = executer_outil(argv);
  if (resultat.statut != 0)
    throw std::runtime_error(argv.at(0) + " ended with status " + std::to_string(resultat.statut));
  return std::move(resultat.sortie);
}

outil_en_fond::outil_en_fond(const std::vector<std::string>& argv) {
  const std::unique_lock<std::mutex> verrou = verrou_des_tuyaux();
  const auto [lecture, ecriture] = tuyau();
  lecture_ = lecture;
  pid_ = lancer_processus(argv, ecriture);
  ::close(ecriture);
}

outil_en_fond::~outil_en_fond() {
  if (pid_ > 0) arreter_et_lire();
}

const std::string& outil_en_fond::lire_jusqu_a(const std::string& attendu, std::chrono::milliseconds delai) {
  const auto limite = std::chrono::steady_clock::now() + delai;
  // Searches the whole text each time, since the awaited string may be split between two reads;
  // text left by an earlier call counts too.
  while (sortie_.find(attendu) == std::string::npos) {
    // Recomputed each round, so output that keeps coming without the awaited string does not
    // extend the deadline.
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
    pollfd attente{lecture_, POLLIN, 0};
    if (reste.count() <= 0 || ::poll(&attente, 1, static_cast<int>(reste.count())) == 0)
      throw std::runtime_error("the tool did not write \"" + attendu + "\" in time");
    char morceau[4096];
    const ssize_t lus = ::read(lecture_, morceau, sizeof morceau);
    if (lus == 0) throw std::runtime_error("the tool ended without writing \"" + attendu + "\"");
    if (lus > 0) sortie_.append(morceau, static_cast<std::size_t>(lus));
  }
  return sortie_;
}

std::string outil_en_fond::arreter_et_lire() {
  ::kill(pid_, SIGTERM);
  // What the tool wrote before dying stays in the pipe and is still read here.
  sortie_ += lire_jusqu_a_la_fin(lecture_);
  ::close(lecture_);
  attendre_processus(pid_);
  // Keeps the destructor from ending the tool a second time.
  pid_ = -1;
  return sortie_;
}

}  // namespace harness
