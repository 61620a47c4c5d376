#!/usr/bin/env bash
# Starts the built program in its own folder (build/program) under a virtual screen with a window manager, as a
# user starts it with tools/run.sh, and closes its window as the user would: what it leaves there (its lock file,
# settings and data files) is what a suite run after it must not depend on.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/e2e/x11session.sh
e2e_start_x 1024x768
E2E_PROGRAM=$PWD/build/program
e2e_start_program
program=${E2E_PIDS[-1]}
e2e_wait_active "$E2E_MAIN_WINDOW" 300 || e2e_fail "the main window is not active"
xdotool key --clearmodifiers alt+F4
e2e_wait_for 300 bash -c "! kill -0 $program" || e2e_fail "the program did not end when its window was closed"
[ -e build/program/.lorvanta.lock ] || e2e_fail "the program left no lock file in build/program"
echo "the program ran and was closed in build/program"
