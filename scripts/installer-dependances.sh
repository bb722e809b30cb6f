#!/usr/bin/env bash
# Installs what Quadravel needs to build, run and test on Debian 12, when it is missing.
set -euo pipefail

paquets=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libx11-dev libgtest-dev libgmock-dev libbenchmark-dev
  zenity imagemagick xvfb xdotool x11-utils x11-apps xfonts-base
)

manquants=()
for paquet in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "install ok installed" || manquants+=("$paquet")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then sudo_si_besoin=(); else sudo_si_besoin=(sudo); fi
echo "Installing: ${manquants[*]}"
"${sudo_si_besoin[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get install -y -qq "${manquants[@]}"
