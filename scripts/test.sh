#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (offscreen, no display needed).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages
build_all
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure -j "$(nproc)" "$@"
