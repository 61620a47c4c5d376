#!/usr/bin/env bash
# Sets up, builds and runs every test headless. With root rights (or sudo) a CUPS queue that stores
# each job as a PDF is set up first, so the end-to-end print test runs on a real printer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh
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

ctest --test-dir build --output-on-failure -j"$(nproc)"
tools/sanitizers.sh
