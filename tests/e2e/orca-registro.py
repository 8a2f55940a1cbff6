#!/usr/bin/python3
# Starts Orca with its debug log written line by line: Orca buffers the file,
# so what it says would otherwise reach the log late, or at its end.
import runpy
import sys

from orca import debug

_println = debug.println


def println(level, text="", timestamp=False):
    _println(level, text, timestamp)
    if debug.debugFile:
        debug.debugFile.flush()


debug.println = println
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
