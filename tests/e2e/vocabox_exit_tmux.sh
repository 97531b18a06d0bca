#!/usr/bin/env bash
# vocabox in a real terminal: the exit dialog saves a changed base
# dictionary under a new name; a corrupt dictionary ends the program through
# the error box, and the terminal comes back as it was.
set -euo pipefail
vocabox=$1
kavlist=$2
bundled="$(dirname "$vocabox")/english.dic"
. "$(dirname "$0")/tmux_setup.sh" vocabox-exit
home=$work/home
mkdir "$home"
cp "$bundled" "$work/english.dic"
printf '\001\000\000cat\342\n\n' > "$work/bad.dic"
printf 'A zorblat is here.\n' > "$work/doc.txt"

start_session

keys "$vocabox; echo rc=\$?" Enter
wait_for "Help=F1"
keys Home Right Enter Enter            # BaseDic Load
wait_for "Enter the base dictionary name to load"
keys -l "english.dic"
keys Enter
wait_for 'The base dictionary "english.dic" loaded'
keys Down Down Down Enter              # BaseDic Insert a word
wait_for "Enter a word to insert"
keys -l "zorblat"
keys Enter
wait_for "[zorblat] ----- inserted into permanent dictionary."
keys M-x
wait_for "Save changes?"
wait_for "Don't save & Exit"
keys Enter                             # Save BaseDic & Exit
wait_for "Enter the Base dictionary name to save"
keys -l "new.dic"
keys Enter
wait_for "rc=0"
cmp -s "$bundled" "$work/english.dic" || { echo "english.dic was changed"; exit 1; }
[ -z "$(cd "$work" && "$kavlist" -bd new.dic doc.txt)" ] || { echo "the saved dictionary lacks the word"; exit 1; }
[ "$(cd "$work" && "$kavlist" -bd english.dic doc.txt)" = zorblat ] || { echo "kavlist with english.dic"; exit 1; }

keys "clear; $vocabox; echo rc=\$?" Enter
wait_for "Help=F1"
keys Home Right Enter Enter
wait_for "Enter the base dictionary name to load"
keys -l "bad.dic"
keys Enter
wait_for '!*** ERROR ***! base dictionary "bad.dic" corrupt at line 2.'
keys Enter
wait_for "rc=1"
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 0 ] || { echo "the screen was not given back"; exit 1; }
echo "vocabox exit in tmux: ok"
