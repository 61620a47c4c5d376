#!/usr/bin/env bash
# The payer dialog driven with real keys and clicks under a window manager: after each of its messages the
# keyboard is back in the dialog, in the box the message names, and typing lands there; its messages and the
# lookup's hit list are not covered by the always-on-top dialog; changing a foreign payer after "Vissza" or a
# "No" keeps it as stored, byte for byte; a lookup that finds nothing keeps the typed address.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1366x768
e2e_program_folder "$1"

# A foreign payer, alone in the list at first; later a domestic one whose name a stray "Eger" would find in
# the payer list.
add_payer() {
  python3 - "$E2E_PROGRAM" "$1" <<'EOF'
import struct, sys
def text(s, width):
    b = s.encode('cp1250')[:width]
    return b + b' ' * (width - len(b))
def payer(name, name2, town, street, postcode, foreign):
    return (text(name, 36) + text(name2, 36) + text(town, 40) + text(street, 45) + text(postcode, 6)
            + struct.pack('<12i', 1500, *[0] * 11) + text('AZ-9', 30) + text('', 28) + struct.pack('<h', foreign))
def notes(line):
    return b''.join(text(t, w) for t, w in ((line, 20), ('', 20), ('1/2024', 20), ('1 db', 20), ('SJ', 25), ('RL', 30)))
folder, foreign = sys.argv[1], sys.argv[2] == 'foreign'
with open(folder + '/nevek1.dat', 'ab') as f:
    f.write(payer('Hans Maier', 'Hauptstraße 1', '1010 Wien', 'Ausztria', '', -1) if foreign
            else payer('Egri Péter', '', 'Eger', 'Dobó tér 1.', '3300', 0))
with open(folder + '/kozl3sor.dat', 'ab') as f:
    f.write(notes('Rechnung 2024' if foreign else 'Egri számla'))
EOF
}
rm -f "$E2E_PROGRAM/nevek1.dat" "$E2E_PROGRAM/kozl3sor.dat"
add_payer foreign
cp "$E2E_PROGRAM/nevek1.dat" "$E2E_DIR/nevek1.before"
cp "$E2E_PROGRAM/kozl3sor.dat" "$E2E_DIR/kozl3sor.before"

e2e_start_program
e2e_wait_active "$E2E_MAIN_WINDOW" 50 || e2e_fail "the main window is not active"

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
  e2e_wait_active "$after" 50 || e2e_fail "after \"$title\" the keyboard is not where it belongs"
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
echo "main window at $mx,$my"
xdotool mousemove $((mx + 80)) $((my + 51)) click 1       # the payer list's only row: Hans Maier
sleep 0.3
xdotool mousemove 1360 760                                # the pointer out of the screenshots' way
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
add_payer domestic
key alt+v                                                 # "Beolvasás": Egri Péter in the list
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
type_text "Szabó Józsefné"                                # the name box, emptied for the next payer
key Tab Tab Tab
type_text "Kossuth utca 2."
key alt+f
answer_message "$DIALOG" "Feladó felvétele" payerdialog-09-repeat.png Return
key alt+v
expect_payer 3 "Új Ügyfél|Eger|Fő utca 1. B|"
expect_payer 4 "Szabó Józsefné|Eger|Kossuth utca 2.|"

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
shots=${E2E_SCREENSHOTS:-$E2E_DIR}
# Where two screenshots differ outside the rectangle $3 ("x0,y0 x1,y1"): "WxH+X+Y", or "0x0+0+0" when nowhere.
changed_outside() {
  convert "$shots/$1" "$shots/$2" -compose difference -composite -threshold 2% -fill black -draw "rectangle $3" \
    -format '%@' info: 2>/dev/null
}
key alt+f
DIALOG=$(active_titled '^Új címzett felvétele$') || e2e_fail "the payer dialog did not open for the hit list"
key Tab Tab Tab Tab
type_text "1014"
read -r fx fy fw fh < <(e2e_geometry "$DIALOG")
dialog_area="$((fx - 8)),$((fy - 32)) $((fx + fw + 8)),$((fy + fh + 8))"   # with the window manager's frame
e2e_screenshot payerdialog-11-before-lookup.png
key Return                                                # three streets: the hit list
# What the lookup shows outside the dialog, once it shows and stays as it is from one look to the next.
list_shown() {
  local before=$list
  e2e_screenshot payerdialog-12-hitlist.png
  list=$(changed_outside payerdialog-11-before-lookup.png payerdialog-12-hitlist.png "$dialog_area")
  [ "$list" != 0x0+0+0 ] && [ "$list" = "$before" ]
}
list=0x0+0+0
e2e_wait_for 100 list_shown || e2e_fail "the hit list did not show ($list)"
# It is the whole list (6615 x 4185 twips): nothing of it is under the dialog, and it begins below the dialog.
echo "dialog inside $fx,$fy ${fw}x$fh; the list shows at $list"
read -r lw lh lx ly < <(echo "$list" | tr 'x+' '  ')
[ "$lw" -ge 439 ] && [ "$lw" -le 443 ] && [ "$lh" -ge 277 ] && [ "$lh" -le 281 ] \
  || e2e_fail "the hit list is not seen whole ($list)"
[ "$ly" -gt $((fy + fh)) ] || e2e_fail "the hit list begins under the dialog"
xdotool mousemove $((lx + 254 + 47)) $((ly + 10)) click 1   # "Lista elrejtése" at the top of the list
# Where the list was, the screen is as before the lookup once it is hidden.
list_hidden() {
  e2e_screenshot payerdialog-13-hidden.png
  changed_pixels=$(compare -metric AE -fuzz 2% "$shots/payerdialog-11-before-lookup.png[$list]" \
                   "$shots/payerdialog-13-hidden.png[$list]" null: 2>&1 || true)
  [ "$changed_pixels" = 0 ]
}
e2e_wait_for 100 list_hidden || e2e_fail "a click on \"Lista elrejtése\" did not hide the list ($changed_pixels pixels)"
echo "payer dialog: focus, owners, stacking, hit list, change and lookups as they should be"
