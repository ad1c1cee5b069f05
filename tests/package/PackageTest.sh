#!/usr/bin/env bash
# Builds the Debian package from the build folder, unpacks it into a scratch
# root and checks what a user gets: the installed tessary-cli draws the
# installed showcase exactly as the build does, without the source or build
# tree; the desktop entry, the MIME type, the icons and the manual page are
# in place and valid; lintian finds no error.
#
#   PackageTest.sh BUILD_DIR SOURCE_DIR VERSION CPACK
set -uo pipefail
build=$1
source=$2
version=$3
cpack=$4

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The package, built into the scratch folder so that the build folder is
# left as it was.
if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack did not build the package"
  exit 1
fi
deb="$scratch/cpack/tessary_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  ls "$scratch/cpack"
  echo "FAIL: no $(basename "$deb")"
  exit 1
fi

# The control fields: the one version, and dependencies read from the
# libraries the programs link.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessary ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = devel ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libxml2 libqscintilla2-qt6 libc6; do
  [[ "$(field Depends)" == *"$library"* ]] || fail "Depends does not name $library: $(field Depends)"
done

root="$scratch/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin"
samples="$root/usr/share/tessary/samples"
for path in usr/bin/tessary usr/bin/tessary-cli usr/share/tessary/samples/interfaces/Showcase.xml \
  usr/share/tessary/samples/interfaces/Images/titlebar_logo.png usr/share/tessary/samples/scripts \
  usr/share/tessary/samples/skins/Compact.xml usr/share/tessary/samples/resources.rcc \
  usr/share/applications/tessary.desktop usr/share/mime/packages/tessary.xml \
  usr/share/man/man1/tessary-cli.1.gz usr/share/bash-completion/completions/tessary-cli \
  usr/share/doc/tessary/copyright usr/share/doc/tessary/changelog.gz; do
  [ -e "$root/$path" ] || fail "the package has no $path"
done

# The installed programs carry no path into the source or the build tree.
for program in tessary tessary-cli; do
  for tree in "$source" "$build"; do
    if grep -qaF "$tree" "$bin/$program"; then
      fail "$program holds the path $tree"
    fi
  done
done

# The installed tessary-cli draws every window of the installed showcase,
# run from another folder with no library path and no add-on settings; the
# pictures are those the build draws from the source tree.
options=(--datetime 2024-03-05T14:07:09 --locale C --base-color 83C0D9)
mkdir -p "$scratch/cwd" "$scratch/no-settings"
(
  cd "$scratch/cwd" &&
    env -u LD_LIBRARY_PATH TESSARY_SETTINGS_DIR="$scratch/no-settings" QT_QPA_PLATFORM=offscreen \
      "$bin/tessary-cli" render "$samples/interfaces/Showcase.xml" --all "$scratch/installed" "${options[@]}"
) >"$scratch/installed.log" 2>&1 || { cat "$scratch/installed.log"; fail "the installed tessary-cli render failed"; }
TESSARY_SETTINGS_DIR="$scratch/no-settings" QT_QPA_PLATFORM=offscreen \
  "$build/app/tessary-cli" render "$source/samples/interfaces/Showcase.xml" --all "$scratch/built" "${options[@]}" \
  >"$scratch/built.log" 2>&1 || { cat "$scratch/built.log"; fail "the build's tessary-cli render failed"; }
count=$(find "$scratch/installed" -name '*.png' | wc -l)
[ "$count" -gt 10 ] || fail "the installed showcase gave $count pictures"
for picture in "$scratch/built"/*.png; do
  installed="$scratch/installed/$(basename "$picture")"
  if [ ! -f "$installed" ]; then
    fail "the installed program drew no $(basename "$picture")"
  elif [ "$(head -c 8 "$installed" | od -An -tx1 | tr -d ' ')" != 89504e470d0a1a0a ]; then
    fail "$(basename "$picture") is not a PNG file"
  elif ! cmp -s "$picture" "$installed"; then
    fail "$(basename "$picture") differs between the build and the installed program"
  fi
done

# The version of the installed program is the package's.
installed_version=$(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$bin/tessary-cli" --version 2>/dev/null)
[ "$installed_version" = "tessary-cli $version" ] || fail "--version says '$installed_version'"

# The desktop entry is valid and opens interface files with the tester.
desktop="$root/usr/share/applications/tessary.desktop"
if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
  fail "desktop-file-validate: $report"
fi
grep -qx 'Exec=tessary %f' "$desktop" || fail "the desktop entry does not start tessary with the file"
grep -qx 'MimeType=application/x-tessary-interface;' "$desktop" || fail "the desktop entry names no MIME type"
grep -qx 'Icon=tessary' "$desktop" || fail "the desktop entry names no icon"

# The MIME type is accepted by the MIME database: interface files are XML
# with the root element Interfaces, and a .xml name weighs little.
mkdir -p "$scratch/mime/packages"
cp "$root/usr/share/mime/packages/tessary.xml" "$scratch/mime/packages/"
# (update-mime-database notes on its output when the folder is not one
# the desktop searches; it is one here.)
if ! XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" >"$scratch/mime.log" 2>&1 \
  || [ -s "$scratch/mime.log" ]; then
  fail "update-mime-database: $(cat "$scratch/mime.log")"
fi
# A line of XMLnamespaces is: namespace, root element, MIME type.
grep -qx ' Interfaces application/x-tessary-interface' "$scratch/mime/XMLnamespaces" \
  || fail "the MIME database has no root-element rule: $(cat "$scratch/mime/XMLnamespaces")"
grep -qx '10:application/x-tessary-interface:\*.xml' "$scratch/mime/globs2" || fail "the MIME database has no weak *.xml glob"

# One icon per size, each a PNG of that size.
for side in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${side}x${side}/apps/tessary.png"
  if [ ! -f "$icon" ]; then
    fail "no icon of ${side} pixels"
    continue
  fi
  # The PNG header holds the width and the height as 32-bit big-endian numbers.
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
  [ "$size" = "${side}x${side}" ] || fail "the icon of ${side} pixels is $size"
done

# The manual page is the program's help: it names every command and option
# that --help names.
man_page=$(zcat "$root/usr/share/man/man1/tessary-cli.1.gz")
[[ "$man_page" == .TH* ]] || fail "the manual page does not start with .TH"
help=$(env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen "$bin/tessary-cli" --help 2>/dev/null)
plain_page=$(printf '%s' "$man_page" | sed 's/\\-/-/g; s/\\f[BIR]//g')
commands=$(printf '%s\n' "$help" | sed -n 's/^  tessary-cli \([a-z][a-z]*\) .*/\1/p' | sort -u)
[ "$(printf '%s\n' "$commands" | wc -l)" -ge 5 ] || fail "--help names too few commands: $commands"
for command in $commands; do
  grep -q "^tessary-cli $command " <<<"$plain_page" || fail "the manual page has no command $command"
done
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "^$option\b\|, $option\b" <<<"$plain_page" || fail "the manual page does not describe $option"
done

# lintian: no errors (warnings, such as unstripped debug builds, are allowed).
if ! lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" >"$scratch/lintian.log" 2>&1; then
  fail "lintian reports errors"
  grep -q '^[EW]:' "$scratch/lintian.log" || cat "$scratch/lintian.log"
fi
grep '^[EW]:' "$scratch/lintian.log"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "The package passed every check."
