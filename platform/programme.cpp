#include "platform/programme.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/console.hpp"
#include "platform/erreurs.hpp"

namespace platform {

void terminer_sur_erreur(const std::string& rapport) noexcept {
  std::fflush(stdout);
  // Written with its length: nothing in the report may cut it short.
  std::fputs("Fatal error: exception ", stderr);
  std::fwrite(rapport.data(), 1, rapport.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::_Exit(2);
}

int executer_programme(const std::function<void()>& demarrage, const std::function<void()>& entree) {
  try {
    demarrage();
    entree();
    // Inside the handlers: output that cannot be written ends the program as any error does,
    // instead of a success status for lost text.
    console::vider();
  } catch (const Exception& erreur) {
    terminer_sur_erreur(erreur.rapport());
  } catch (const std::bad_alloc&) {
    terminer_sur_erreur("Out_of_memory");
  } catch (const std::exception& erreur) {
    terminer_sur_erreur("Failure(" + argument_texte(erreur.what()) + ")");
  } catch (...) {
    terminer_sur_erreur("Failure(\"unknown error\")");
  }
  return 0;
}

}  // namespace platform
