#!/usr/bin/env bash
# The whole test suite: a normal build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$racine"
scripts/installer-dependances.sh

coeurs="$(nproc)"
construire() {  # build directory, extra CMake options...
  local dossier="$1"; shift
  cmake -S . -B "$dossier" -G Ninja "$@" >/dev/null
  cmake --build "$dossier" -j "$coeurs"
}

construire build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo
construire build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUADRAVEL_SANITIZE=ON -DQUADRAVEL_BENCH=OFF

if [ -x scripts/fuzz.sh ]; then scripts/fuzz.sh; fi

# The graphical tests drive real X clients under a loaded machine: a test that fails is run
# again, up to three times in all, before it counts as failed.
echo "== Sanitized suite (AddressSanitizer, UndefinedBehaviorSanitizer)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize -j "$coeurs" --output-on-failure --repeat until-pass:3
echo "== Suite"
ctest --test-dir build-tests -j "$coeurs" --output-on-failure --repeat until-pass:3
