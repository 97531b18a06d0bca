#!/usr/bin/env bash
# A whole kavlin session in a real terminal: a replacement by candidate, a
# mark, an add; the file, its backup and the user dictionary afterwards.
set -euo pipefail
kavlin=$1
work=$(mktemp -d)
session=kavlin-session-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; } || true' EXIT
printf 'Teh cat sat on the mat.\r\nA qzxv and a wrdz.\nend without a line end' > "$work/doc.txt"
: > "$work/mine.dic"

tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 -c "$work" "env HOME='$work' KAVLIN_DIR='$work' PS1='$ ' HISTFILE=/dev/null bash --norc --noprofile"
pane() { tmux capture-pane -t "$session" -p; }
wait_for() {
  for ((i = 0; i < 150; i++)); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "timed out waiting for: $1"; pane; exit 1
}

tmux send-keys -t "$session" "$kavlin -ud mine.dic doc.txt; echo rc=\$?" Enter
wait_for "1: The"             # Teh, with its candidates, the likeliest first
tmux send-keys -t "$session" 1
wait_for "[Teh] ==> [The]"
tmux send-keys -t "$session" M-m   # qzxv marked
wait_for "[qzxv] ==> [qzxvQQ]"
tmux send-keys -t "$session" M-a   # wrdz into the user dictionary
wait_for "End of File"
tmux send-keys -t "$session" Enter
wait_for "rc=0"

expect() {  # file, expected contents
  if [ "$(cat "$work/$1"; echo x)" != "$2"x ]; then
    echo "$1 holds:"; od -c "$work/$1" | head; exit 1
  fi
}
expect doc.txt $'The cat sat on the mat.\r\nA qzxvQQ and a wrdz.\nend without a line end'
expect doc.txt.bak $'Teh cat sat on the mat.\r\nA qzxv and a wrdz.\nend without a line end'
expect mine.dic $'wrdz\n'
[ ! -e "$work/.doc.txt.kavlin-tmp" ] || { echo "the temporary file was left"; exit 1; }
echo "kavlin session in tmux: ok"
