// Speed of the two solve keys, each beside a minimal loop that does only the unavoidable
// work, measured in one run on one X server:
//  'k': search nodes per second of resoud_printP_chrono_no, against a loop that per node
//       writes the same trace and console bytes, reads the processor time twice and sets one
//       title through the window;
//  'r': boards per second drawn by printP_chrono and afficher_plateau, against raw Xlib that
//       draws each board whole into a pixmap with batched requests; the boards come in the
//       order a depth-first search hands them over, each differing from the one before in
//       one cell, rarely a few.
// Each line gives the rates, their ratio and, per unit, the processor time of this process and,
// on an X server of its own, of the server: what a missed target is made of. Starts its own
// Xvfb unless DISPLAY is set. Standard output goes to /dev/null (the solver's trace); the
// figures go to standard error.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "interface/couleurs.hpp"
#include "interface/demarrage.hpp"
#include "interface/dessin.hpp"
#include "interface/resolution_ic.hpp"
#include "platform/console.hpp"
#include "platform/fenetre.hpp"
#include "resolution/solveur.hpp"
#include "temps/chrono.hpp"

namespace {

using Resolution::instance;
using Resolution::piece;
using Resolution::plateau;
using horloge = std::chrono::steady_clock;

// ---- the X server ---------------------------------------------------------------------------

// An Xvfb of our own on a free display, ended by its process id; nothing when DISPLAY is set.
class serveur_x {
public:
  serveur_x() {
    if (std::getenv("DISPLAY") != nullptr) return;
    int tube[2];
    if (pipe(tube) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      close(tube[0]);
      int nul = open("/dev/null", O_WRONLY);
      dup2(nul, 1);
      dup2(nul, 2);
      std::string fd = std::to_string(tube[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(tube[1]);
    std::string numero;
    char caractere;
    while (read(tube[0], &caractere, 1) == 1 && caractere != '\n') numero += caractere;
    close(tube[0]);
    if (numero.empty()) throw std::runtime_error("Xvfb did not start");
    setenv("DISPLAY", (":" + numero).c_str(), 1);
  }
  ~serveur_x() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  serveur_x(const serveur_x&) = delete;
  serveur_x& operator=(const serveur_x&) = delete;

  // The server's process id; -1 when the server is not ours.
  pid_t pid() const { return pid_; }

private:
  pid_t pid_ = -1;
};

// ---- measuring ------------------------------------------------------------------------------

double secondes_processeur_ici() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6 +
         static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
}

// The processor seconds the process has used (user and system, /proc/PID/stat); 0 for no process.
double secondes_processeur_de(pid_t pid) {
  if (pid <= 0) return 0;
  std::FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (stat == nullptr) return 0;
  char texte[1024] = {};
  const std::size_t lu = std::fread(texte, 1, sizeof texte - 1, stat);
  std::fclose(stat);
  // The fields after the command name, which ends at the last ')': state is field 3, utime 14.
  const char* champ = std::strrchr(texte, ')');
  if (champ == nullptr || lu == 0) return 0;
  unsigned long long utime = 0, stime = 0;
  if (std::sscanf(champ + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2) return 0;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One measure: units per second, and per unit the processor microseconds here and in the server.
struct mesure {
  double par_seconde;
  double client_us;
  double serveur_us;
};

pid_t pid_serveur = -1;

// Runs `tour` (which does `unites` units of work) until `duree` seconds have passed.
mesure mesurer(const std::function<void()>& tour, double unites, double duree) {
  const auto debut = horloge::now();
  const double client = secondes_processeur_ici();
  const double serveur = secondes_processeur_de(pid_serveur);
  double faites = 0;
  double ecoule = 0;
  do {
    tour();
    faites += unites;
    ecoule = std::chrono::duration<double>(horloge::now() - debut).count();
  } while (ecoule < duree);
  return {faites / ecoule, (secondes_processeur_ici() - client) * 1e6 / faites,
          (secondes_processeur_de(pid_serveur) - serveur) * 1e6 / faites};
}

constexpr std::size_t paires = 15;

template <class T, class Cle>
T mediane(std::array<T, paires> valeurs, Cle cle) {
  std::sort(valeurs.begin(), valeurs.end(), [&](const T& a, const T& b) { return cle(a) < cle(b); });
  return valeurs[paires / 2];
}

// Both sides, measured in alternation: their medians, and the median of the ratios of each
// real measure to the yardstick measured right after it, which the machine's other load
// (it changes from second to second) disturbs least.
struct comparaison {
  mesure reel;
  mesure etalon;
  double rapport;
};

comparaison cote_a_cote(const std::function<mesure()>& reel, const std::function<mesure()>& etalon) {
  std::array<mesure, paires> reels{};
  std::array<mesure, paires> etalons{};
  std::array<double, paires> rapports{};
  for (std::size_t essai = 0; essai < paires; ++essai) {
    reels[essai] = reel();
    etalons[essai] = etalon();
    rapports[essai] = reels[essai].par_seconde / etalons[essai].par_seconde;
  }
  auto vitesse = [](const mesure& m) { return m.par_seconde; };
  return {mediane(reels, vitesse), mediane(etalons, vitesse), mediane(rapports, [](double r) { return r; })};
}

// cible: the ratio the comparison must reach, or 0 for a comparison shown for information.
void rapporter(const std::string& quoi, const char* unite, const comparaison& c, double cible) {
  std::fprintf(stderr, "%-30s %9.0f %s/s  yardstick %9.0f  ratio %.2f", quoi.c_str(), c.reel.par_seconde, unite,
               c.etalon.par_seconde, c.rapport);
  if (cible > 0)
    std::fprintf(stderr, " (target >= %.1f)%s\n", cible, c.rapport >= cible ? "" : "  MISSED");
  else
    std::fprintf(stderr, " (for information)\n");
  std::fprintf(stderr, "%-30s   cpu per unit: here %.2f us vs %.2f us", "", c.reel.client_us, c.etalon.client_us);
  if (pid_serveur > 0 && c.reel.serveur_us + c.etalon.serveur_us > 0)
    std::fprintf(stderr, ", X server %.2f us vs %.2f us", c.reel.serveur_us, c.etalon.serveur_us);
  std::fprintf(stderr, "\n");
}

// ---- key 'k' --------------------------------------------------------------------------------

// A fixed pseudo-random instance (no shared generator, so every run searches the same tree).
instance instance_fixe(int m, int n, int c, unsigned graine) {
  instance inst{c, n, m, {}};
  auto couleur = [&] {
    graine = graine * 1103515245u + 12345u;
    return static_cast<int>((graine >> 16) % static_cast<unsigned>(c)) + 1;
  };
  for (int k = 0; k < m * n; ++k) inst.pieces.push_back(piece{couleur(), couleur(), couleur(), couleur()});
  return inst;
}

// The number of hook calls of a solve of inst.
long long appels_du_hook(const instance& inst) {
  long long appels = 0;
  try {
    Resolution::resoud_naivement(inst, [&](const plateau&) { ++appels; });
  } catch (const platform::Exception&) {
  }
  return appels;
}

void resoudre_sans_affichage(const instance& inst) {
  try {
    Interface::resoud_printP_chrono_no(inst);
  } catch (const platform::Exception&) {
  }
}

// A title change as a plain Xlib program makes it: one WM_NAME change per call, sent at once
// so that it takes effect at once, on a window of its own.
class titre_xlib {
public:
  titre_xlib() {
    ecran_ = XOpenDisplay(nullptr);
    if (ecran_ == nullptr) throw std::runtime_error("XOpenDisplay");
    fenetre_ = XCreateSimpleWindow(ecran_, DefaultRootWindow(ecran_), 0, 0, 100, 100, 0, 0, 0);
    XSync(ecran_, False);
  }
  ~titre_xlib() {
    XDestroyWindow(ecran_, fenetre_);
    XCloseDisplay(ecran_);
  }
  titre_xlib(const titre_xlib&) = delete;
  titre_xlib& operator=(const titre_xlib&) = delete;

  void changer(const std::string& titre) {
    XStoreName(ecran_, fenetre_, titre.c_str());
    XFlush(ecran_);
  }

private:
  Display* ecran_;
  Window fenetre_;
};

// The per-node system work alone: the node's three trace lines, two processor-time readings,
// one title with the elapsed milliseconds (through `changer_titre`), the hook's console line.
void noeuds_minimaux(long long noeuds, double debut, const std::function<void(const std::string&)>& changer_titre) {
  using platform::console::ecrire;
  using platform::console::ecrire_entier;
  std::string titre;
  std::array<char, 24> chiffres{};
  for (long long k = 0; k < noeuds; ++k) {
    const int i = static_cast<int>(k & 3);
    const int j = static_cast<int>((k >> 2) & 3);
    ecrire("\t$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$$\n");
    ecrire("\n#\nAppel a 'resoud_naivement_aux' avec  Indices : icourant=");
    ecrire_entier(i);
    ecrire(" et jcourant=");
    ecrire_entier(j);
    ecrire(" !\n");
    ecrire("\t$\n\tLe plateau courant est :\n");
    const auto ms_titre = static_cast<long long>((secondes_processeur_ici() - debut) * 1000.0);
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), ms_titre).ptr;
    titre.assign("Quadravel : resolution en cours depuis ");
    titre.append(chiffres.data(), fin).append("ms");
    changer_titre(titre);
    ecrire("\n  Temps courant : ");
    ecrire_entier(static_cast<long long>((secondes_processeur_ici() - debut) * 1000.0));
    ecrire("ms");
  }
}

void mesurer_k(double duree) {
  const instance inst = instance_fixe(4, 4, 3, 2024);
  const auto noeuds = static_cast<double>(appels_du_hook(inst));
  std::fprintf(stderr, "'k' instance: 4x4, 3 colours, %.0f hook calls per solve\n", noeuds);
  Temps::lancer_chrono();
  const double debut = secondes_processeur_ici();
  const auto reel = [&] { return mesurer([&] { resoudre_sans_affichage(inst); }, noeuds, duree); };
  const auto minimal_avec = [&](const std::function<void(const std::string&)>& changer_titre) {
    return [&, changer_titre] {
      return mesurer([&] { noeuds_minimaux(static_cast<long long>(noeuds), debut, changer_titre); }, noeuds, duree);
    };
  };
  // The yardstick's title change made as a plain Xlib program makes it, then through this
  // program's window, which sends only the latest title once a frame.
  titre_xlib titres;
  rapporter("'k' resoud_printP_chrono_no vs one X title change sent per node", "nodes",
            cote_a_cote(reel, minimal_avec([&](const std::string& t) { titres.changer(t); })), 1.0);
  rapporter("'k' resoud_printP_chrono_no vs the window's batched title", "nodes",
            cote_a_cote(reel, minimal_avec([](const std::string& t) { platform::fenetre::fixer_titre(t); })), 0.0);
}

// ---- key 'r' --------------------------------------------------------------------------------

// A full board of m columns and n rows whose colours are all in 1..c.
plateau plateau_plein(int m, int n, int c) {
  return Resolution::plateau_of_instance(instance_fixe(m, n, c, 7u * static_cast<unsigned>(m + n)));
}

// Full boards (so that a whole drawing costs what it costs), as a depth-first search hands
// them over: each differs from the one before in its last cell in filling order, every
// fourth also in the cell before, every sixteenth in the one before that, and so on.
std::vector<plateau> sequence_en_profondeur(int m, int n, int c, int longueur) {
  plateau p = plateau_plein(m, n, c);
  std::vector<plateau> suite;
  for (int k = 1; k <= longueur; ++k) {
    suite.push_back(p);
    int rang = m * n - 1;
    for (int pas = k; rang >= 0; pas /= 4) {
      piece& q = *p.matrix.at(rang % m, rang / m);
      for (int* bord : {&q.bas, &q.gauche, &q.haut, &q.droite}) *bord = *bord % c + 1;
      --rang;
      if (pas % 4 != 0) break;
    }
  }
  return suite;
}

// The same board drawn with raw Xlib on a connection of its own, into a pixmap, requests
// batched; one round trip at the end of each run, so the server's work is counted.
class etalon_xlib {
public:
  etalon_xlib(int largeur, int hauteur) : largeur_(largeur), hauteur_(hauteur) {
    ecran_ = XOpenDisplay(nullptr);
    if (ecran_ == nullptr) throw std::runtime_error("XOpenDisplay");
    const int numero = DefaultScreen(ecran_);
    fenetre_ = XCreateSimpleWindow(ecran_, RootWindow(ecran_, numero), 0, 0, static_cast<unsigned>(largeur),
                                   static_cast<unsigned>(hauteur), 0, 0, WhitePixel(ecran_, numero));
    XMapWindow(ecran_, fenetre_);
    image_ = XCreatePixmap(ecran_, fenetre_, static_cast<unsigned>(largeur), static_cast<unsigned>(hauteur),
                           static_cast<unsigned>(DefaultDepth(ecran_, numero)));
    XGCValues valeurs{};
    valeurs.graphics_exposures = False;
    gc_ = XCreateGC(ecran_, image_, GCGraphicsExposures, &valeurs);
    police_ = XLoadQueryFont(ecran_, "fixed");
    if (police_ != nullptr) XSetFont(ecran_, gc_, police_->fid);
    XSync(ecran_, False);
  }
  ~etalon_xlib() {
    if (police_ != nullptr) XFreeFont(ecran_, police_);
    XFreeGC(ecran_, gc_);
    XFreePixmap(ecran_, image_);
    XDestroyWindow(ecran_, fenetre_);
    XCloseDisplay(ecran_);
  }
  etalon_xlib(const etalon_xlib&) = delete;
  etalon_xlib& operator=(const etalon_xlib&) = delete;

  void dessiner(const std::vector<plateau>& suite) {
    for (const plateau& p : suite) dessiner_une_fois(p);
    XCopyArea(ecran_, image_, fenetre_, gc_, 0, 0, static_cast<unsigned>(largeur_), static_cast<unsigned>(hauteur_), 0,
              0);
    XSync(ecran_, False);
  }

private:
  // Colours are 0xRRGGBB; on Xvfb's TrueColor 24-bit visual that is the pixel value.
  void couleur(int c) { XSetForeground(ecran_, gc_, static_cast<unsigned long>(c)); }

  void nombre(int x, int y, int k) {
    std::array<char, 12> chiffres{};
    const auto fin = std::to_chars(chiffres.data(), chiffres.data() + chiffres.size(), k).ptr;
    XDrawString(ecran_, image_, gc_, x, y, chiffres.data(), static_cast<int>(fin - chiffres.data()));
  }

  void piece_x(const piece& q, int x, int y) {
    constexpr int t = 30;
    // X coordinates: y down from the top.
    const int bas = hauteur_ - 1 - y;
    const int haut = bas - 2 * t;
    const short gx = static_cast<short>(x), dx = static_cast<short>(x + 2 * t), cx = static_cast<short>(x + t);
    const short by = static_cast<short>(bas), hy = static_cast<short>(haut), cy = static_cast<short>(bas - t);
    couleur(0x000000);
    XDrawRectangle(ecran_, image_, gc_, x, haut, 2 * t, 2 * t);
    const std::array<std::array<XPoint, 3>, 4> triangles{{{{{gx, by}, {dx, by}, {cx, cy}}},
                                                          {{{gx, by}, {gx, hy}, {cx, cy}}},
                                                          {{{cx, cy}, {gx, hy}, {dx, hy}}},
                                                          {{{cx, cy}, {dx, by}, {dx, hy}}}}};
    const std::array<int, 4> couleurs{q.bas, q.gauche, q.haut, q.droite};
    for (std::size_t k = 0; k < 4; ++k) {
      couleur(Interface::bijection_couleur_color(Interface::echelle_globale, couleurs[k]));
      XFillPolygon(ecran_, image_, gc_, const_cast<XPoint*>(triangles[k].data()), 3, Convex, CoordModeOrigin);
    }
    couleur(0x000000);
    nombre(x + t, bas - t / 5, q.bas);
    nombre(x + t / 5, bas - t, q.gauche);
    nombre(x + t, bas - t - 3 * t / 5, q.haut);
    nombre(x + t + 3 * t / 5, bas - t, q.droite);
    XDrawLine(ecran_, image_, gc_, gx, by, dx, hy);
    XDrawLine(ecran_, image_, gc_, gx, hy, dx, by);
  }

  void dessiner_une_fois(const plateau& p) {
    couleur(0xFFFFFF);
    XFillRectangle(ecran_, image_, gc_, 0, 0, static_cast<unsigned>(largeur_), static_cast<unsigned>(hauteur_));
    for (int i = 0; i < p.m; ++i)
      for (int j = 0; j < p.n; ++j)
        if (const Resolution::Case& cellule = p.matrix(i, j)) piece_x(*cellule, 64 * i + 10, 64 * j + 10);
  }

  int largeur_;
  int hauteur_;
  Display* ecran_ = nullptr;
  Window fenetre_ = 0;
  Pixmap image_ = 0;
  GC gc_ = nullptr;
  XFontStruct* police_ = nullptr;
};

// Boards per tour: enough that one tour's end (the window brought up to date) weighs little.
constexpr int plateaux_par_tour = 200;

// cible: the ratio printP_chrono must reach.
void mesurer_r(int m, int n, double duree, double cible) {
  const std::vector<plateau> suite = sequence_en_profondeur(m, n, 8, plateaux_par_tour);
  Interface::init_fenetre(1000, 700);
  Interface::actualise_taille(30, n, m);
  etalon_xlib etalon(64 * m + 20, 64 * n + 20);
  Temps::lancer_chrono();
  auto tours_de = [&](const std::function<void(const plateau&)>& dessin) {
    return mesurer(
        [&] {
          for (const plateau& p : suite) dessin(p);
          platform::fenetre::synchroniser();
        },
        plateaux_par_tour, duree);
  };
  auto raw = [&] { return mesurer([&] { etalon.dessiner(suite); }, plateaux_par_tour, duree); };
  const std::string taille = std::to_string(m) + "x" + std::to_string(n);
  rapporter("'r' printP_chrono " + taille, "boards",
            cote_a_cote([&] { return tours_de(Interface::printP_chrono); }, raw), cible);
  rapporter("'r' afficher_plateau " + taille, "boards",
            cote_a_cote([&] { return tours_de(Interface::afficher_plateau); }, raw), 0.0);
}

}  // namespace

// Arguments: the seconds of one measure (default 0.2), then which key to measure ("k", "r";
// both by default).
int main(int argc, char** argv) {
  const double duree = argc > 1 ? std::atof(argv[1]) : 0.2;
  const std::string_view cles = argc > 2 ? argv[2] : "kr";
  try {
    serveur_x serveur;
    pid_serveur = serveur.pid();
    Interface::demarrer_systeme();
    // The solver's trace and the hooks' lines go nowhere; the figures go to standard error.
    const int nul = open("/dev/null", O_WRONLY);
    dup2(nul, STDOUT_FILENO);
    close(nul);
    if (cles.find('k') != std::string_view::npos) mesurer_k(duree);
    if (cles.find('r') != std::string_view::npos) {
      mesurer_r(4, 4, duree, 2.0);
      mesurer_r(16, 11, duree, 4.0);
    }
    platform::console::vider();
    platform::fenetre::fermer();
  } catch (const std::exception& erreur) {
    std::fprintf(stderr, "resolution_ic_bench: %s\n", erreur.what());
    return 1;
  }
  return 0;
}
