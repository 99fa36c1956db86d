#!/bin/sh
# Installs the Debian packages that building and testing QUORVEX needs, only those missing.
# As root it runs apt-get itself, through sudo where there is one; otherwise it prints the line.
need="make cmake g++ clang clang-format libclang-rt-14-dev libgtest-dev libbenchmark-dev libpng-dev tmux hp2xx libproj-dev nlohmann-json3-dev libgdal-dev gdal-bin groff-base man-db dpkg-dev lintian zlib1g-dev tzdata"
[ "${QUORVEX_WITH_GFORTRAN:-0}" = 1 ] && need="$need gfortran"
missing=""
for pkg in $need; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing="$missing $pkg"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "QUORVEX needs these packages; please install them with:"
  echo "  apt-get install$missing"
  exit 1
fi
