#!/bin/sh
# Peak memory of `tessary-cli render` on a window whose image elements all
# name one large picture. The script writes, into a temporary folder, one
# PNG of SIDE x SIDE pixels (default 4096) and an interface file whose one
# window holds COUNT image elements (default 400) that refer to it, then
# renders that window with every tessary-cli given and prints the maximum
# resident set size that /usr/bin/time reports for each, one line per
# program, so that two builds can be compared in the same run:
#
#   bench/picture-memory.sh OLD/tessary-cli NEW/tessary-cli
#   COUNT=20 SIDE=4096 bench/picture-memory.sh build/app/tessary-cli
#
# KEEP=1 keeps the temporary folder (its path is printed) with the interface
# file and the last rendered picture, out.png.
#
# Each decoded copy of the picture takes SIDE * SIDE * 4 bytes (64 MB at
# 4096), so the figure tells at once whether the references share one copy.
set -eu

if [ "$#" -eq 0 ]; then
    echo "usage: $0 TESSARY_CLI [TESSARY_CLI...]" >&2
    exit 2
fi
count=${COUNT:-400}
side=${SIDE:-4096}

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/Images" "$work/settings"

python3 - "$work" "$count" "$side" <<'EOF'
import struct
import sys
import zlib

folder, count, side = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

# An opaque RGB picture with a horizontal ramp, so that it is not one flat
# colour, compressed row by row (filter byte 0 before every row).
row = b"\x00" + bytes(v for x in range(side) for v in (x * 255 // max(1, side - 1), 96, 160))
pixels = zlib.compress(row * side, 9)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", pixels) + chunk(b"IEND", b""))
with open(folder + "/Images/Big.png", "wb") as out:
    out.write(png)

# Twenty columns of 40 x 30 pixel cells, each showing the picture's corner.
columns = 20
elements = []
for i in range(count):
    left = 10 + (i % columns) * 40
    top = 10 + (i // columns) * 30
    elements.append(
        '<Element xsi:type="ImageElement" Id="Picture%d">'
        '<Position Left="%d" Top="%d" Width="36" Height="26"><Units>AllPixels</Units></Position>'
        '<Image><Name>Big</Name></Image></Element>' % (i, left, top))
rows = (count + columns - 1) // columns
text = ('<?xml version="1.0" encoding="UTF-16"?>\n'
        '<Interfaces Name="Picture memory" Version="1">'
        '<Window Id="Main"><WindowTmpl><Corners Shape="Rectangular"/><Borders Type="None"/></WindowTmpl>'
        '<Position Width="820" Height="%d"><IsAbsolute>true</IsAbsolute></Position>'
        '<Elements xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">%s</Elements>'
        '</Window></Interfaces>' % (20 + rows * 30, "".join(elements)))
with open(folder + "/memory.xml", "wb") as out:
    out.write(b"\xff\xfe" + text.encode("utf-16-le"))
EOF

echo "$count image elements naming one ${side} x ${side} PNG"
[ -z "${KEEP:-}" ] || echo "files in $work"
for cli in "$@"; do
    status=0
    # An empty settings folder: no add-on installed, so pictures are found
    # beside the interface file.
    TESSARY_SETTINGS_DIR="$work/settings" QT_QPA_PLATFORM=offscreen \
        /usr/bin/time -v "$cli" render "$work/memory.xml" Main "$work/out.png" \
        >"$work/out.txt" 2>"$work/time.txt" || status=$?
    peak=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.txt")
    elapsed=$(sed -n 's/^[[:space:]]*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
    printf '%s: exit %s, peak RSS %s MB (%s kB), wall %s\n' "$cli" "$status" "$((peak / 1024))" "$peak" "$elapsed"
done
