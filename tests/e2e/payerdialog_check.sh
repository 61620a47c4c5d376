#!/usr/bin/env bash
# The payer dialog driven with real keys and clicks under a window manager: after each of its messages the
# keyboard is back in the dialog, in the box the message names, and typing lands there; its messages and the
# lookup's hit list are not covered by the always-on-top dialog; changing a foreign payer after "Vissza" or a
# "No" keeps it as stored, byte for byte; a lookup that finds nothing keeps the typed address.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1366x768
e2e_program_folder "$1"

# Two payers: a domestic one whose name a stray "Eger" would find in the payer list, and a foreign one.
python3 - "$E2E_PROGRAM" <<'EOF'
import struct, sys
def text(s, width):
    b = s.encode('cp1250')[:width]
    return b + b' ' * (width - len(b))
def payer(name, name2, town, street, postcode, foreign):
    return (text(name, 36) + text(name2, 36) + text(town, 40) + text(street, 45) + text(postcode, 6)
            + struct.pack('<12i', 1500, *[0] * 11) + text('AZ-9', 30) + text('', 28) + struct.pack('<h', foreign))
def notes(line):
    return b''.join(text(t, w) for t, w in ((line, 20), ('', 20), ('1/2024', 20), ('1 db', 20), ('SJ', 25), ('RL', 30)))
folder = sys.argv[1]
with open(folder + '/nevek1.dat', 'wb') as f:
    f.write(payer('Egri Péter', '', 'Eger', 'Dobó tér 1.', '3300', 0))
    f.write(payer('Hans Maier', 'Hauptstraße 1', '1010 Wien', 'Ausztria', '', -1))
with open(folder + '/kozl3sor.dat', 'wb') as f:
    f.write(notes('Egri számla'))
    f.write(notes('Rechnung 2024'))
EOF
cp "$E2E_PROGRAM/nevek1.dat" "$E2E_DIR/nevek1.before"
cp "$E2E_PROGRAM/kozl3sor.dat" "$E2E_DIR/kozl3sor.before"

e2e_start_program
e2e_wait_for 50 test "$(e2e_active_window)" = "$E2E_MAIN_WINDOW" || e2e_fail "the main window is not active"

key() { xdotool key --clearmodifiers "$@"; sleep 0.3; }
type_text() { xdotool type --delay 40 "$1"; sleep 0.3; }

# The window with this title that has the keyboard, waiting for it.
active_titled() {
  local title=$1 id
  for ((i = 0; i < 100; i++)); do
    id=$(e2e_active_window 2>/dev/null || true)
    if [ -n "$id" ] && xdotool getwindowname "$id" 2>/dev/null | grep -q -- "$title"; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Window $1 is stacked above window $2 and not covered by it.
stacked_above() {
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d'#' -f2)
  local upper=$(printf '0x%x' "$1") lower=$(printf '0x%x' "$2") seen_lower=0 w
  for w in $order; do
    [ "$((w))" = "$((lower))" ] && seen_lower=1
    [ "$((w))" = "$((upper))" ] && { [ $seen_lower = 1 ]; return; }
  done
  return 1
}

# The message titled $2 has the keyboard, is owned by the dialog $1 and stacked above it; a screenshot $3 of it.
check_message() {
  local dialog=$1 title=$2 shot=$3 box
  box=$(active_titled "^$title\$") || e2e_fail "no message \"$title\" with the keyboard"
  xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$dialog")" || e2e_fail "\"$title\" is not owned by the dialog"
  stacked_above "$box" "$dialog" || e2e_fail "\"$title\" is covered by the dialog"
  e2e_screenshot "$shot"
}

# The message checked and answered with key $4; then window $5 (the dialog unless named) has the keyboard.
answer_message() {
  local dialog=$1 title=$2 shot=$3 answer=$4 after=${5:-$1}
  check_message "$dialog" "$title" "$shot"
  key "$answer"
  e2e_wait_for 50 test "$(e2e_active_window)" = "$after" || e2e_fail "after \"$title\" the keyboard is not where it belongs"
}

# The payer record n of nevek1.dat as name|town|street|postcode.
stored_payer() {
  python3 - "$E2E_PROGRAM/nevek1.dat" "$1" <<'EOF2'
import sys
n = int(sys.argv[2])
data = open(sys.argv[1], 'rb').read()[(n - 1) * 271:n * 271]
print('|'.join(data[a:a + w].decode('cp1250').rstrip() for a, w in ((0, 36), (72, 40), (112, 45), (157, 6))))
EOF2
}

expect_payer() {
  local got
  got=$(stored_payer "$1")
  [ "$got" = "$2" ] || e2e_fail "payer $1 is stored as \"$got\", not \"$2\""
}

