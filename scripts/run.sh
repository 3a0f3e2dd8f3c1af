#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not the tests), and starts it in the
# graphical session (X11) that DISPLAY names.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_program
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Quorvel is built ($BUILD/quorvel), but it needs a graphical session (X11) to run:" \
       "DISPLAY is not set. Start it from a desktop session, or with ssh -X." >&2
  exit 1
fi
exec "$BUILD/quorvel" "$@"
