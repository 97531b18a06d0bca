#!/usr/bin/env bash
# A UTF-8 document on a UTF-8 terminal: its characters on the screen (a
# lookalike for the dash, a square for a letter code page 437 lacks),
# letters typed in UTF-8 reaching the edit line, one the code page lacks
# refused with a message, and the file afterwards equal to what it was but
# for the decided words.
set -euo pipefail
kavlin=$1
. "$(dirname "$0")/tmux_setup.sh" kavlin-utf8
printf 'The qzx\xc3\xa9 \xe2\x80\x94 na\xc3\xafve idea isn\xe2\x80\x99t \xc5\x92uvre.\r\n\xe6\x9d\xb1 end\n' > "$work/doc.txt"
: > "$work/mine.dic"

export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_session -u

tmux send-keys -t "$session" "$kavlin -ud mine.dic doc.txt; echo rc=\$?" Enter
wait_for "The qzxé ─ naïve idea isn't ■uvre."    # the line as its characters
wait_for "Add to mine.dic"                       # the panel: qzxé is on offer
tmux send-keys -t "$session" Escape
sleep 0.2                                      # more than the wait that tells Esc from Alt
tmux send-keys -t "$session" -l "qzxü"
wait_for "qzxü"
tmux send-keys -t "$session" M-r               # not in a dictionary: the choice box
wait_for "Ignore and Replace"
tmux send-keys -t "$session" Down Down Enter
wait_for "[qzxé] ==> [qzxü]"
tmux send-keys -t "$session" M-m               # naïve marked
wait_for "[naïve] ==> [naïveQQ]"
wait_for "1: curve"                            # the candidates are out: a letter typed while they
                                               # are sought is taken by the search and lost
tmux send-keys -t "$session" -l "ő"            # on Œuvre: a letter the code page lacks
wait_for "That character has no code page 437 form"
tmux send-keys -t "$session" Space             # Œuvre ignored
wait_for "End of File"
tmux send-keys -t "$session" Enter
wait_for "rc=0"

want=$(printf 'The qzx\xc3\xbc \xe2\x80\x94 na\xc3\xafveQQ idea isn\xe2\x80\x99t \xc5\x92uvre.\r\n\xe6\x9d\xb1 end\nx')
if [ "$(cat "$work/doc.txt"; echo x)" != "$want" ]; then
  echo "doc.txt holds:"; od -c "$work/doc.txt"; exit 1
fi
echo "kavlin on a UTF-8 document in tmux: ok"
