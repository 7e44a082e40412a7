#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program run from a directory holding files named as the libraries it
# loads: it must load the system's and its own, never the working
# directory's (which is where it reads and writes the user's files).
# Usage: library_path_test.sh KOV3
set -euo pipefail
kov3=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for name in libc.so.6 libm.so.6 libstdc++.so.6 libgcc_s.so.1 libz.so.1 libvantrel.so.4; do
  echo "not a library" >"$scratch/$name"
done
(cd "$scratch" && "$kov3" --help >/dev/null) || { echo "kov3 loaded a file of the working directory"; exit 1; }
echo "kov3 ignores the working directory's libraries"
