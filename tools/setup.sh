#!/usr/bin/env bash
# Installs what building, running and testing need (Debian packages), when something is missing.
set -euo pipefail
packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation poppler-utils cups cups-client cups-filters xvfb xauth openbox xdotool x11-utils imagemagick
          libcups2-dev qt6-translations-l10n strace ccache faketime dosfstools e2fsprogs
          ghostscript cups-ipp-utils dbus-daemon printer-driver-brlaser printer-driver-gutenprint
          printer-driver-hpcups printer-driver-splix printer-driver-escpr printer-driver-postscript-hp)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""; [ "$(id -u)" = 0 ] || sudo_cmd=sudo
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
