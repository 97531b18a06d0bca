#!/usr/bin/env bash
# kavlin in a real terminal as its window changes and as a terminal user
# works: a window made too small and large again, a larger one, Ctrl-Z and
# fg, Ctrl-C, 24-bit colours and NO_COLOR.
set -euo pipefail
kavlin=$1
. "$(dirname "$0")/tmux_setup.sh" kavlin-terminal
printf 'Teh cat sat on the mat.\nA qzxv and a wrdz.\n' > "$work/doc.txt"
: > "$work/mine.dic"

start_session
fail() { echo "$1"; pane; exit 1; }
row_starts() {  # row (from 1), text: wait until that row of the pane begins with it
  for ((i = 0; i < 150; i++)); do
    pane | sed -n "$1p" | grep -q "^$2" && return 0
    sleep 0.1
  done
  fail "row $1 does not begin with '$2'"
}
resize() { tmux resize-window -t "$session" -x "$1" -y "$2"; }
start() {  # environment for kavlin
  tmux send-keys -t "$session" "clear; env $* $kavlin -ud mine.dic doc.txt; echo rc=\$?" Enter
  wait_for "1: The"
}

start
# Too small: one line asks for more room, keys typed meanwhile are not taken.
resize 70 20
wait_for "Enlarge the window to 80 x 25 (it is 70 x 20)."
tmux send-keys -t "$session" M-m
sleep 0.3
resize 80 25
wait_for "1: The"
pane | grep -qF "Teh cat sat" || fail "the text window is not back"
pane | grep -qF "[Teh] ==> [TehQQ]" && fail "a key typed into the small window was taken"

# Larger: the screen stands in the middle (rows 3 to 27, columns 11 to 90).
resize 100 31
row_starts 4 "          ┌"
[ -z "$(pane | sed -n 1,3p | tr -d ' ')" ] || fail "rows above the screen are not empty"

# Ctrl-Z gives the terminal back to the shell; fg brings the screen again.
tmux send-keys -t "$session" C-z
wait_for "Stopped"
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
tmux send-keys -t "$session" 'fg; echo "rc after fg=$?"' Enter
wait_for "1: The"
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 1 ] || fail "not on the alternate screen after fg"
resize 80 25
row_starts 1 "┌"

# Ctrl-C asks what Alt-X asks once something has changed.
tmux send-keys -t "$session" 1
wait_for "[Teh] ==> [The]"
tmux send-keys -t "$session" C-c
wait_for "Save changes before exit?"
tmux send-keys -t "$session" Right Enter   # "No"
wait_for "rc after fg=0"
[ "$(cat "$work/doc.txt")" = $'Teh cat sat on the mat.\nA qzxv and a wrdz.' ] || fail "the file changed"

# 24-bit colours: the palette's colours as RGB cells (scheme 1: dark grey
# on the slate green); NO_COLOR: no colour at all, reverse video for the
# light panels.
start COLORTERM=truecolor
pane -e | grep -qF $'\e[38;2;214;214;214m\e[48;2;40;48;85m' || fail "no direct colours"
tmux send-keys -t "$session" M-x
wait_for "rc=0"
start NO_COLOR=1 COLORTERM=truecolor
coloured=$(pane -e | grep -cE $'\e\\[[0-9;]*(3[0-7]|4[0-7]|9[0-7]|38;|48;)[0-9;]*m' || true)
[ "$coloured" = 0 ] || { pane -e | cat -v | head -5; fail "colours sent with NO_COLOR"; }
pane -e | grep -qF $'\e[7m' || fail "no reverse video with NO_COLOR"
tmux send-keys -t "$session" M-x
wait_for "rc=0"

# Esc, a pause, then r: Esc empties the edit line and r is typed into it.
# Esc and r at once: Alt-R, Replace. With ESCDELAY=2000 the pause is short
# enough for Alt-R too (Teh by Teh, the edit line untouched: ignored).
edit_line() { pane | sed -n 14p; }
start
tmux send-keys -t "$session" Escape
sleep 0.4
tmux send-keys -t "$session" r
for ((i = 0; i < 50; i++)); do [ "$(edit_line)" = " r" ] && break; sleep 0.1; done
[ "$(edit_line)" = " r" ] || fail "Esc then r is not an emptied edit line with r"
pane | grep -qF "Replace [Teh]" && fail "Esc then r was taken as Alt-R"
tmux send-keys -t "$session" Escape r
wait_for "Replace [Teh] by [r]?"
tmux send-keys -t "$session" Right Enter   # Cancel
tmux send-keys -t "$session" M-x
wait_for "rc=0"
start ESCDELAY=2000
tmux send-keys -t "$session" Escape
sleep 0.4
tmux send-keys -t "$session" r
wait_for "[Teh] Ignored"
tmux send-keys -t "$session" M-x
wait_for "rc=0"
echo "kavlin terminal in tmux: ok"
