#!/usr/bin/python3
# Reads the program through AT-SPI, as a screen reader does.
#   leer-atspi.py arbol            every object of the program: JSON lines
#                                  {"rol", "nombre", "texto", "estados"}
#   leer-atspi.py escuchar SEG     text insertions for SEG seconds: JSON lines
#                                  {"nombre", "texto"}
import json
import sys

import pyatspi
from gi.repository import GLib


def programa():
    escritorio = pyatspi.Registry.getDesktop(0)
    for i in range(escritorio.childCount):
        a = escritorio.getChildAtIndex(i)
        if a is not None and (a.name or "").lower() == "teclavia":
            return a
    return None


def texto(o):
    try:
        t = o.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return None


def recorrer(o):
    estados = o.getState()
    print(json.dumps({
        "rol": o.getRoleName(),
        "nombre": o.name or "",
        "texto": texto(o),
        "descripcion": o.description or "",
        "estados": [pyatspi.stateToString(s) for s in estados.getStates()],
    }, ensure_ascii=False), flush=True)
    for i in range(o.childCount):
        hijo = o.getChildAtIndex(i)
        if hijo is not None:
            recorrer(hijo)


def escuchar(segundos):
    def insercion(evento):
        if evento.type.endswith("insert"):
            print(json.dumps({"nombre": evento.source.name or "", "texto": evento.any_data},
                             ensure_ascii=False), flush=True)
    pyatspi.Registry.registerEventListener(insercion, "object:text-changed")

    def listo():
        print(json.dumps({"escuchando": True}), flush=True)
        return False
    GLib.timeout_add(300, listo)  # once the loop runs and the registry knows
    GLib.timeout_add(int(segundos * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()


if __name__ == "__main__":
    if sys.argv[1] == "escuchar":
        escuchar(float(sys.argv[2]))
    else:
        a = programa()
        if a is None:
            sys.exit(3)
        recorrer(a)
