#!/usr/bin/env bash
# Builds with clang and the sanitizers, and runs:
#   address  the core and command-line tests under AddressSanitizer, UndefinedBehaviorSanitizer and
#            LeakSanitizer (build-asan/);
#   thread   the core tests under ThreadSanitizer (build-tsan/): the gallery run, the decode budget,
#            the web-picture cache, the source listing and the uploader all work on several threads;
#   fuzz     every fuzz target once over its committed corpus, deterministically (build-fuzz/).
# tests/sanitizers/run.sh [address] [thread] [fuzz]     (all three unless told)
#
# Any report fails the run. Reports are also written into a log folder that must stay empty: a
# program that a test expects to fail could otherwise fail for a sanitizer's reason unseen.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
tools/install-deps.sh
kinds=("$@")
((${#kinds[@]})) || kinds=(address thread fuzz)
jobs=$(nproc)

configure() {  # configure FOLDER CMAKE_ARGS...
  local folder=$1
  shift
  CC=clang CXX=clang++ cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWEXBO_BUILD_UI=OFF -DWEXBO_BUILD_BENCH=OFF "$@" >/dev/null
}

# run_tests FOLDER CTEST_ARGS...: the tests of a sanitizer build, then its report folder.
run_tests() {
  local folder=$1 logs=$root/$1/sanitizer-reports
  shift
  rm -rf "$logs"
  mkdir -p "$logs"
  local status=0
  (cd "$folder" && ctest --output-on-failure -j "$jobs" "$@") || status=$?
  if compgen -G "$logs/*" >/dev/null; then
    echo "Sanitizer reports in $logs:" >&2
    for report in "$logs"/*; do
      echo "--- $report" >&2
      cat "$report" >&2
    done
    status=1
  fi
  return $status
}

for kind in "${kinds[@]}"; do
  case $kind in
  address)
    configure build-asan -DWEXBO_SANITIZE=address
    cmake --build build-asan
    logs=$root/build-asan/sanitizer-reports
    ASAN_OPTIONS="log_path=$logs/report:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1" \
    UBSAN_OPTIONS="log_path=$logs/report:print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$root/tests/sanitizers/leaks.supp:print_suppressions=0" \
      run_tests build-asan -L '^(core|cli)$'
    ;;
  thread)
    configure build-tsan -DWEXBO_SANITIZE=thread
    cmake --build build-tsan
    logs=$root/build-tsan/sanitizer-reports
    TSAN_OPTIONS="log_path=$logs/report:second_deadlock_stack=1:halt_on_error=1:suppressions=$root/tests/sanitizers/races.supp" \
      run_tests build-tsan -L '^core$'
    ;;
  fuzz)
    configure build-fuzz -DWEXBO_FUZZ=ON -DWEXBO_BUILD_TESTS=OFF
    cmake --build build-fuzz --target wexbo_fuzzers
    tests/fuzz/run_corpus.sh build-fuzz
    ;;
  *)
    echo "usage: $0 [address] [thread] [fuzz]" >&2
    exit 2
    ;;
  esac
done
echo "Sanitizer builds: no report."
