#!/usr/bin/env bash
# Tries the desktop program as a new user would, on the X display of run_under_x.sh, driven by
# xdotool: the language question, the sample album, a caption typed into it, quitting and starting
# again (the caption must be there), then the gallery made three times with its windows (button
# chooser, instructions, preview) opened and closed in between. The program must stay alive and end
# cleanly. Screenshots of every step land in OUTPUT for a person to look at.
# Controls are found as a screen reader finds them, through the accessibility interface
# (control.py), on a session bus of the script's own. Each step waits for what shows it has taken
# effect (a window, a control's text or focus, a file) before the next one or a screenshot.
# ./try_desktop.sh PROGRAM_FOLDER [OUTPUT]    (run through run_under_x.sh)
set -euo pipefail
if [ -z "${WEXBO_TRY_DESKTOP_BUS:-}" ]; then
  WEXBO_TRY_DESKTOP_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
built=$(cd "$1" && pwd)
source_data=$(cd "$here/../../data" && pwd)
shots=${2:-$PWD/try_desktop}
mkdir -p "$shots"
rm -f "$shots"/*.png

work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A first start: a program folder of its own with the shipped settings, a home of its own.
program=$work/program
mkdir -p "$program" "$work/home" "$work/tmp"
cp "$built/wexbo" "$built/libwexbo_windows.so" "$built/Language.ini" "$built/Gallery.ini" "$built/ver.ini" "$program/"
cp "$source_data/Generator.ini" "$program/"
cp -r "$built/gal" "$built/buttons" "$built/slidescript" "$built/recom_GR" "$program/"
export HOME=$work/home TMPDIR=$work/tmp
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR
# The windows, and the pages in the web views, tell the accessibility bus what they show.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1
log=$shots/program.log
: > "$log"

step=0
shot() {
  step=$((step + 1))
  import -window root "$shots/$(printf %02d "$step")-$1.png"
}
fail() {
  echo "FAIL: $*" >&2
  import -window root "$shots/failure.png" 2>/dev/null || true
  echo "--- program output:" >&2
  tail -20 "$log" >&2
  exit 1
}
start() {
  "$program/wexbo" >> "$log" 2>&1 &
  pid=$!
}
alive() { kill -0 "$pid" 2>/dev/null; }
# The id of a window on screen whose title matches PATTERN and whose width is WIDTH (any width when
# none is given), once there is one.
window() {
  local pattern=$1 width=${2:-} id
  for _ in $(seq 200); do
    alive || fail "the program ended while waiting for the window \"$pattern\""
    for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
      if [ -z "$width" ] || xwininfo -id "$id" | grep -q "Width: $width\$"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no window \"$pattern\" ${width:+of width $width }came"
}
# Waits until no window whose title matches PATTERN (and width WIDTH) is on screen.
gone() {
  local pattern=$1 width=${2:-} id found
  for _ in $(seq 100); do
    alive || fail "the program ended while waiting for \"$pattern\" to close"
    found=
    for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null || true); do
      if [ -z "$width" ] || xwininfo -id "$id" | grep -q "Width: $width\$"; then found=1; fi
    done
    [ -z "$found" ] && return 0
    sleep 0.1
  done
  fail "the window \"$pattern\" did not close"
}
# control.py with these arguments: waits for a control in a window, and prints its centre when
# asked for it.
control() {
  alive || fail "the program ended while waiting for a control"
  /usr/bin/python3 "$here/control.py" "$@" || fail "control.py $*"
}
# Clicks the control control.py finds with these arguments, once it is on screen.
press() {
  local at
  at=$(control centre "$@") || exit 1
  xdotool mousemove $at click 1
}
# Ends the program as a user does, through the window manager, and checks it ended cleanly.
quit() {
  xdotool windowactivate --sync "$(window '^Wexbo 10 :')" key --clearmodifiers alt+F4
  for _ in $(seq 100); do alive || break; sleep 0.1; done
  alive && fail "the program did not end when its window was closed"
  wait "$pid" || fail "the program ended with status $?"
  pid=
}
list=$HOME/Slideshow/Gal_0001/Pictures.ini
caption=" (typed in the test)"

# The windows, by their titles, and the controls in them. Where the main window has a control
# twice (in its tool bar and in the work panel), the work panel's is meant.
album='^Wexbo 10 : Nature walk$'
sample_album=(push\ button '^Open sample album$')
first_entry=(list\ item '^autumn\.jpg ')
caption_field=(split\ pane '' text '^Picture caption$')
gallery_button=(split\ pane '' push\ button '^Create Online Gallery$')
turn_right=(split\ pane '' push\ button '^⟳$')
# The generator window, and the instructions and preview windows it opens, share one title.
generator_title='^Wexbo 10 - Nature walk$'
make_button=(push\ button '^1\.')
instructions_button=(push\ button '^2\.')
close_button=(push\ button '^Close$')
buttons_button=(push\ button '^Select Buttons$')
page_style_combo=(combo\ box '')
destination_field=(text '^Destination ')
upload_button=(push\ button '^Upload$')
upload_outcome=(label '^(The gallery is on the server|The upload failed)')
preview_page=(document\ web '^Nature walk$')

/usr/bin/python3 "$here/control.py" bus  # up before the program starts, so that it joins
start
window '^Language$' > /dev/null
shot language
press '^Language$' image '^ENGLISH$'  # the British flag
window '^Wexbo 10' > /dev/null
shot start
press '^Wexbo 10' "${sample_album[@]}"
window "$album" > /dev/null
press "$album" "${first_entry[@]}"
control wait --holding "Autumn leaves" "$album" "${caption_field[@]}"
press "$album" "${caption_field[@]}"
control wait --focused "$album" "${caption_field[@]}"
xdotool key End
xdotool type --delay 20 "$caption"
control wait --holding "$caption" "$album" "${caption_field[@]}"
shot caption-typed
quit
grep -q "^autumn.jpg | .*$caption"$'\r'"\$" "$list" || fail "the typed caption is not in $list: $(head -1 "$list")"

start
window '^Wexbo 10' > /dev/null
press '^Wexbo 10' "${sample_album[@]}"
window "$album" > /dev/null
control wait --holding "$caption" "$album" "${first_entry[@]}"
shot caption-after-restart
grep -q "$caption" "$list" || fail "the caption is gone after the restart"

# Keyboard editing: the arrow key moves to the second picture, whose caption is typed and which is
# turned; both must be there after a restart.
turned=$HOME/Slideshow/Gal_0001/by_the_water.jpg
size_before=$(identify -format '%wx%h' "$turned")
size_turned=$(echo "$size_before" | awk -Fx '{print $2 "x" $1}')
press "$album" "${first_entry[@]}"
control wait --holding "Autumn leaves" "$album" "${caption_field[@]}"
xdotool key Down
control wait --holding "By the water" "$album" "${caption_field[@]}"
press "$album" "${caption_field[@]}"
control wait --focused "$album" "${caption_field[@]}"
xdotool key End
xdotool type --delay 20 " (by keys)"
control wait --holding "By the water (photo: Maciej Wiklo) (by keys)" "$album" "${caption_field[@]}"
press "$album" "${turn_right[@]}"
for _ in $(seq 200); do
  [ "$(identify -format '%wx%h' "$turned" 2>/dev/null)" = "$size_turned" ] && break
  sleep 0.1
done
shot keyboard-edited
quit
grep -q "^by_the_water.jpg | .* (by keys)"$'\r'"\$" "$list" || fail "the caption typed after the arrow key is not on the second picture: $(cat "$list")"
grep -q "^autumn.jpg | .*$caption"$'\r'"\$" "$list" || fail "the first picture's caption changed: $(head -1 "$list")"
size_after=$(identify -format '%wx%h' "$turned")
[ "$size_after" = "$size_turned" ] || fail "the second picture was not turned: $size_before, then $size_after"

start
window '^Wexbo 10' > /dev/null
press '^Wexbo 10' "${sample_album[@]}"
window "$album" > /dev/null
control wait --holding " (by keys)" "$album" list\ item '^by_the_water\.jpg '
shot after-keyboard-restart

for round in 1 2 3; do
  press "$album" "${gallery_button[@]}"
  window "$generator_title" 693 > /dev/null
  shot "generator-$round"
  if [ "$round" = 2 ]; then
    press "$generator_title" "${buttons_button[@]}"
    chooser=$(window '^Select Buttons$')
    control wait --loaded '^Select Buttons$' document\ web '^Button sets$'
    shot "button-chooser-$round"
    xdotool windowactivate --sync "$chooser" key Return  # OK
    gone '^Select Buttons$'
    # The page style's list drawn open, then Modern chosen with the keys; the album keeps it.
    press "$generator_title" "${page_style_combo[@]}"
    control wait --open "$generator_title" "${page_style_combo[@]}"
    shot "page-style-$round"
    xdotool key Down Return
    control wait "$generator_title" combo\ box '^Modern$'
  fi
  if [ "$round" = 3 ]; then
    press "$generator_title" "${instructions_button[@]}"
    instructions=$(window "$generator_title" 726)
    shot "instructions-$round"
    # Uploaded from the window into a folder, on its worker thread, while the window stays drawn.
    press "$generator_title" "${destination_field[@]}"
    control wait --focused "$generator_title" "${destination_field[@]}"
    xdotool type --delay 5 "$work/web space/"
    control wait --holding "$work/web space/" "$generator_title" "${destination_field[@]}"
    press "$generator_title" "${upload_button[@]}"
    control --timeout 60 wait "$generator_title" "${upload_outcome[@]}"
    [ -f "$work/web space/gallery.html" ] || fail "the window's upload did not arrive"
    shot "instructions-uploaded-$round"
    xdotool windowactivate --sync "$instructions" key Escape
    gone "$generator_title" 726
  fi
  press "$generator_title" "${make_button[@]}"
  preview=$(window "$generator_title" 1010)
  control --timeout 60 wait --loaded "$generator_title" "${preview_page[@]}"
  shot "preview-$round"
  xdotool windowactivate --sync "$preview" key Escape
  gone "$generator_title" 1010
  press "$generator_title" "${close_button[@]}"
  gone "$generator_title" 693
done
[ -f "$HOME/Documents/HTML-Gallery/gallery.html" ] || fail "no gallery was written"
grep -q '<html lang="en">' "$HOME/Documents/HTML-Gallery/gallery.html" ||
  fail "the page style chosen in the second round did not give modern pages"
shot end
quit
echo "The program stayed alive; screenshots in $shots"