# --- Changing a foreign payer after "Vissza" and after a "No": stored as it was ------------------------------
read -r mx my mw mh < <(e2e_geometry "$E2E_MAIN_WINDOW")
xdotool mousemove $((mx + 150)) $((my + 120)) click 1     # into the payer list, sorted by name
sleep 0.3
key End                                                   # the last row: Hans Maier
key alt+m
DIALOG=$(active_titled '^Címzett módosítása$') || e2e_fail "the dialog did not open to change"
e2e_screenshot payerdialog-01-modify.png
key alt+v
key alt+m
DIALOG=$(active_titled '^Címzett módosítása$') || e2e_fail "the dialog did not open to change again"
key alt+m
answer_message "$DIALOG" "Feladó módosítása" payerdialog-02-modify-question.png alt+n "$E2E_MAIN_WINDOW"
key alt+m
DIALOG=$(active_titled '^Címzett módosítása$') || e2e_fail "the dialog did not open after No"
key alt+m
answer_message "$DIALOG" "Feladó módosítása" payerdialog-03-modify-question.png Return "$E2E_MAIN_WINDOW"
cmp "$E2E_PROGRAM/nevek1.dat" "$E2E_DIR/nevek1.before" || e2e_fail "the foreign payer's record changed"
cmp "$E2E_PROGRAM/kozl3sor.dat" "$E2E_DIR/kozl3sor.before" || e2e_fail "the foreign payer's notice line changed"

# --- Adding: the three checks, "No" to the question, then a repeated save -------------------------------------
key alt+f
DIALOG=$(active_titled '^Új címzett felvétele$') || e2e_fail "the payer dialog did not open"
key alt+f
answer_message "$DIALOG" "Hiba" payerdialog-04-name.png Return
type_text "Új Ügyfél"
key alt+f
answer_message "$DIALOG" "Hiba" payerdialog-05-town.png Return
type_text "Eger"                                          # in the payer list it would choose "Egri Péter"
key alt+f
answer_message "$DIALOG" "Hiba" payerdialog-06-street.png Return
type_text "Fő utca 1."
key alt+f
answer_message "$DIALOG" "Feladó felvétele" payerdialog-07-question.png alt+n
type_text " B"                                            # still in the street box
key Tab Tab Tab Tab Tab space                             # past postcode, foreign, identifier, notice: "Több felvétel"
key alt+f
answer_message "$DIALOG" "Feladó felvétele" payerdialog-08-repeat.png Return
type_text "Második Ügyfél"                                # the name box, emptied for the next payer
key Tab Tab Tab
type_text "Kossuth utca 2."
key alt+f
answer_message "$DIALOG" "Feladó felvétele" payerdialog-09-repeat.png Return
key alt+v
expect_payer 3 "Új Ügyfél|Eger|Fő utca 1. B|"
expect_payer 4 "Második Ügyfél|Eger|Kossuth utca 2.|"

# --- A lookup that finds nothing keeps the typed address ------------------------------------------------------
key alt+f
DIALOG=$(active_titled '^Új címzett felvétele$') || e2e_fail "the payer dialog did not open again"
type_text "Győri Gábor"
key Tab Tab
type_text "Győr"
key Return                                                # no such town in the small table
key Tab
type_text "Váci"
key Return                                                # no such street
key Tab
type_text "9021"
key Return                                                # no such postcode
key alt+f
answer_message "$DIALOG" "Feladó felvétele" payerdialog-10-nohit.png Return "$E2E_MAIN_WINDOW"
expect_payer 5 "Győri Gábor|Győr|Váci|9021"

# --- Several hits: the list stands below the dialog, not under it ---------------------------------------------
key alt+f
DIALOG=$(active_titled '^Új címzett felvétele$') || e2e_fail "the payer dialog did not open for the hit list"
key Tab Tab Tab Tab
type_text "1014"
key Return                                                # three streets: the hit list
sleep 0.5
e2e_screenshot payerdialog-11-hitlist.png
# "Lista elrejtése" is the only thing of its colour on the screen: where it shows, the list is not covered.
shot="${E2E_SCREENSHOTS:-$E2E_DIR}/payerdialog-11-hitlist.png"
read -r bx by < <(convert "$shot" -fill black +opaque '#ffe08a' -trim -format '%X %Y\n' info: | tr -d '+')
[ "$(convert "$shot" -fill black +opaque '#ffe08a' -format '%[fx:maxima.r]' info:)" != 0 ] \
  || e2e_fail "the hit list's button is not to be seen"
frame_top=$by                                             # the button lies at the top of its frame
read -r fx fy fw fh < <(e2e_geometry "$DIALOG")
echo "dialog at $fx,$fy ${fw}x$fh; hit list from $frame_top"
[ $((fy + fh)) -lt "$frame_top" ] || e2e_fail "the hit list lies under the dialog"
xdotool mousemove $((bx + 20)) $((by + 8)) click 1
sleep 0.5
e2e_screenshot payerdialog-12-hidden.png
[ "$(convert "${E2E_SCREENSHOTS:-$E2E_DIR}/payerdialog-12-hidden.png" -fill black +opaque '#ffe08a' \
     -format '%[fx:maxima.r]' info:)" = 0 ] || e2e_fail "a click on \"Lista elrejtése\" did not hide the list"
echo "payer dialog: focus, owners, stacking, hit list, change and lookups as they should be"
