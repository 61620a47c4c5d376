#!/usr/bin/env bash
# The program started under a real window manager on a 1024x768 screen while its print service (a cupsd of the
# check's own) is paused: the window shows as soon as it does with the service answering, never a time limit later,
# and a real click on "Windows alapértelmezett nyomtató használata" brings, once, the message that the print service
# does not answer.
# Once the service goes on, the program runs on without another message.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1024x768
e2e_program_folder "$1"

geometry_tool=${LORVANTA_E2E_GEOMETRY:-$(dirname "$1")/tests/lorvanta_e2e_geometry}
[ -x "$geometry_tool" ] || e2e_fail "no geometry tool at $geometry_tool"
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[ -x "$cupsd" ] && [ -x /usr/sbin/lpadmin ] || { echo "missing: cupsd, lpadmin" >&2; [ -n "${CI:-}" ] && exit 1; exit 77; }
limit_seconds=4  # how long the program lets the print service stay silent

# A cupsd of the check's own, its folders and socket in the check's folder, one printer as its default.
cups="$E2E_DIR/cups"
mkdir -p "$cups"/{spool,cache,state,log,tmp,conf/ppd}
chmod 1777 "$cups/tmp"
cat >"$cups/conf/cupsd.conf" <<EOF
Listen $cups/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$cups/conf/cups-files.conf" <<EOF
ServerRoot $cups/conf
RequestRoot $cups/spool
CacheDir $cups/cache
StateDir $cups/state
TempDir $cups/tmp
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
FileDevice Yes
EOF
"$cupsd" -f -c "$cups/conf/cupsd.conf" -s "$cups/conf/cups-files.conf" >"$cups/cupsd.out" 2>&1 &
cupsd_pid=$!
E2E_PIDS+=("$cupsd_pid")
# A paused cupsd ends only once it goes on again.
trap 'kill -CONT "$cupsd_pid" 2>/dev/null; e2e_cleanup' EXIT
e2e_wait_for 100 test -S "$cups/cups.sock" || { cat "$cups/cupsd.out" >&2; e2e_fail "cupsd did not start"; }
export CUPS_SERVER="$cups/cups.sock"
/usr/sbin/lpadmin -p Irodai -E -v file:///dev/null -m raw 2>/dev/null && /usr/sbin/lpadmin -d Irodai \
  || e2e_fail "no printer could be set up"

QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 "$geometry_tool" "$E2E_PROGRAM" . >"$E2E_DIR/places" 2>"$E2E_DIR/geometry.log" \
  || { cat "$E2E_DIR/geometry.log" >&2; e2e_fail "the geometry tool failed"; }
option=$(awk '$1 == "opPrinter(1)" { print $2, $3 }' "$E2E_DIR/places")
[ -n "$option" ] || e2e_fail "no place for opPrinter(1)"
read -r option_x option_y <<<"$option"

# The program started, and how long its window took to show ($shown_ms).
start_timed() {
  local started=${EPOCHREALTIME/./}
  e2e_start_program
  shown_ms=$(( (${EPOCHREALTIME/./} - started) / 1000 ))
}

# The same start with the print service answering, on this machine as loaded as it is now; then ended.
start_timed
answering_ms=$shown_ms
kill "${E2E_PIDS[-1]}"
wait "${E2E_PIDS[-1]}" 2>/dev/null || true
unset 'E2E_PIDS[-1]'

# Paused, the start may not wait on the service: a wait at its limit would take the limit longer.
kill -STOP "$cupsd_pid"
start_timed
[ "$shown_ms" -lt $((answering_ms + limit_seconds * 1000 - 1000)) ] \
  || e2e_fail "the window showed after ${shown_ms} ms with the print service paused, ${answering_ms} ms with it answering"
e2e_wait_active "$E2E_MAIN_WINDOW" 50 || e2e_fail "the main window is not active"

# The click, then one message, and no other window.
notices() { xdotool search --onlyvisible --name '^Nyomtat' 2>/dev/null | wc -l; }
clicked=${EPOCHREALTIME/./}
xdotool mousemove --window "$E2E_MAIN_WINDOW" "$option_x" "$option_y" click 1
box=$(e2e_window '^Nyomtat' $(( (limit_seconds + 6) * 10 ))) \
  || { e2e_screenshot printservice-no-message.png; e2e_fail "no message that the print service does not answer"; }
told_ms=$(( (${EPOCHREALTIME/./} - clicked) / 1000 ))
e2e_screenshot printservice-not-answering.png
[ "$(notices)" -eq 1 ] || e2e_fail "more than one message"
e2e_wait_active "$box" 50 || e2e_fail "the message is not the active window"
xdotool key --clearmodifiers Return
e2e_wait_for 50 bash -c "[ \$(xdotool search --onlyvisible --name '^Nyomtat' 2>/dev/null | wc -l) -eq 0 ]" \
  || e2e_fail "the message did not close"

kill -CONT "$cupsd_pid"
sleep 2
[ "$(notices)" -eq 0 ] || e2e_fail "a second message"
kill -0 "${E2E_PIDS[-1]}" || e2e_fail "the program ended"
echo "window after ${shown_ms} ms with the print service paused (${answering_ms} ms answering); told after ${told_ms} ms that it does not answer"
