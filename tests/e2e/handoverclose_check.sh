#!/usr/bin/env bash
# A long print's hand-over closed as a user closes the window, with Alt+F4 through the window manager on a 1024x768
# screen: the window shows the hand-over moving and answers the close at once with its question; kept waiting, the
# batch prints once, whole; closed, its job is cancelled and never prints. The test of it is run under this real X
# screen, the key pressed with xdotool.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1024x768
tests=$(dirname "$1")/tests/lorvanta_tests
[ -x "$tests" ] || e2e_fail "no tests at $tests"
QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 LORVANTA_E2E_CLOSE_KEY=alt+F4 \
  "$tests" --gtest_filter=JobFateCups.ALongHandOverShowsItsProgressAndAnswersACloseAtOnce >"$E2E_DIR/test.log" 2>&1 \
  || { cat "$E2E_DIR/test.log" >&2; e2e_fail "the hand-over closed with Alt+F4"; }
if grep -q '^\[  SKIPPED \]' "$E2E_DIR/test.log"; then
  cat "$E2E_DIR/test.log" >&2
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
grep -q '^\[       OK \]' "$E2E_DIR/test.log" || { cat "$E2E_DIR/test.log" >&2; e2e_fail "the test did not run"; }
echo "the hand-over was shown and answered Alt+F4 at once"
