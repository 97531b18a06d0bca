#!/usr/bin/env bash
# A whole kavlin session in a real terminal: a replacement by candidate, a
# mark, an add; the file, its backup and the user dictionary afterwards.
set -euo pipefail
kavlin=$1
. "$(dirname "$0")/tmux_setup.sh" kavlin-session
printf 'Teh cat sat on the mat.\r\nA qzxv and a wrdz.\nend without a line end' > "$work/doc.txt"
: > "$work/mine.dic"

start_session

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
