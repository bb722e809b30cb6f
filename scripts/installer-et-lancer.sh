#!/usr/bin/env bash
# Installs what is missing, builds Quadravel, installs its three programs into
# ~/.local/bin (or $PREFIX/bin) and starts corvish.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefixe="${PREFIX:-$HOME/.local}"
"$racine/scripts/installer-dependances.sh"
cmake -S "$racine" -B "$racine/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUADRAVEL_TESTS=OFF -DQUADRAVEL_BENCH=OFF >/dev/null
cmake --build "$racine/build" -j "$(nproc)"
cmake --install "$racine/build" --prefix "$prefixe" >/dev/null
echo "ardelot, belvane and corvish are installed in $prefixe/bin."
if [ -x "$prefixe/bin/corvish" ]; then
  exec "$prefixe/bin/corvish"
else
  echo "corvish is not built yet."
fi
