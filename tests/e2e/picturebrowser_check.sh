#!/usr/bin/env bash
# The picture browser, opened with real clicks from the envelope tab: every file clicked in its list is
# the one previewed, and the last one clicked before "&Rendben" is the picture that "Kép mentése" stores.
source "$(dirname "$0")/x11session.sh"
e2e_start_x 1366x768
e2e_program_folder "$1"

geometry_tool=${LORVANTA_E2E_GEOMETRY:-$(dirname "$1")/tests/lorvanta_e2e_geometry}
[ -x "$geometry_tool" ] || e2e_fail "no geometry tool at $geometry_tool"
command -v convert >/dev/null || e2e_fail "ImageMagick convert is missing"

# Four pictures in the folder "kepek" of the program folder, each of one colour (red, green, blue, yellow).
declare -A rgb=([a_wide.jpg]="255 0 0" [b_tall.jpg]="0 255 0" [c_small.gif]="0 0 255" [d_square.bmp]="255 255 0")
make_pictures() {
  mkdir -p "$1/kepek"
  convert -size 600x200 xc:red "$1/kepek/a_wide.jpg"
  convert -size 40x90 xc:lime "$1/kepek/b_tall.jpg"
  convert -size 30x20 xc:blue "$1/kepek/c_small.gif"
  convert -size 120x120 xc:yellow "$1/kepek/d_square.bmp"
}
# The envelope picture's place and size as "Kép mentése" stored them: 150 twips from the envelope's
# top-left corner, 600 twips at most; no picture yet.
store_picture_place() {
  perl -e 'print " " x 255, "\0" x 8, pack("s<s<q<q<", 150, 150, 600 * 10000, 600 * 10000)' >"$1/Kepment.dat"
}
make_pictures "$E2E_PROGRAM"
store_picture_place "$E2E_PROGRAM"

# The places to click, from a twin of the program folder at the same depth (the tool builds the windows).
twin="$E2E_DIR/twin_pf"
mkdir -p "$twin"
cp -r "$1/." "$twin"
make_pictures "$twin"
store_picture_place "$twin"
QT_QPA_PLATFORM=xcb LC_ALL=hu_HU.UTF-8 LANG=hu_HU.UTF-8 "$geometry_tool" "$twin" kepek >"$E2E_DIR/places" 2>"$E2E_DIR/geometry.log" \
  || { cat "$E2E_DIR/geometry.log" >&2; e2e_fail "the geometry tool failed"; }

# Moves the pointer onto the named place of the window and clicks ($3: how many times).
click_place() {
  local window=$1 name=$2 times=${3:-1} xy
  xy=$(awk -v n="$name" '$1 == n { print $2, $3; found = 1 } END { exit !found }' "$E2E_DIR/places") \
    || e2e_fail "no place for $name"
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $xy click --repeat "$times" --delay 120 1
}

# The colour near the top-left corner of a preview ($2: Image1 or Image3) of a window as "R G B".
preview_rgb() {
  local window=$1 preview=$2 x y shot="$E2E_DIR/window.png"
  read -r x y < <(awk -v n="$preview" '$1 == n { print $2 + 3, $3 + 3 }' "$E2E_DIR/places")
  import -window "$window" "$shot"
  convert "$shot" -format "%[fx:round(255*p{$x,$y}.r)] %[fx:round(255*p{$x,$y}.g)] %[fx:round(255*p{$x,$y}.b)]" info:
}

# Whether the preview shows the colour of file $3.
shows_colour_of() {
  local want=(${rgb[$3]}) got i
  got=($(preview_rgb "$1" "$2"))
  for i in 0 1 2; do
    [ $((got[i] - want[i])) -le 40 ] && [ $((want[i] - got[i])) -le 40 ] || return 1
  done
}

expect_preview_of() {
  e2e_wait_for 100 shows_colour_of "$BROWSER" Image1 "$1" \
    || e2e_fail "after clicking $1 the preview shows $(preview_rgb "$BROWSER" Image1), not ${rgb[$1]}"
  echo "clicked $1: the preview shows $(preview_rgb "$BROWSER" Image1)"
}

e2e_start_program
click_place "$E2E_MAIN_WINDOW" tab3            # "Boríték címző"
sleep 0.3
click_place "$E2E_MAIN_WINDOW" chkKepPrint     # "Kép nyomtatása" shows the picture tools
sleep 0.3
click_place "$E2E_MAIN_WINDOW" cmdKepek        # "Kép keresés"
BROWSER=$(e2e_window '^K.*p keres.*s$' 100) || e2e_fail "the picture browser did not open"

click_place "$BROWSER" Dir1:kepek 2            # a double click opens the folder; its first file is chosen
expect_preview_of a_wide.jpg

for file in b_tall.jpg d_square.bmp a_wide.jpg c_small.gif; do
  click_place "$BROWSER" "File1:$file"
  expect_preview_of "$file"
  e2e_screenshot "picturebrowser-$file.png"
done

click_place "$BROWSER" Command2                # "&Rendben"
e2e_wait_for 100 bash -c "! xdotool search --onlyvisible --name '^K.*p keres.*s$'" || e2e_fail "the browser stayed open"
# Active again, the main window shows the chosen picture on the envelope.
e2e_wait_for 100 shows_colour_of "$E2E_MAIN_WINDOW" Image3 c_small.gif \
  || e2e_fail "the envelope shows $(preview_rgb "$E2E_MAIN_WINDOW" Image3), not the picture of c_small.gif"
click_place "$E2E_MAIN_WINDOW" cmdKepMentese   # "Kép mentése" writes the chosen path to Kepment.dat
stored_path() { head -c 255 "$E2E_PROGRAM/Kepment.dat" 2>/dev/null | sed 's/ *$//'; }
wanted="$E2E_PROGRAM/kepek/c_small.gif"
stores_wanted() { [ "$(stored_path)" = "$wanted" ]; }
e2e_wait_for 100 stores_wanted || e2e_fail "Kepment.dat holds '$(stored_path)', not '$wanted'"
e2e_screenshot "picturebrowser-envelope.png"
echo "the envelope picture is $(stored_path)"
