#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads Tickwerk's accessibility tree over AT-SPI, as a screen reader does,
with the About window open, and checks what it is told: every control, the
picture by its name, and no frame line or separator, which are decoration.
Usage: accessibility_tree.py program-name [focused]
With "focused", the picture must hold the keyboard focus."""
import sys
import time

import pyatspi


def tree(node, depth=0):
    states = node.getState()
    focus = " focusable" if states.contains(pyatspi.STATE_FOCUSABLE) else ""
    focus += " focused" if states.contains(pyatspi.STATE_FOCUSED) else ""
    lines = [f"{'  ' * depth}{node.getRoleName()} '{node.name}'{focus}"]
    for child in node:
        lines += tree(child, depth + 1)
    return lines


def application(name):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                dialogs = [w for w in app if w.getRole() == pyatspi.ROLE_DIALOG]
                if dialogs:
                    return app
        time.sleep(0.2)
    sys.exit(f"FAIL: no {name} application with an open dialog on the accessibility bus")


def main():
    name = sys.argv[1]
    focused = len(sys.argv) > 2 and sys.argv[2] == "focused"
    app = application(name)
    failures = []

    def check(condition, what):
        if not condition:
            failures.append(what)

    frames = [w for w in app if w.getRole() == pyatspi.ROLE_FRAME]
    check(len(frames) == 1, "one main window")
    if frames:
        client = [c for c in frames[0] if c.getRole() != pyatspi.ROLE_MENU_BAR]
        check(len(client) == 1, "the main window holds its client area and its menu bar")
        if client:
            roles = [c.getRoleName() for c in client[0]]
            check(roles == ["label"] * 3, f"the client area holds the three labels only: {roles}")

    dialog = [w for w in app if w.getRole() == pyatspi.ROLE_DIALOG][0]
    check(dialog.name == f"Info zu {name}", "the About window by its title")
    roles = [c.getRoleName() for c in dialog]
    check(roles == ["label", "label", "image", "label", "label", "push button", "label"],
          f"the About window holds its texts, picture and button only: {roles}")
    pictures = [c for c in dialog if c.getRole() == pyatspi.ROLE_IMAGE]
    if pictures:
        picture = pictures[0]
        check(picture.name == "Programmsymbol", "the picture is named")
        check(picture.getState().contains(pyatspi.STATE_FOCUSABLE), "the picture takes focus")
        if focused:
            check(picture.getState().contains(pyatspi.STATE_FOCUSED), "the picture has the focus")

    if failures:
        print("\n".join(tree(app)), file=sys.stderr)
        for failure in failures:
            print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)


main()
