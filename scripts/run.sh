#!/usr/bin/env bash
# Installs what is missing, builds the program alone (not the tests), and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_program
exec "$BUILD/quorvel" "$@"
