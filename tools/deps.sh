#!/usr/bin/env bash
# Installs the Debian packages that Tessary needs to build, test, run and
# package (dpkg-dev reads the package's dependencies; the package test runs
# desktop-file-validate, lintian and update-mime-database), and any further
# packages named as arguments (the sanitizer build names its compiler).
# The font packages hold every face the program registers; the X server,
# its authority tool and the XTest library serve the tests that move the
# real pointer.
# Packages that are already installed are not fetched again.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libxml2-dev libgtest-dev
          libbenchmark-dev libqscintilla2-qt6-dev libfontconfig-dev libfreetype-dev
          fonts-wine fonts-dejavu-core fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
          fonts-droid-fallback
          xvfb xauth libxtst-dev
          dpkg-dev desktop-file-utils lintian shared-mime-info "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
