#!/usr/bin/env bash
# Installs what is missing, builds, and starts Quorvel.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_all
exec "$BUILD/quorvel" "$@"
