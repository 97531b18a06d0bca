#!/usr/bin/env bash
# vocabox in a real terminal: a base dictionary built from a word list by the
# menus alone (UserDic Read, Merge to BaseDic, BaseDic Optimize, BaseDic
# Save), then a document checked against it with kavlist; the command line's
# exit statuses; the terminal given back as it was.
set -euo pipefail
vocabox=$1
kavlist=$2
. "$(dirname "$0")/tmux_setup.sh" vocabox-build
home=$work/home
mkdir "$home"
printf 'apple\napples\nbanana\nbananas\ncherry\ncherries\nwalk\nwalked\nwalking\nwalks\nhappy\nunhappy\nhappiness\nthe\nand\nis\nin\na\n' > "$work/words.txt"
printf 'The apples and bananas walked in the garden.\nHappiness is a cherry.\n' > "$work/doc.txt"

start_session

keys "$vocabox -len 10; echo rc=\$?" Enter
wait_for "rc=2"
pane | grep -qF "vocabox: -len 10: the minimum length is 2 to 9" || { echo "the wrong value is not named"; pane; exit 1; }
keys "clear; $vocabox ?; echo rc=\$?" Enter
wait_for "rc=0"

keys "clear; $vocabox; echo rc=\$?" Enter
wait_for "Help=F1"
keys Left Left Enter Enter              # UserDic Read
wait_for "Enter the user dictionary name to read"
keys -l "words.txt"                    # typed over the name offered
keys Enter
wait_for "words read into user dictionary"
keys Down End Enter                    # UserDic Merge to BaseDic
wait_for "17 words moved from UserDic to BaseDic."
keys Left Down End Up Enter            # BaseDic Optimize
wait_for "Done.  8 words absorbed."
keys Down Home Down Enter              # BaseDic Save
wait_for "Enter the Base dictionary name to save"
keys -l "mine.dic"
keys Enter
wait_for 'Base dictionary written to "mine.dic" (17 words).'
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 1 ] || { echo "not on the alternate screen"; exit 1; }
keys M-x                               # nothing unsaved: no question
wait_for "rc=0"
[ "$(tmux display-message -t "$session" -p '#{alternate_on}')" = 0 ] || { echo "the screen was not given back"; exit 1; }

unknown=$(cd "$work" && "$kavlist" -bd mine.dic doc.txt)
[ "$unknown" = "garden" ] || { echo "kavlist with the new dictionary found: $unknown"; exit 1; }
echo "vocabox build in tmux: ok"
