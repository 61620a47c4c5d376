#!/usr/bin/env bash
# Sets up, builds and runs every test headless, twice: plain, then under the sanitizers. With root rights
# (or sudo) a CUPS queue that stores each job as a PDF is set up first, so the end-to-end print test runs
# on a real printer. The sanitizer build runs beside the plain build and tests, at a lower priority, so
# its compiling fills the time the plain tests leave the processors idle; once they are done it goes on at the
# usual priority, so that other work on a busy machine does not starve it. Any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen

shared=../shared
[ -d "$shared" ] || shared=/work/shared
capture="$shared/tools/cups-capture-printer"
if [ -f "$capture" ] && { [ "$(id -u)" = 0 ] || sudo -n true 2>/dev/null; }; then
  if capture_dir=$(bash "$capture" start | tail -n 1) && [ -n "$capture_dir" ]; then
    export LORVANTA_CAPTURE_PRINTER=CAPTURE
    export LORVANTA_CAPTURE_DIR="$capture_dir"
  else
    echo "test.sh: the capture printer could not be set up; the CUPS print test is skipped" >&2
    [ -z "${CI:-}" ] || exit 1
  fi
elif [ -n "${CI:-}" ]; then
  echo "test.sh: CI needs the capture printer ($capture) and root rights" >&2
  exit 1
fi

# The sanitizer build in its own process group, so that it can be stopped whole.
mkdir -p build-asan
set -m
nice -n 10 tools/sanitizers.sh --build >build-asan/build.log 2>&1 &
sanitizer_build=$!
set +m
trap 'kill -- -"$sanitizer_build" 2>/dev/null || true' EXIT

# Runs a suite; under CI a test that skipped (a tool or service missing) fails the suite too.
run_suite() {
  local log
  log=$(mktemp)
  local status=0
  "$@" 2>&1 | tee "$log" || status=1
  if [ -n "${CI:-}" ] && grep -q '(Skipped)' "$log"; then
    echo "test.sh: tests skipped under CI:" >&2
    grep '(Skipped)' "$log" >&2
    status=1
  fi
  rm -f "$log"
  return "$status"
}

failed=()
if tools/build.sh; then
  # The program run and closed in its own folder first, as tools/run.sh leaves it: the suite starts every check
  # from the program's own files, whatever a user did there.
  status=0
  tools/start-and-close.sh || status=$?
  if [ "$status" -ne 0 ] && { [ "$status" -ne 77 ] || [ -n "${CI:-}" ]; }; then
    failed+=("the program started and closed in build/program")
  fi
  run_suite ctest --test-dir build --output-on-failure -j"$(nproc)" || failed+=("plain tests")
else
  failed+=("plain build")
fi

# Back to the usual priority (allowed to root, as under CI; elsewhere it stays lower).
renice -n 0 -g "$sanitizer_build" >/dev/null 2>&1 || true
if wait "$sanitizer_build"; then
  run_suite tools/sanitizers.sh --test || failed+=("sanitizer tests")
else
  cat build-asan/build.log >&2
  failed+=("sanitizer build")
fi
trap - EXIT

if [ ${#failed[@]} -gt 0 ]; then
  printf 'test.sh: failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
