#include "platform/fenetre.hpp"

namespace platform::fenetre {

Graphic_failure::Graphic_failure(std::string texte)
    : Exception("Graphics.Graphic_failure", argument_texte(texte)), texte_(std::move(texte)) {}

}  // namespace platform::fenetre
