#!/usr/bin/env bash
# A link planted in the program folder in the lock file's place, pointing at a file of the user's: the program
# says so in a message box and ends without starting, and the file the link points to keeps its mode and bytes.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1024x768
e2e_program_folder "$1"

own="$E2E_DIR/.bashrc"
printf 'export TITOK=1\n' >"$own"
chmod 600 "$own"
ln -s "$own" "$E2E_PROGRAM/.lorvanta.lock"
own_before=$(stat -c '%a %U %s' "$own"; sha256sum <"$own")
folder_state() { (cd "$E2E_PROGRAM" && find . -printf '%p %y %s %l\n' | sort); }
folder_before=$(folder_state)

QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 "$E2E_PROGRAM/lorvanta" >"$E2E_DIR/program.log" 2>&1 &
program=$!
E2E_PIDS+=("$program")
box=$(e2e_window '^Lorvanta$' 150) || { cat "$E2E_DIR/program.log" >&2; e2e_fail "the program showed no message"; }
e2e_screenshot planted-lock.png
e2e_wait_active "$box" 50 || e2e_fail "the message is not the active window"
if xdotool search --onlyvisible --name '^Lorvanta program' >/dev/null 2>&1; then
  e2e_fail "the main window opened"
fi
xdotool key --clearmodifiers Return
e2e_wait_for 100 bash -c "! kill -0 $program" || e2e_fail "the program did not end"
status=0
wait "$program" || status=$?
[ "$status" -ne 0 ] || e2e_fail "the program ended as if it had run"
[ "$(stat -c '%a %U %s' "$own"; sha256sum <"$own")" = "$own_before" ] || e2e_fail "the linked file changed"
[ "$(folder_state)" = "$folder_before" ] || e2e_fail "the program changed its folder"
echo "refused with status $status; the linked file and the folder are unchanged"
