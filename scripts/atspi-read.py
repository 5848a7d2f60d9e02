#!/usr/bin/python3
# Reads the running program's accessibility tree through AT-SPI, as a screen
# reader does, and checks one step of a journey. Called by ci-atspi.sh:
#
#   atspi-read.py start            the start screen lists its buttons by name
#   atspi-read.py press NAME       invokes the button's press action
#   atspi-read.py learn            the learn mode is on show
#   atspi-read.py quiz FILE        the answer table's items are rows of FILE's answers
#   atspi-read.py answer           presses the first row; the judgement reads
#
# Exits 0 when the step holds within the waiting time, 1 with a reason if not.
import sys
import time

import pyatspi

WAIT_S = 10


def window():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for child in app:
            if child is not None and child.name == "Lernquirl" and child.getRoleName() == "frame":
                return child
    return None


def children(node):
    return [c for c in node if c is not None]


def named(node, name, role=None):
    for c in children(node):
        if c.name == name and (role is None or c.getRole() == role):
            return c
    return None


def wait_for(what, check):
    end = time.time() + WAIT_S
    last = None
    while time.time() < end:
        try:
            w = window()
            if w is not None:
                result = check(w)
                if result:
                    return result
                last = [f"{c.getRoleName()}:{c.name}" for c in children(w)]
        except Exception as error:  # the tree changes under the reader
            last = repr(error)
        time.sleep(0.1)
    print(f"atspi: FAILED: {what}; the window held {last}", file=sys.stderr)
    sys.exit(1)


def buttons(w):
    return [c.name for c in children(w) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]


def press(w, name):
    button = named(w, name, pyatspi.ROLE_PUSH_BUTTON)
    if button is None:
        return False
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return True
    return False


def answers_of(path):
    with open(path, "rb") as f:
        raw = f.read()
    text = raw[3:].decode("utf-8") if raw.startswith(b"\xef\xbb\xbf") else raw.decode("cp1252")
    lines = text.split("\r\n")
    # Six header lines, five option lines, five blank ones and the two
    # definitions come before the records.
    return {line for line in lines[18:] if line}


def main():
    step = sys.argv[1]
    if step == "start":
        wanted = ["Datei lernen", "Datei abfragen", "Datei editieren", "Ende"]
        wait_for(f"the buttons {wanted}", lambda w: buttons(w) == wanted)
    elif step == "press":
        name = sys.argv[2]
        wait_for(f'a button "{name}" that can be pressed', lambda w: press(w, name))
    elif step == "learn":
        wait_for('the learn mode ("Vorige Karte", "Nächste Karte")',
                 lambda w: {"Vorige Karte", "Nächste Karte"} <= set(buttons(w)))
    elif step == "quiz":
        texts = answers_of(sys.argv[2])

        def table(w):
            rows = named(w, "Antworten", pyatspi.ROLE_LIST)
            if rows is None:
                return False
            items = [c.name for c in children(rows) if c.getRole() == pyatspi.ROLE_LIST_ITEM]
            return 0 < len(items) <= 4 and all(i in texts for i in items)

        wait_for("the answer table as a list of the file's rows", table)
        wait_for("the question as a text",
                 lambda w: any(c.getRole() == pyatspi.ROLE_LABEL and c.name in texts for c in children(w)))
    elif step == "answer":
        def first_row(w):
            rows = named(w, "Antworten", pyatspi.ROLE_LIST)
            if rows is None or rows.childCount == 0:
                return False
            action = rows[0].queryAction()
            action.doAction(0)
            return True

        wait_for("a row to answer with", first_row)
        wait_for('the judgement "richtig" or "falsch"',
                 lambda w: any(c.name in ("richtig", "falsch") for c in children(w)))
    else:
        print(f"atspi: unknown step {step}", file=sys.stderr)
        sys.exit(2)
    print(f"atspi: {step} {' '.join(sys.argv[2:])}: as a screen reader reads it")


main()
