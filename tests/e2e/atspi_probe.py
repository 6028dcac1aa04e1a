#!/usr/bin/python3
"""What a screen reader sees of the running game, through AT-SPI (pyatspi).

  atspi_probe.py tree         prints each accessible object of the program
                              "zuneko": role, name and description, tab apart;
  atspi_probe.py listen FILE  writes each name or description change that
                              the program raises to FILE, a line each: the
                              event, the object's role, the new text.
"""
import sys

import pyatspi


def zuneko_apps():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "zuneko":
            yield app


def walk(node, depth=0):
    if depth > 30:
        return
    try:
        line = "\t".join([node.getRoleName(), node.name or "", node.description or ""])
    except Exception:  # an object gone while we look
        return
    print(line.replace("\n", " "), flush=True)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1)


def listen(path):
    out = open(path, "a", buffering=1, encoding="utf-8")

    def heard(event):
        try:
            app = event.source.getApplication()
            if app is None or app.name != "zuneko":
                return
            role = event.source.getRoleName()
            text = event.source.description if "description" in event.type else event.source.name
        except Exception:
            return
        out.write("\t".join([event.type, role, text or ""]).replace("\n", " ") + "\n")

    pyatspi.Registry.registerEventListener(
        heard, "object:property-change:accessible-name", "object:property-change:accessible-description")
    out.write("listening\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    if sys.argv[1] == "tree":
        for app in zuneko_apps():
            walk(app)
    else:
        listen(sys.argv[2])
