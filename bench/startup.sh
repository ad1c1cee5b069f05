#!/usr/bin/env bash
# Compares the start-up cost of `tessary-cli render` of a small window with
# that of `tessary-cli --version`, which only starts the process with Qt.
# Both run RUNS times in turn (render, version, render, ...) so that a
# change in the machine's load touches both alike; the script prints the
# mean wall time and CPU time of each and the ratio render / version (the
# goal is at most 1.5).
#
#   bench/startup.sh PATH/TO/tessary-cli [RUNS]
#
# RUNS defaults to 20. The interface file and the picture are written to a
# temporary folder and removed afterwards.
set -euo pipefail

cli=${1:?usage: bench/startup.sh PATH/TO/tessary-cli [RUNS]}
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# A small window: a title, a text, a figure and a button, as UTF-16
# little-endian with a byte-order mark.
{
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<'XML'
<Interfaces Name="Start-up" Version="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<Window Id="Small">
  <TitleBar><Title><Prefix>Full</Prefix><Text>Start-up</Text></Title></TitleBar>
  <Position Width="240" Height="120"><IsAbsolute>true</IsAbsolute></Position>
  <Elements>
    <Element xsi:type="FigureElement" Id="F"><Position Left="10" Top="30" Width="100" Height="20"><Units>AllPixels</Units></Position><Figure><RoundRect><Radius>4</Radius></RoundRect></Figure><Fill><PlainColor><Red>200</Red><Green>220</Green><Blue>240</Blue></PlainColor></Fill></Element>
    <Element xsi:type="TextElement" Id="T"><Position Left="14" Top="32" Width="96" Height="16"><Units>AllPixels</Units></Position><Text>A small window</Text></Element>
  </Elements>
  <Controls>
    <Control xsi:type="ButtonControl" Id="B"><Position Left="150" Top="80" Width="70" Height="22"><Units>AllPixels</Units></Position><Caption>OK</Caption></Control>
  </Controls>
</Window>
</Interfaces>
XML
} > "$work/small.xml"

# The wall and CPU time (user plus system) of one run, in seconds; the
# run must succeed.
measure() {
    local TIMEFORMAT='%R %U %S'
    { time "$@" > "$work/out.txt" 2> "$work/err.txt"; } 2> "$work/time.txt" || {
        echo "failed: $*" >&2
        cat "$work/err.txt" >&2
        exit 1
    }
    awk '{ printf "%s %s\n", $1, $2 + $3 }' "$work/time.txt"
}

render_wall=0 render_cpu=0 version_wall=0 version_cpu=0
for ((i = 0; i < runs; ++i)); do
    read -r wall cpu < <(measure "$cli" render "$work/small.xml" Small "$work/small.png")
    render_wall=$(awk -v a="$render_wall" -v b="$wall" 'BEGIN { print a + b }')
    render_cpu=$(awk -v a="$render_cpu" -v b="$cpu" 'BEGIN { print a + b }')
    read -r wall cpu < <(measure "$cli" --version)
    version_wall=$(awk -v a="$version_wall" -v b="$wall" 'BEGIN { print a + b }')
    version_cpu=$(awk -v a="$version_cpu" -v b="$cpu" 'BEGIN { print a + b }')
done
[ -s "$work/small.png" ] || { echo "render wrote no picture" >&2; exit 1; }

awk -v n="$runs" -v rw="$render_wall" -v rc="$render_cpu" -v vw="$version_wall" -v vc="$version_cpu" 'BEGIN {
    printf "render of a small window: %.1f ms wall, %.1f ms CPU (mean of %d)\n", rw / n * 1000, rc / n * 1000, n
    printf "--version:                %.1f ms wall, %.1f ms CPU\n", vw / n * 1000, vc / n * 1000
    printf "render / --version: wall %.2f, CPU %.2f (goal <= 1.5)\n", rw / vw, (vc > 0 ? rc / vc : 0)
}'
