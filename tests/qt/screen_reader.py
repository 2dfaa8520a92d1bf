#!/usr/bin/python3
# What a screen reader reads of the program whose process number is the first argument, over AT-SPI: it answers
# each line it reads with one line of JSON, until its input ends. Of a list it reads at most as many items as the
# second argument says.
#
#   lists    {"Zona": {"role": ..., "count": N, "items": [...]}, ...}: each drop-down list, by the label that
#            labels it, with the list it holds and that list's items
#   results  {"role": ..., "count": N, "items": [...]}: the list named "Risultati", or null where there is none
#   focus    [[ROLE, NAME], ...]: what became focused since the last "focus", as a screen reader announces it
import json
import sys
import time

import pyatspi
from gi.repository import GLib


def find_application(process):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == process:
                return application
        time.sleep(0.05)
    raise SystemExit("no application of process %d on the accessibility bus" % process)


def descendants(accessible, role):
    """Every descendant of accessible with role, not looking inside lists (their items are read apart)."""
    found = []
    for child in accessible:
        if child is None:
            continue
        if child.getRole() == role:
            found.append(child)
        if child.getRole() != pyatspi.ROLE_LIST:
            found.extend(descendants(child, role))
    return found


def list_of(accessible):
    count = accessible.childCount
    items = [accessible.getChildAtIndex(i) for i in range(min(count, int(sys.argv[2])))]
    return {
        "role": accessible.getRoleName(),
        "count": count,
        "items": [item.name for item in items if item is not None],
        "itemRoles": sorted({item.getRoleName() for item in items if item is not None}),
    }


def label_of(accessible):
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name
    return None


def lists(application):
    answer = {}
    for combo in descendants(application, pyatspi.ROLE_COMBO_BOX):
        inner = descendants(combo, pyatspi.ROLE_LIST)
        answer[label_of(combo)] = list_of(inner[0]) if inner else None
    return answer


def results(application):
    for candidate in descendants(application, pyatspi.ROLE_LIST):
        if candidate.name == "Risultati":
            return list_of(candidate)
    return None


def main():
    # libatspi gives up on a call after 0.8 s once the program has run 15 s; on a loaded machine the window may
    # answer later, and what goes unanswered would read as missing.
    pyatspi.setTimeout(20000, 20000)
    application = find_application(int(sys.argv[1]))
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append([event.source.getRoleName(), event.source.name])

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

    def on_input(source, condition):
        line = sys.stdin.readline()
        if not line:
            pyatspi.Registry.stop()
            return False
        command = line.strip()
        if command == "lists":
            answer = lists(application)
        elif command == "results":
            answer = results(application)
        elif command == "focus":
            answer = list(focused)
            focused.clear()
        else:
            answer = {"error": "unknown command " + command}
        print(json.dumps(answer), flush=True)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, on_input)
    print(json.dumps("ready"), flush=True)
    pyatspi.Registry.start()


main()
