#pragma once
// The screenshot of the drawing window.

namespace Interface {

// Sets the window's title to "Quadravel", asks a file name, and captures the window of that
// title into it with ImageMagick's import (an existing file is replaced without a question);
// Error_Annule when the dialog is cancelled or import fails.
void capture_ecran();

}  // namespace Interface
