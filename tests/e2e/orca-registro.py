#!/usr/bin/python3
# Starts Orca with its debug log written line by line: Orca buffers the file,
# so what it says would otherwise reach the log late, or at its end.
import os
import runpy
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from orca import debug  # noqa: E402

_println = debug.println


def println(level, text="", timestamp=False):
    _println(level, text, timestamp)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = println

# How long Orca waits for a program's answer, when the suite asks for longer
# than the usual 0.8 s (the first start's allowance stays at 15 s).
espera = os.environ.get("TECLAVIA_ESPERA_ATSPI_MS")
if espera:
    Atspi.set_timeout(int(espera), 15000)
sys.argv[0] = "/usr/bin/orca"
# The launcher refuses to start, or with --replace kills, when any other Orca
# of the same user runs. This one has a display, a session bus and a home of
# its own, so another one (a second copy of the suite, from another build)
# is no concern of it: the launcher is loaded without running, and its look
# for other Orcas finds none.
lanzador = runpy.run_path("/usr/bin/orca", run_name="lanzador_de_orca")
lanzar = lanzador["main"]
lanzar.__globals__["otherOrcas"] = lambda: []
sys.exit(lanzar())
