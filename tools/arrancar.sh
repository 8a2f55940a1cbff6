#!/usr/bin/env bash
# The README's first command: installs the Debian packages, builds the
# program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $(grep -v '^#' tools/paquetes.txt)
cmake -S . -B build -G Ninja
cmake --build build
exec ./build/teclavia
