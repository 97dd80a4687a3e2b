#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A global-menu registrar, as desktops that show the menus of the active
# program in a panel run it on the session bus: it owns the name such
# programs look for and writes each call it receives, one a line, to the
# file given, so that a test can tell whether a program handed its menu over.
# Usage: menu_registrar_stub.py calls.log
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "com.canonical.AppMenu.Registrar"
PATH = "/com/canonical/AppMenu/Registrar"


class Registrar(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, PATH)
        self.log = log
        self.menus = {}

    def note(self, call):
        with open(self.log, "a", encoding="utf-8") as out:
            out.write(call + "\n")

    @dbus.service.method(NAME, in_signature="uo")
    def RegisterWindow(self, window, menu):
        self.note(f"RegisterWindow {window} {menu}")
        self.menus[int(window)] = menu

    @dbus.service.method(NAME, in_signature="u")
    def UnregisterWindow(self, window):
        self.note(f"UnregisterWindow {window}")
        self.menus.pop(int(window), None)

    @dbus.service.method(NAME, in_signature="u", out_signature="so")
    def GetMenuForWindow(self, window):
        self.note(f"GetMenuForWindow {window}")
        return "", self.menus.get(int(window), "/")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    open(sys.argv[1], "w", encoding="utf-8").close()
    registrar = Registrar(bus, sys.argv[1])
    # Only once the object answers does the name tell programs it is there;
    # the name is held for as long as its object lives.
    name = dbus.service.BusName(NAME, bus)
    print("ready", flush=True)
    GLib.MainLoop().run()
    del name, registrar


if __name__ == "__main__":
    main()
