#!/usr/bin/env bash
# kavlin ? in a real terminal: the screen is taken, the frames and help topic
# 11 show, Esc closes them, and the terminal is exactly as before.
set -euo pipefail
kavlin=$1
. "$(dirname "$0")/tmux_setup.sh" kavlin-help
start_session

modes() { tmux display-message -t "$session" -p '#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{insert_flag} #{keypad_cursor_flag}'; }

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
