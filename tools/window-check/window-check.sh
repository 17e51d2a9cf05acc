#!/usr/bin/env bash
# The real window under a virtual display, played with a real mouse and keyboard (xdotool): a press held
# on the play area digs (the save shows the dug cells), T takes a screenshot, a click on the pause button
# opens the pause panel (the second screenshot shows it), focusing another window freezes the clock, an
# input script plays in the window (its screenshot is written), and the sound card plays or, without one,
# the game warns once and runs silently. Exits 0 when the game answered; 77
# (skipped) without xvfb-run or xdotool.
#
#   tools/window-check/window-check.sh build/release/drillville [folder to keep the run in]
set -euo pipefail

# Inside the virtual display (the script runs itself there): see play below.
if [ "${1:-}" = "--inside" ]; then
  inside=1
  shift
fi
game=${1:?usage: window-check.sh <drillville> [folder]}
game=$(realpath "$game")
for tool in xvfb-run xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "window-check: $tool is not installed; skipping"; exit 77; }
done
if [ -n "${2:-}" ]; then
  work=$2
else
  work=$(mktemp -d)
  [ -n "${inside:-}" ] || trap 'rm -rf "$work"' EXIT
fi

# Runs inside the virtual display: the game in the background, the player's hands in the foreground.
play() {
  local work=$1 game=$2
  local started=$SECONDS
  # An input script plays in the window too, at real speed.
  echo "at 2.0 screenshot from-the-script.png" >"$work/script.txt"
  # (Sanitized builds: the display drivers keep allocations to the end, past the leak check's reach.)
  LSAN_OPTIONS=detect_leaks=0 "$game" --window 540x960 --seconds 30 --data-dir "$work/data" --log "$work/game.log" \
    --input "$work/script.txt" &
  local pid=$!
  local wid
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Drillville$' | head -n 1)
  # The mine is up once the level is loaded.
  for _ in $(seq 100); do
    grep -q "scene 2 mine loaded" "$work/game.log" 2>/dev/null && break
    sleep 0.1
  done
  sleep 1.5
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool windowfocus --sync "$wid" || true
  # Hold the play area and drag down a little: the drill digs down.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 55 / 100)) mousedown 1
  sleep 0.2
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 55 / 100 + 40))
  sleep 4
  xdotool mouseup 1
  sleep 0.3
  xdotool key --window "$wid" t
  # The mine saves what was dug every 10 s of play: let that come round before pausing.
  for _ in $(seq 150); do
    sqlite3 "$work/data/save.db" "select value from prefs where key = 'SaveTileItem_0'" 2>/dev/null |
      grep -q '"y":-2' && break
    sleep 0.1
  done
  # The pause button sits in the top-right corner: 85 x 95 reference pixels in from it (of 1080 x 1920).
  xdotool mousemove $((X + WIDTH - WIDTH * 85 / 1080)) $((Y + HEIGHT * 95 / 1920)) click 1
  sleep 0.8
  xdotool key --window "$wid" t
  sleep 0.5
  # Focus elsewhere for 3 s: the game freezes (no time passes), then goes on.
  local other
  other=$(xdotool search --maxdepth 0 --name "" | head -n 1)
  xdotool windowfocus "$other"
  sleep 3
  xdotool windowfocus "$wid"
  sleep 0.5
  # A stop signal ends the run as a desktop's quit does.
  kill -TERM "$pid"
  wait "$pid" || true
  echo $((SECONDS - started)) >"$work/wall-seconds"
}
if [ -n "${inside:-}" ]; then
  play "$work" "$game"
  exit 0
fi
mkdir -p "$work"
rm -rf "$work/data" "$work/game.log"
xvfb-run -a -s "-screen 0 720x1080x24" "$0" --inside "$game" "$work"

fail() {
  echo "window-check: $*"
  echo "--- game log"
  cat "$work/game.log"
  exit 1
}
grep -q "window 540x960" "$work/game.log" || fail "no window was opened"
grep -q "run ended after .*SIGTERM" "$work/game.log" || fail "the run did not end cleanly"
shots=$(grep -c "Take screen: text_" "$work/game.log" || true)
[ "$shots" -eq 2 ] || fail "the T key took $shots screenshots, not 2"
ls "$work/data/screenshots/"text_*.png >/dev/null || fail "no screenshot file was written"
[ -s "$work/data/screenshots/from-the-script.png" ] || fail "the input script's screenshot was not written"
grep -q "window inactive: the game is frozen" "$work/game.log" || fail "losing the focus did not freeze the game"
grep -q "window active again: the game goes on" "$work/game.log" || fail "the game did not go on with the focus back"
# The run's own seconds leave out the time it was frozen.
ran=$(sed -n 's/^run ended after [0-9]* frames, \([0-9]*\)\..*/\1/p' "$work/game.log")
wall=$(cat "$work/wall-seconds")
[ "$ran" -le $((wall - 2)) ] || fail "the clock ran on while frozen: $ran s of game in $wall s"
# Sound: the card plays, or, with none (as here under a virtual display), one warning and a silent game.
if ! grep -q "Audio: playing on" "$work/game.log"; then
  silent=$(grep -c "no sound device could be opened; the game runs silently" "$work/game.log" || true)
  [ "$silent" -eq 1 ] || fail "without a sound card the game warned $silent times, not once"
fi
dug=$(sqlite3 "$work/data/save.db" "select value from prefs where key = 'SaveTileItem_0'")
[[ "$dug" == *'"y":-2'* ]] || fail "holding the mouse on the play area dug nothing: $dug"
echo "window-check: the window answered the mouse and the keyboard, and froze without the focus"
