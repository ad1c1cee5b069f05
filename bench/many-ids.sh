#!/usr/bin/env bash
# Measures how long `tessary-cli list` takes for interface files with very
# many items that share one id check: all at window level, all in one
# element group, or all in one list of a button's custom look. The files are
# generated into a temporary folder (about 10 MB each at 80,000 items) and
# removed afterwards.
#
#   bench/many-ids.sh PATH/TO/tessary-cli [COUNT]
#
# COUNT defaults to 80000. Each case prints its wall time and its CPU time
# (user and system) in seconds; on a busy machine the CPU time is the steadier.
set -euo pipefail

cli=${1:?usage: bench/many-ids.sh PATH/TO/tessary-cli [COUNT]}
count=${2:-80000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# COUNT placeholder elements with the ids e1, e2, ...
elements() {
    awk -v n="$count" 'BEGIN {
        for (i = 1; i <= n; ++i)
            printf "<Element xsi:type=\"PlaceHolderElement\" Id=\"e%d\"><Position Left=\"0\" Top=\"0\" Width=\"1\" Height=\"1\"/></Element>\n", i
    }'
}

# Writes an interface file with one window around the given body, as
# UTF-16 little-endian with a byte-order mark.
write_file() {
    local path=$1 body=$2
    {
        printf '\xff\xfe'
        {
            printf '<Interfaces Name="Many ids" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
            printf '<Window Id="W"><Position Width="100" Height="100"/>\n'
            cat "$body"
            printf '</Window></Interfaces>\n'
        } | iconv -f UTF-8 -t UTF-16LE
    } > "$path"
}

{ echo '<Elements>'; elements; echo '</Elements>'; } > "$work/window.body"
{
    echo '<ElementGroups><ElementGroup Id="G"><Position Left="0" Top="0" Width="10" Height="10"/><Elements>'
    elements
    echo '</Elements></ElementGroup></ElementGroups>'
} > "$work/group.body"
{
    echo '<Controls><Control xsi:type="ButtonControl" Id="B"><Position Left="0" Top="0" Width="10" Height="10"/>'
    echo '<CustomLook><Base>'
    elements
    echo '</Base></CustomLook></Control></Controls>'
} > "$work/look.body"

for case in window group look; do
    write_file "$work/$case.xml" "$work/$case.body"
    TIMEFORMAT='%R %U %S'
    { time "$cli" list "$work/$case.xml" > "$work/out.txt" 2> "$work/err.txt"; } 2> "$work/time.txt"
    # Every item is read: the window is listed and the loader reported
    # nothing (Qt's own notes aside).
    if ! grep -qx 'ID: W' "$work/out.txt" || grep -qv '^QStandardPaths:' "$work/err.txt"; then
        echo "$case: the file did not load cleanly:" >&2
        head -5 "$work/out.txt" "$work/err.txt" >&2
        exit 1
    fi
    read -r wall user system < "$work/time.txt"
    awk -v c="$case" -v n="$count" -v w="$wall" -v u="$user" -v s="$system" \
        'BEGIN { printf "%-7s %d items: %.2f s wall, %.2f s CPU\n", c, n, w, u + s }'
done
