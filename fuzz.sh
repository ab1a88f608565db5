#!/usr/bin/env bash
# Fuzzes the binary data file readers with libFuzzer: builds one target per reader with clang
# in build/fuzz and runs each for the given number of seconds (default 60).
#   ./fuzz.sh [seconds] [target ...]      targets: the fuzz/<name>_fuzz.cpp names, default all
# A crash leaves its input in build/fuzz/crashes/<target>/ and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
shift || true
./tools/install_deps.sh
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

tree="$PWD/build/fuzz"
cmake -S fuzz -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$tree" -j "$(nproc)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
  corpus="$tree/corpus/$target"
  crashes="$tree/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  echo "== $target: $seconds s"
  if ! "$tree/$target" -max_total_time="$seconds" -max_len=16384 -artifact_prefix="$crashes/" \
       -print_final_stats=1 "$corpus" 2>"$tree/$target.log"; then
    failed+=("$target")
    tail -n 40 "$tree/$target.log"
  else
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added)' "$tree/$target.log" || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Crashed: ${failed[*]} (inputs in $tree/crashes/)"
  exit 1
fi
echo "No crash."
