#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and runs the installed program from
# directories that hold no term files: the table without the dialogue must
# equal the dialogue's, and the manual page must render without a warning.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
for file in bin/kov3 share/vantrel/planets.ndx share/vantrel/planets.dat share/vantrel/grs-longitude.txt \
            share/man/man1/kov3.1 share/doc/vantrel/KOV3.DOC share/doc/vantrel/accuracy.md \
            share/doc/vantrel/mutual-events.md share/doc/vantrel/LICENSE; do
  [[ -f $scratch/prefix/$file ]] || { echo "not installed: $file"; exit 1; }
done
kov3=$scratch/prefix/bin/kov3

mkdir "$scratch/batch" "$scratch/dialogue"
(cd "$scratch/batch" && "$kov3" --month 1 --year 2027 2>"$scratch/log")
grep -q 'Jan2027.KOV: [0-9]* events' "$scratch/log" || { echo "log: $(cat "$scratch/log")"; exit 1; }
(cd "$scratch/dialogue" && printf '1\n2027\n\n' | "$kov3" >/dev/null)
[[ $(ls "$scratch/batch") == Jan2027.KOV ]] || { echo "batch wrote: $(ls "$scratch/batch")"; exit 1; }
cmp "$scratch/batch/Jan2027.KOV" "$scratch/dialogue/Jan2027.KOV"

if command -v groff >/dev/null; then
  warnings=$(groff -ww -man -Tutf8 "$scratch/prefix/share/man/man1/kov3.1" 2>&1 >/dev/null)
  [[ -z $warnings ]] || { echo "man page warnings: $warnings"; exit 1; }
else
  echo "groff not installed: the manual page was not rendered"
fi
echo "installed program: table equal to the dialogue's"
