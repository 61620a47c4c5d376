#!/usr/bin/env bash
# A second program started on the same program folder says so in a message box and ends, changing no file;
# the first one goes on running.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1366x768
e2e_program_folder "$1"
e2e_start_program
first=${E2E_PIDS[-1]}

# Names, sizes, times and contents of everything in the program folder.
folder_state() { (cd "$E2E_PROGRAM" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(folder_state)

QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 "$E2E_PROGRAM/lorvanta" >"$E2E_DIR/second.log" 2>&1 &
second=$!
E2E_PIDS+=("$second")
box=$(e2e_window '^Lorvanta$' 150) || e2e_fail "the second program showed no message"
e2e_screenshot second-instance.png
[ "$(folder_state)" = "$before" ] || e2e_fail "the second program changed the folder before its message was closed"
e2e_wait_active "$box" 50 || e2e_fail "the message is not the active window"
xdotool key --clearmodifiers Return
e2e_wait_for 100 bash -c "! kill -0 $second" || e2e_fail "the second program did not end"
status=0
wait "$second" || status=$?
[ "$status" -ne 0 ] || e2e_fail "the second program ended as if it had run"
kill -0 "$first" || e2e_fail "the first program ended"
[ "$(folder_state)" = "$before" ] || e2e_fail "the second program changed the folder"
echo "second program refused with status $status; the folder is unchanged"
