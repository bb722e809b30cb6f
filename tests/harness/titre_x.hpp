#pragma once
// A window's title read straight from the X server on a connection of the test's own: quick
// enough to be sampled every few milliseconds while another program keeps changing it.
#include <string>

struct _XDisplay;

namespace harness {

class lecteur_de_titre {
public:
  // The window as xdotool names it (decimal id), on the display DISPLAY names; throws
  // std::runtime_error when the display cannot be reached.
  explicit lecteur_de_titre(const std::string& fenetre);
  ~lecteur_de_titre();
  lecteur_de_titre(const lecteur_de_titre&) = delete;
  lecteur_de_titre& operator=(const lecteur_de_titre&) = delete;

  // The title (WM_NAME) the server has now; "" when the window has none.
  std::string titre() const;

private:
  _XDisplay* connexion_;
  unsigned long fenetre_;
};

}  // namespace harness
