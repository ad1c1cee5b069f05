#!/usr/bin/env bash
# Runs the bash completion of tessary-cli as bash does, with COMP_WORDS and
# COMP_CWORD set, and checks what it offers: commands, each command's
# options, the window ids of the file on the line (quoted for the line, and
# never executed), and files elsewhere.
#
#   CompletionTest.sh COMPLETION_SCRIPT TESSARY_CLI
set -uo pipefail
completion=$1
cli=$2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The completion runs tessary-cli as the user's shell finds it.
mkdir -p "$scratch/bin" "$scratch/work"
ln -s "$cli" "$scratch/bin/tessary-cli"
export PATH="$scratch/bin:$PATH" QT_QPA_PLATFORM=offscreen TESSARY_SETTINGS_DIR="$scratch/no-settings"
cd "$scratch/work" || exit 1

# An interface file (UTF-16LE with a byte-order mark) whose window ids need
# quoting on a command line, one of them a command substitution.
file="$scratch/work/ui file.xml"
{
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<'XML'
<?xml version="1.0" encoding="UTF-16"?>
<Interfaces Name="Completion">
  <Window Id="Main"><Position Width="40" Height="30"/></Window>
  <Window Id="Main Two"><Position Width="40" Height="30"/></Window>
  <Window Id="$(touch ran)"><Position Width="40" Height="30"/></Window>
  <Window Id="Other"><Position Width="40" Height="30"/></Window>
</Interfaces>
XML
} >"$file"
tessary-cli list "$file" >/dev/null 2>&1 || { echo "FAIL: the fixture does not load"; exit 1; }

# shellcheck source=/dev/null
source "$completion"

failures=0
# check EXPECTED WORD...: completes the last word of the line; EXPECTED is
# the offers joined with "|", in order.
check() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tessary_cli
  local IFS='|'
  local actual="${COMPREPLY[*]}"
  if [ "$actual" != "$expected" ]; then
    echo "FAIL: [${COMP_WORDS[*]}] offers [$actual], expected [$expected]"
    failures=$((failures + 1))
  fi
}

all_ids='\$\(touch\ ran\)|Main|Main\ Two|Other'
check 'list|dump|check|render|diff|fonts' tessary-cli ''
check 'render' tessary-cli re
check 'dump|diff' tessary-cli d
check '--help|--version' tessary-cli -
check '--validate' tessary-cli list "$file" --
check '--validate' tessary-cli --validate check x.xml --
check '--sheet|--sample-items|--settled' tessary-cli render "$file" --s
check '--base-color|--datetime|--locale|--sample-items|--settled' tessary-cli diff a.xml --

# The window ids, however the file is written on the line.
check "$all_ids" tessary-cli render "$file" ''
check 'Main|Main\ Two' tessary-cli render "$file" M
check 'Main\ Two' tessary-cli render "$file" 'Main '
check "$all_ids" tessary-cli render "'$file'" ''
check "$all_ids" tessary-cli render "\"$file\"" ''
check "$all_ids" tessary-cli render "${file// /\\ }" ''
check "$all_ids" tessary-cli render --base-color 83C0D9 "$file" ''
check "$all_ids" tessary-cli render --inactive -- "$file" ''
check "$all_ids" tessary-cli render 'ui file.xml' ''
# No ids where the line wants something else, or from a file that does not load.
check '' tessary-cli render "$file" --base-color ''
check '' tessary-cli render "$scratch/none.xml" ''
check '' tessary-cli render '$(touch ran).xml' ''
# Files for every other argument: here the one file in the folder.
check 'ui file.xml' tessary-cli render "$file" --all ''
check 'ui file.xml' tessary-cli render "$file" Main ''
check 'ui file.xml' tessary-cli diff ''
check 'ui file.xml' tessary-cli render "$file" --sheet ''

# Nothing on the line was ever run.
if [ -e "$scratch/work/ran" ] || [ -e ran ]; then
  echo "FAIL: a window id or a file name was executed"
  failures=$((failures + 1))
fi
if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "The completion passed every check."
