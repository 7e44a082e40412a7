#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix, moves the prefix elsewhere, builds
# a user's program against it with find_package(Vantrel) and, separately, with
# pkg-config, and checks that both list March 2027 with the same instants and
# codes as the installed kov3's observer's list, for each model and, on the
# theory, for the outer and inner contacts. With PYTHON,
# the installed Python module must load from the moved prefix too.
# Usage: installed_consumer_test.sh BUILD_DIR CONSUMER_SOURCE_DIR CXX SCRATCH_DIR [PYTHON]
set -euo pipefail
build=$1 consumer=$2 cxx=$3 scratch=$4 python=${5:-}
rm -rf "$scratch"
mkdir -p "$scratch"
cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved

cmake -S "$consumer" -B "$scratch/with-cmake" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$scratch/with-cmake" >/dev/null

pcdir=$(dirname "$(find "$prefix" -name vantrel.pc | head -1)")
flags=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags --libs vantrel)
libdir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=libdir vantrel)
# shellcheck disable=SC2086
"$cxx" -std=c++20 "$consumer/month_events.cpp" $flags -Wl,-rpath,"$libdir" \
  -o "$scratch/month_events_pkgconfig"

kov3=$prefix/bin/kov3
# The help is read whole first: grep -q would end the pipe early, and the
# program's SIGPIPE would fail the test under pipefail.
theory_flag=()
help_text=$("$kov3" --help)
if [[ $help_text == *--theory* ]]; then
  theory_flag=(--theory)
fi
program_list() {
  "$kov3" "$@" --month 3 --year 2027 --list --format csv |
    tail -n +2 | while IFS=, read -r utc _local satellite code _rest; do
      echo "$utc,$satellite,$code"
    done | sort
}

status=0
check() {
  local model=$1 expected=$2 program=$3 got
  # shellcheck disable=SC2086
  got=$("$program" 3 2027 $model | sort)
  if [[ -z $expected ]]; then
    echo "FAIL: kov3 listed no events for the $model model"
    status=1
  elif [[ $got == "$expected" ]]; then
    echo "ok: $program, $model: $(wc -l <<<"$got") events as kov3 lists them"
  else
    echo "FAIL: $program, $model: the events differ from kov3's list:"
    diff <(echo "$expected") <(echo "$got") | head -20
    status=1
  fi
}
theory=$(program_list "${theory_flag[@]}")
precise_available=no
if [[ $help_text == *'has the precise mode'* ]]; then
  if precise=$(program_list --precise); then
    precise_available=yes
  else
    echo "skipped: the precise model (kov3 --precise failed: its files are missing?)"
  fi
fi
for program in "$scratch/with-cmake/month_events" "$scratch/month_events_pkgconfig"; do
  check theory "$theory" "$program"
  if [[ $precise_available == yes ]]; then
    check precise "$precise" "$program"
  fi
done
# The contacts as --contacts times them, on one program.
for contacts in outer inner; do
  check "theory $contacts" "$(program_list "${theory_flag[@]}" --contacts "$contacts")" \
    "$scratch/with-cmake/month_events"
done
if [[ -n $python ]]; then
  module=$(find "$prefix/lib" -name 'vantrel*.so' -path '*-packages*' | head -1)
  if [[ -z $module ]]; then
    echo "FAIL: no Python module installed under $prefix/lib"
    status=1
  elif PYTHONPATH=$(dirname "$module") "$python" -c \
    'import vantrel; print(len(vantrel.events("2027-03-01", "2027-03-02", model="theory")))' \
    >/dev/null; then
    echo "ok: the installed Python module loads from the moved prefix"
  else
    echo "FAIL: the installed Python module does not load"
    status=1
  fi
fi
exit $status
