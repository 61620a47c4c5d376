# Sourced by the end-to-end checks: a virtual X screen with a window manager, a program folder of the check's
# own, and small helpers around xdotool. Usage in a check:
#   source "$(dirname "$0")/x11session.sh"
#   e2e_start_x 1366x768            # Xvfb + openbox, DISPLAY exported
#   e2e_program_folder "$1"         # the built program's own files in $E2E_DIR/program
#   e2e_start_program               # the program under X; its window id in $E2E_MAIN_WINDOW
# Everything started is ended when the check exits. Exit code 77 means "skipped" (tools missing, not on CI).
set -euo pipefail
# The tools (xdotool types accented letters) read UTF-8 whatever locale the checks were started in; the
# program itself is started in Hungarian.
export LC_ALL=C.UTF-8

E2E_DIR=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

e2e_require_tools() {
  local tool missing=()
  for tool in Xvfb openbox xdotool xprop xwininfo import; do command -v "$tool" >/dev/null || missing+=("$tool"); done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "missing: ${missing[*]}" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
}

# Runs "$@" every tenth of a second until it succeeds, for at most $1 tenths of a second of the clock on the wall
# (however long each run takes on a loaded machine), and at least 100 runs.
e2e_wait_for() {
  local tenths=$1; shift
  local deadline=$(( ${EPOCHREALTIME/./} + tenths * 100000 )) runs=0
  while :; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    runs=$((runs + 1))
    (( ${EPOCHREALTIME/./} < deadline || runs < 100 )) || return 1
    sleep 0.1
  done
}

e2e_start_x() {
  local size=${1:-1366x768}
  e2e_require_tools
  local displayfile="$E2E_DIR/display"
  # The X server and the window manager keep the real clock when the checks run under a faked one
  # (tools/clockmatrix.sh): only the program's clock is the one tested.
  env -u LD_PRELOAD Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$displayfile" 2>"$E2E_DIR/xvfb.log" &
  E2E_PIDS+=($!)
  e2e_wait_for 600 test -s "$displayfile" || { cat "$E2E_DIR/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n 1 "$displayfile")"
  unset WAYLAND_DISPLAY
  # Ready when it says it tracks the active window (it names the check window a moment before that). One that
  # ended on its way up is started again.
  local attempt wm
  for attempt in 1 2 3; do
    env -u LD_PRELOAD openbox >>"$E2E_DIR/openbox.log" 2>&1 &
    wm=$!
    E2E_PIDS+=("$wm")
    e2e_wait_for 600 e2e_wm_ready_or_gone "$wm"
    e2e_wm_ready && break
    kill -0 "$wm" 2>/dev/null && break
    echo "openbox ended on its way up (attempt $attempt)" >&2
  done
  e2e_wm_ready || { cat "$E2E_DIR/openbox.log" >&2; e2e_fail "openbox did not start"; }
  # A Hungarian keyboard, so xdotool types accented letters with keys of their own instead of remapping a
  # spare key on the fly (which loses a letter now and then).
  setxkbmap -layout hu 2>/dev/null || true
  sleep 0.3
}

# The program folder as the program comes ($1: the folder of the built executable): only the files the build put
# there (listed in the files LORVANTA_PROGRAM_FILES names, separated by ":"), whatever a user's run left beside
# them, copied so the check writes its own files.
e2e_program_folder() {
  local name list lists
  IFS=: read -ra lists <<<"${LORVANTA_PROGRAM_FILES:-$1/../program-files.txt:$1/../program-pictures.txt}"
  mkdir -p "$E2E_DIR/program"
  for list in "${lists[@]}"; do
    [ -s "$list" ] || e2e_fail "no list of the program's files ($list)"
    while IFS= read -r name; do
      [ -z "$name" ] || cp -p "$1/$name" "$E2E_DIR/program/" || e2e_fail "the program's file $name is missing"
    done <"$list"
  done
  E2E_PROGRAM="$E2E_DIR/program"
}

# The id of the first visible window whose title matches $1, waiting up to $2 tenths of a second.
e2e_window() {
  local name=$1 tenths=${2:-100} i id
  for ((i = 0; i < tenths; i++)); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

e2e_wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW; }
e2e_wm_ready_or_gone() { e2e_wm_ready || ! kill -0 "$1" 2>/dev/null; }

# The window that has the keyboard focus.
e2e_active_window() { xdotool getactivewindow; }

# Succeeds when window $1 has the keyboard focus.
e2e_is_active() { [ "$(e2e_active_window)" = "$1" ]; }

# Waits up to $2 tenths of a second for window $1 to have the keyboard focus.
e2e_wait_active() { e2e_wait_for "$2" e2e_is_active "$1"; }

# Starts the program with the Qt X11 platform; waits for its main window.
e2e_start_program() {
  QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 "$E2E_PROGRAM/lorvanta" >"$E2E_DIR/program.log" 2>&1 &
  E2E_PIDS+=($!)
  E2E_MAIN_WINDOW=$(e2e_window '^Lorvanta program' 600) || { cat "$E2E_DIR/program.log" >&2; e2e_fail "no main window"; }
}

# Window geometry as "X Y W H" (screen pixels of the window's inside, without the window manager's frame;
# xdotool's figures count the frame's title bar twice under a reparenting window manager).
e2e_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/{x=$NF} /Absolute upper-left Y:/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF}
                           END{print x, y, w, h}'
}

# Saves a screenshot of the whole screen as $1 (kept when E2E_SCREENSHOTS names a folder).
e2e_screenshot() {
  local target=${E2E_SCREENSHOTS:-$E2E_DIR}/$1
  import -window root "$target"
}

# Runs the program's tests that $2 names (a gtest filter) under this X screen, in Hungarian, their keys and closes
# pressed for real (Alt+F4 closes); $1 is the folder of the built executable, $3 how many tests must pass.
e2e_run_tests() {
  local tests
  tests=$(dirname "$1")/tests/lorvanta_tests
  [ -x "$tests" ] || e2e_fail "no tests at $tests"
  QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 LORVANTA_E2E_CLOSE_KEY=alt+F4 \
    "$tests" --gtest_filter="$2" >"$E2E_DIR/test.log" 2>&1 || { cat "$E2E_DIR/test.log" >&2; e2e_fail "the tests with real keys"; }
  if grep -q '^\[  SKIPPED \]' "$E2E_DIR/test.log"; then
    cat "$E2E_DIR/test.log" >&2
    [ -n "${CI:-}" ] && exit 1
    exit 77
  fi
  [ "$(grep -c '^\[       OK \]' "$E2E_DIR/test.log")" -eq "$3" ] || { cat "$E2E_DIR/test.log" >&2; e2e_fail "not every test ran"; }
}
