#!/usr/bin/env bash
# The deterministic fuzz pass: every fuzz target of a fuzz build (FUZZ_BUILD_DIR/fuzz/*_fuzzer)
# over its committed seed corpus (tests/fuzz/corpus/<target>/), then a fixed number of mutations
# from a fixed seed: the same inputs on every run, never a timed one. The fuzzers work on a scratch
# copy of the corpus, so nothing new lands in the repository. Exits non-zero when any target fails,
# naming the target and the input; a failing input is kept in FUZZ_BUILD_DIR/fuzz-failures/<target>/.
#
#   tests/fuzz/run_corpus.sh FUZZ_BUILD_DIR     (RUNS=N inputs per target, 5000 unless told)
set -uo pipefail

build=${1:?"usage: $0 FUZZ_BUILD_DIR"}
runs=${RUNS:-5000}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd) || exit 2
failures=$build/fuzz-failures

shopt -s nullglob
targets=("$build"/fuzz/*_fuzzer)
if ((${#targets[@]} == 0)); then
  echo "No fuzz targets in $build/fuzz/: build them with cmake --build $build --target wexbo_fuzzers" >&2
  exit 2
fi

# In memory where there is a tmpfs: the targets write and rename a file for every input, which on a
# disk file system costs more than the parsing.
base=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
scratch=$(mktemp -d "$base/wexbo-fuzz-pass.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The same inputs on every run, as far as the system lets us: libFuzzer's mutations also follow the
# values its comparisons see, and those hold addresses and the process number (the targets' file
# names hold it). Without address randomisation and as process 1 of a PID namespace of its own
# (root only; /proc mounted anew so that LeakSanitizer finds the process's threads), a target sees
# the same values every time; elsewhere the inputs after the seeds may differ a little between runs.
fixed_addresses=() own_pid=()
setarch "$(uname -m)" -R true 2>/dev/null && fixed_addresses=(setarch "$(uname -m)" -R)
unshare -p -f --mount-proc true 2>/dev/null && own_pid=(unshare -p -f --mount-proc)
((${#fixed_addresses[@]} && ${#own_pid[@]})) ||
  echo "note: without setarch -R or unshare -p here, the inputs after the seeds may differ between runs"
runner=("${own_pid[@]}" "${fixed_addresses[@]}")

# Sanitizer reports end the process with a stack; leaks are looked for at the end of each target.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1

failed=()
for target in "${targets[@]}"; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=$here/corpus/$name
  if [ ! -d "$seeds" ] || [ -z "$(ls -A "$seeds")" ]; then
    echo "FAIL $name: no seed corpus in tests/fuzz/corpus/$name/"
    failed+=("$name")
    continue
  fi
  work=$scratch/$name
  mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
  cp "$seeds"/* "$work/corpus/"
  start=$SECONDS
  # TMPDIR: the targets' own scratch files, left behind when a run stops at a fault, go with the rest.
  TMPDIR=$work/tmp "${runner[@]}" "$target" -runs="$runs" -seed=1 -rss_limit_mb=2048 -timeout=10 -reload=0 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log" 2>&1
  status=$?
  if ((status == 0)); then
    inputs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$')
    coverage=$(grep -o 'DONE *cov: [0-9]* ft: [0-9]* corp: [0-9]*' "$work/log" | sed 's/DONE *//')
    echo "ok   $name: ${inputs:-?} inputs from $(find "$seeds" -maxdepth 1 -type f | wc -l) seeds" \
      "($coverage) in $((SECONDS - start)) s"
    continue
  fi
  failed+=("$name")
  echo "FAIL $name (exit status $status) after $((SECONDS - start)) s:"
  grep -E 'ERROR:|Property broken|runtime error|SUMMARY|^ *#[0-9]+ .* in wexbo' "$work/log" | head -n 12 | sed 's/^/     /'
  mkdir -p "$failures/$name"
  for artifact in "$work"/artifacts/*; do
    kept=$failures/$name/$(basename "$artifact")
    cp "$artifact" "$kept"
    seed=""
    for file in "$seeds"/*; do
      cmp -s "$file" "$artifact" && seed=" (the committed seed $(basename "$file"))"
    done
    echo "     input: $kept$seed"
    echo "     again: $target $kept"
  done
  [ -n "$(ls -A "$work/artifacts")" ] || echo "     no input was written; the log: $(tail -n 3 "$work/log")"
done

if ((${#failed[@]})); then
  echo "Fuzz pass FAILED: ${failed[*]}"
  exit 1
fi
echo "Fuzz pass ok: ${#targets[@]} targets, $runs inputs each"
