#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time from its
# seed corpus; fails on any crash, sanitizer report, leak or hang.
set -euo pipefail
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$racine"
duree="${QUADRAVEL_FUZZ_SECONDES:-20}"
dossier=build-fuzz

CXX=clang++ cmake -S . -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUADRAVEL_FUZZ=ON -DQUADRAVEL_TESTS=OFF -DQUADRAVEL_BENCH=OFF >/dev/null
cmake --build "$dossier" -j "$(nproc)" --target lecture_instance_fuzz

for cible in lecture_instance; do
  echo "== Fuzzing ${cible} for ${duree} s"
  # New inputs go to the build directory; the committed seeds are only read.
  travail="$dossier/corpus/${cible}"
  mkdir -p "$travail" "$dossier/artefacts"
  "$dossier/fuzz/${cible}_fuzz" "$travail" "fuzz/corpus/${cible}" \
    -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$dossier/artefacts/${cible}-" -print_final_stats=1 2>"$dossier/${cible}_fuzz.log" \
    || { tail -n 60 "$dossier/${cible}_fuzz.log"; echo "fuzzing ${cible} failed" >&2; exit 1; }
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units)' "$dossier/${cible}_fuzz.log" || true
done
