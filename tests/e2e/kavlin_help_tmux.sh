#!/usr/bin/env bash
# kavlin ? in a real terminal: the screen is taken, the frames and help topic
# 11 show, Esc closes them, and the terminal is exactly as before.
set -euo pipefail
kavlin=$1
session=kavlin-e2e-$$
home=$(mktemp -d)  # the user's own files stay out of the test
tmux kill-session -t "$session" 2>/dev/null || true
tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 "env HOME='$home' KAVLIN_DIR='$home' PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile"
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$home" 2>/dev/null || { sleep 0.5; rm -rf "$home"; } || true' EXIT

pane() { tmux capture-pane -t "$session" -p; }
modes() { tmux display-message -t "$session" -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{insert_flag} #{keypad_cursor_flag}'; }
wait_for() {  # text, tries
  for ((i = 0; i < ${2:-150}; i++)); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; pane; return 1
}

tmux send-keys -t "$session" "echo marker-before" Enter
wait_for marker-before
before_modes=$(modes)

tmux send-keys -t "$session" "$kavlin ?" Enter
wait_for "an interactive spelling checker"
wait_for "▲"  # the reveal and the scroll bar are drawn last
shown=$(pane)
grep -qF "┌──" <<< "$shown" || { echo "no frames drawn"; echo "$shown"; exit 1; }
grep -qF "▲" <<< "$shown" || { echo "no scroll bar"; exit 1; }
[ "$(modes | cut -d' ' -f1)" = 1 ] || { echo "not on the alternate screen"; exit 1; }

tmux send-keys -t "$session" Escape
wait_for '$ '
sleep 0.3
tmux send-keys -t "$session" 'echo "rc=$?"' Enter
wait_for "rc="
after=$(pane)
grep -qx "rc=0" <<< "$after" || { echo "exit status:"; echo "$after"; exit 1; }
grep -qF "marker-before" <<< "$after" || { echo "the shell's screen was not given back"; echo "$after"; exit 1; }
if grep -qF "spelling checker" <<< "$after"; then echo "help left on the screen"; echo "$after"; exit 1; fi
[ "$(modes)" = "$before_modes" ] || { echo "terminal modes differ: before '$before_modes', after '$(modes)'"; exit 1; }
echo "kavlin ? in tmux: ok"
