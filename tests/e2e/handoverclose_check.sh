#!/usr/bin/env bash
# A print's hand-over as its user lives it, under a virtual X screen with a window manager on a 1024x768 screen,
# every key and click pressed with xdotool: the window closed with Alt+F4 while a long print leaves, its question
# answered in the real message box (Tab and Enter for "Igen", Enter for "Nem"); keys typed and a click on the print
# button during a print's wait; the watched folder's import while the question is open; a print still leaving after
# the wait. The tests of it run under this real X screen.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1024x768
tests=$(dirname "$1")/tests/lorvanta_tests
[ -x "$tests" ] || e2e_fail "no tests at $tests"
QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 LORVANTA_E2E_CLOSE_KEY=alt+F4 \
  "$tests" --gtest_filter='JobFateCups.ALongHandOverShowsItsProgressAndAnswersACloseAtOnce:HandOverCups.*' \
  >"$E2E_DIR/test.log" 2>&1 || { cat "$E2E_DIR/test.log" >&2; e2e_fail "the hand-over with real keys"; }
if grep -q '^\[  SKIPPED \]' "$E2E_DIR/test.log"; then
  cat "$E2E_DIR/test.log" >&2
  [ -n "${CI:-}" ] && exit 1
  exit 77
fi
[ "$(grep -c '^\[       OK \]' "$E2E_DIR/test.log")" -eq 5 ] || { cat "$E2E_DIR/test.log" >&2; e2e_fail "not every test ran"; }
echo "the hand-overs answered real keys, clicks and Alt+F4"
