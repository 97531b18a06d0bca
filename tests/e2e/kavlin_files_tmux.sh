#!/usr/bin/env bash
# Two kavlins in one folder of a real terminal: a second one on the same file
# is refused, another file is checked at the same time; closing the terminal
# of a run leaves nothing that stops the next one.
set -euo pipefail
kavlin=$1
. "$(dirname "$0")/tmux_setup.sh" kavlin-files
printf 'Teh first file.\n' > "$work/a.txt"
printf 'The secnd file.\n' > "$work/b.txt"

start_session
open_window
wait_in() { target=$session:$1 wait_for "$2"; }  # window, text

tmux send-keys -t "$session:0" "$kavlin a.txt; echo rc=\$?" Enter
wait_in 0 ": The"   # the candidates are shown
[ -e "$work/.a.txt.kavlin-tmp" ] || { echo "no temporary file while a.txt is checked"; exit 1; }

tmux send-keys -t "$session:1" "$kavlin a.txt; echo rc=\$?" Enter
wait_in 1 '"a.txt" is being checked now by another kavlin.'
wait_in 1 "rc=1"
tmux send-keys -t "$session:1" "$kavlin b.txt; echo rc=\$?" Enter
wait_in 1 "secnd"
tmux send-keys -t "$session:1" M-m
wait_in 1 "End of File"
tmux send-keys -t "$session:1" Enter
wait_in 1 "rc=0"
[ "$(cat "$work/b.txt")" = "The secndQQ file." ] || { echo "b.txt holds: $(cat "$work/b.txt")"; exit 1; }

# Closing the terminal of the first run (SIGHUP) removes its temporary file.
tmux kill-window -t "$session:0"
for ((i = 0; i < 50; i++)); do
  [ -e "$work/.a.txt.kavlin-tmp" ] || break
  sleep 0.1
done
[ ! -e "$work/.a.txt.kavlin-tmp" ] || { echo "the temporary file outlived its terminal"; exit 1; }
[ "$(cat "$work/a.txt")" = "Teh first file." ] || { echo "a.txt changed"; exit 1; }

tmux send-keys -t "$session:1" "clear; $kavlin a.txt; echo rc=\$?" Enter
wait_in 1 ": The"
tmux send-keys -t "$session:1" M-m
wait_in 1 "End of File"
tmux send-keys -t "$session:1" Enter
wait_in 1 "rc=0"
[ "$(cat "$work/a.txt")" = "TehQQ first file." ] || { echo "a.txt holds: $(cat "$work/a.txt")"; exit 1; }
left=$(cd "$work" && ls -A | grep -v -x -e a.txt -e a.txt.bak -e b.txt -e b.txt.bak -e .bash_history || true)
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
echo "two kavlins in one folder in tmux: ok"
