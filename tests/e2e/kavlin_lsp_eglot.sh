#!/usr/bin/env bash
# Emacs with eglot as kavlin-lsp's client, in batch mode, with a user
# dictionary of its own.
set -euo pipefail
server=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
HOME=$work KAVLIN_DIR=$work WORK=$work KAVLIN_LSP=$server LC_ALL=C.UTF-8 \
  emacs -Q --batch -l "$here/kavlin_lsp_eglot.el" --eval "(ert-run-tests-batch-and-exit)"
