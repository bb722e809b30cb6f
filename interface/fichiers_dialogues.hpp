#pragma once
// Instance files through dialogs: the file name asked, the graphical overwrite confirmation
// handed to the instance writer, and the reading of a chosen file.
#include <string>

#include "resolution/modele.hpp"

namespace Interface {

// The overwrite-confirmation hook of the programs: writes the question on standard output
// (left in the buffer), shows it in an information dialog (the name as plain text, never as
// markup), and returns when it is confirmed; Error_Annule otherwise, which leaves the writer
// before it opens anything.
void demande_confirmation_graphique(const std::string& fichier);

// Asks a file name in a text-entry dialog showing `question` and writes the instance there
// ("stdout": standard output), an existing file replaced only once confirmed; the dialog's and
// the writer's errors pass.
void ecrit_instance_demandee(const Resolution::instance& inst, const std::string& question);

// ecrit_instance_demandee with the question on the current instance.
void ecrit_instance_browse(const Resolution::instance& inst);

// The same write, the name chosen in the file-selection dialog after an information dialog.
void ecrit_instance_browse_2(const Resolution::instance& inst);

// The instance read from the file chosen in the file-selection dialog; the reader's errors pass.
Resolution::instance browse_instance();

}  // namespace Interface
