#!/usr/bin/env bash
# Builds Tessary and runs it on the bundled sample installation. With a
# display it opens the tester with the sample showcase file; without one
# it lists the showcase's windows with tessary-cli and renders each of them
# to a PNG file in build/sample-render/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TESSARY_BUILD_DIR:-$root/build}"
bash "$root/tools/deps.sh"
bash "$root/tools/build.sh"

# A settings folder that describes the sample installation, so that the
# user's own settings are never touched.
settings="$build/sample-settings"
mkdir -p "$settings/machine/Brannock" "$settings/user"
cat > "$settings/machine/Brannock/Quillmate.ini" <<INI
[General]
InterfacesDir="$root/samples/interfaces"
ScriptsDir="$root/samples/scripts"
SkinsDir="$root/samples/skins"
AppDir="$build/samples"
ResourcesDll=resources.rcc
INI
export TESSARY_SETTINGS_DIR="$settings"
showcase="$root/samples/interfaces/Showcase.xml"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The tester shows the showcase's main window directly; closing it ends the run.
  exec "$build/app/tessary" "/InterfaceFile=$showcase" "/WindowId=MainWindow"
else
  "$build/app/tessary-cli" list "$showcase"
  out="$build/sample-render"
  # Pictures of windows that the showcase no longer has must not linger.
  rm -f "$out"/*.png
  "$build/app/tessary-cli" render "$showcase" --all "$out"
  echo "The showcase's windows are drawn in $out:"
  ls -1 "$out"
fi
