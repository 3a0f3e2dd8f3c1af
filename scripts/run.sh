#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvel.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_all
if [ -x "$BUILD/quorvel" ]; then
  exec "$BUILD/quorvel" "$@"
fi
echo "Quorvel is built; the program window is not part of this build yet."
