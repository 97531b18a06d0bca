#!/usr/bin/env bash
# Two kavlins in one folder of a real terminal: a second one on the same file
# is refused, another file is checked at the same time; closing the terminal
# of a run leaves nothing that stops the next one.
set -euo pipefail
kavlin=$1
work=$(mktemp -d)
session=kavlin-files-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; } || true' EXIT
printf 'Teh first file.\n' > "$work/a.txt"
printf 'The secnd file.\n' > "$work/b.txt"

shell="env HOME='$work' KAVLIN_DIR='$work' PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile"
tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$work" "$shell"
tmux new-window -t "$session" -c "$work" "$shell"
pane() { tmux capture-pane -t "$session:$1" -p; }
wait_for() {  # window, text
  for ((i = 0; i < 150; i++)); do
    pane "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $2"; pane "$1"; exit 1
}

tmux send-keys -t "$session:0" "$kavlin a.txt; echo rc=\$?" Enter
wait_for 0 ": The"   # the candidates are shown
[ -e "$work/.a.txt.kavlin-tmp" ] || { echo "no temporary file while a.txt is checked"; exit 1; }

tmux send-keys -t "$session:1" "$kavlin a.txt; echo rc=\$?" Enter
wait_for 1 '"a.txt" is being checked now by another kavlin.'
wait_for 1 "rc=1"
tmux send-keys -t "$session:1" "$kavlin b.txt; echo rc=\$?" Enter
wait_for 1 "secnd"
tmux send-keys -t "$session:1" M-m
wait_for 1 "End of File"
tmux send-keys -t "$session:1" Enter
wait_for 1 "rc=0"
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
wait_for 1 ": The"
tmux send-keys -t "$session:1" M-m
wait_for 1 "End of File"
tmux send-keys -t "$session:1" Enter
wait_for 1 "rc=0"
[ "$(cat "$work/a.txt")" = "TehQQ first file." ] || { echo "a.txt holds: $(cat "$work/a.txt")"; exit 1; }
left=$(cd "$work" && ls -A | grep -v -x -e a.txt -e a.txt.bak -e b.txt -e b.txt.bak -e .bash_history || true)
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
echo "two kavlins in one folder in tmux: ok"
