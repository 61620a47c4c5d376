#!/usr/bin/env bash
# The program starts under a real window manager on a 1366x768 screen and its main window is shown and active.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1366x768
e2e_program_folder "$1"
e2e_start_program
e2e_wait_active "$E2E_MAIN_WINDOW" 50 || e2e_fail "the main window is not active"
read -r x y w h < <(e2e_geometry "$E2E_MAIN_WINDOW")
[ "$w" -gt 0 ] && [ "$h" -gt 0 ] || e2e_fail "the main window has no size"
echo "main window at $x,$y size ${w}x$h"
