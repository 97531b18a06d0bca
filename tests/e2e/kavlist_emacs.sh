#!/usr/bin/env bash
# One of the Emacs tests of kavlist_emacs.el, in batch mode, with kavlist as
# Emacs's ispell program and the user's own files out of the way.
set -euo pipefail
kavlist=$1 test=$2
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home"
HOME=$home KAVLIN_DIR=$home KAVLIST=$kavlist LC_ALL=C.UTF-8 \
  emacs -Q --batch -l "$here/kavlist_emacs.el" --eval "(ert-run-tests-batch-and-exit \"^$test\$\")"
