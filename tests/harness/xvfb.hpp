#pragma once
// An X server of the test's own: Xvfb on a display it chooses free itself, named by DISPLAY
// while it runs, ended by its process id. Tests of the window and the programs use it.
#include <sys/types.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace harness {

struct options_xvfb {
  int profondeur = 24;           // bits per pixel of the screen (8 gives a colour-map visual)
  long long memoire_maximale = 0;  // bytes of data the server may allocate; 0: no limit
};

class serveur_xvfb {
public:
  // Starts Xvfb -displayfd (a 1280x1024 screen, no TCP) and waits until it accepts clients;
  // then DISPLAY names it. Throws std::runtime_error when it does not start within 20 s.
  explicit serveur_xvfb(options_xvfb options = {});
  // Closes the drawing window and ends the server (if still running), then gives DISPLAY
  // back its former value.
  ~serveur_xvfb();
  serveur_xvfb(const serveur_xvfb&) = delete;
  serveur_xvfb& operator=(const serveur_xvfb&) = delete;

  // The display's name, ":N".
  const std::string& affichage() const { return affichage_; }

  // Ends the server now (SIGTERM to its process id, then waits); DISPLAY still names it.
  void arreter();

private:
  pid_t pid_ = -1;
  std::string affichage_;
  std::optional<std::string> ancien_display_;
};

// Fixture: every test gets a fresh Xvfb (so no window or key map outlives it), ended after it.
class test_sous_xvfb : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  serveur_xvfb& serveur() { return *serveur_; }

private:
  std::unique_ptr<serveur_xvfb> serveur_;
};

}  // namespace harness
