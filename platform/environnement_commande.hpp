#pragma once
// The environment the shell runner's commands start in, changed for them alone and given back
// to the program once they have ended.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Environment variables changed for the length of a scope; at its end each one gets back its
// former state, value or absence. One thread: other threads must not read the environment meanwhile.
class variables_temporaires {
public:
  variables_temporaires() = default;
  ~variables_temporaires();
  variables_temporaires(const variables_temporaires&) = delete;
  variables_temporaires& operator=(const variables_temporaires&) = delete;

  // Gives the variable the value, or removes it when `valeur` is null.
  void fixer(const std::string& nom, const char* valeur);

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> anciennes_;
};

// When the locale the environment selects cannot be loaded, or does not code characters in
// UTF-8, changes in `variables` what gives commands started now a UTF-8 character locale:
// LC_CTYPE=C.UTF-8, LC_ALL's value handed to the other categories when it is set, LC_ALL=C.UTF-8
// when the locale cannot be loaded. A loadable UTF-8 locale is left as it is.
void donner_caracteres_utf8(variables_temporaires& variables);

}  // namespace platform
