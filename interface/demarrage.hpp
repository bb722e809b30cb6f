#pragma once
// The start-up every program runs before its entry module, in the system's order.

namespace Interface {

// Output buffering, then timing (chronometer stopped), then the model (the one seeding of
// the shared generator), then the front end (the fifteen greys). Opens nothing.
void demarrer_systeme();

}  // namespace Interface
