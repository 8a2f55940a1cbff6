#!/usr/bin/env bash
# Installs the Debian packages of tools/paquetes.txt (sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" = 0 ]; then SUDO=; else SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
# A test run stopped while its package suite was installing leaves dpkg
# interrupted, and apt refuses everything until it is finished.
$SUDO dpkg --configure -a
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $(grep -v '^#' tools/paquetes.txt)
