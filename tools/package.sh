#!/usr/bin/env bash
# Builds the Debian package tessary_<version>_amd64.deb into build-package/
# (or $TESSARY_PACKAGE_DIR): installs what the build and the packaging need,
# builds the programs without tests or benchmarks, and runs CPack. Prints the
# package's path.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARY_PACKAGE_DIR:-$root/build-package}"
bash "$root/tools/deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTESSARY_BUILD_TESTS=OFF -DTESSARY_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
package="$build/tessary_${version}_amd64.deb"
[ -f "$package" ] || { echo "No package was built" >&2; exit 1; }
echo "$package"
