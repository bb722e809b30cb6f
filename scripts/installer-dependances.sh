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

if [ "$(id -u)" -eq 0 ]; then
  sudo_si_besoin=()
elif command -v sudo >/dev/null; then
  sudo_si_besoin=(sudo)
else
  echo "Missing: ${manquants[*]}; run this as root, or install sudo, to install them." >&2
  exit 1
fi
echo "Installing: ${manquants[*]}"
"${sudo_si_besoin[@]}" apt-get update -qq
# Through env: sudo would drop a variable set before it.
"${sudo_si_besoin[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${manquants[@]}"
