# SPDX-License-Identifier: MIT
# Every line the program writes on stderr, and every variable of the
# environment it reads: the program takes its texts from here
# (tickwerk_messages.h) and both manual pages their DIAGNOSTICS and
# ENVIRONMENT sections, so that they say the same. A text changed here is
# changed in all three; cmake/TickwerkDiagnostics.cmake says how to write one.

# Parts of lines.
tickwerk_text(kNotSet "%1 ist nicht gesetzt")
tickwerk_text(kNotAnswering "%1 antwortet nicht")
tickwerk_text(kFactorRange "möglich sind 0,25 bis 8")
tickwerk_text(kDpiRange "möglich sind 24 bis 768")
tickwerk_text(kWindowTooLarge "das Fenster wäre größer als der Bildschirm")
tickwerk_text(kTextTooSmall "die Schrift wäre zu klein zum Lesen")
tickwerk_text(kNoRegularFile "keine gewöhnliche Datei")

# What stops the program: it says so and ends with status 1.
tickwerk_line(kNoDisplay STOPS
    TEXT "Keine grafische Anzeige erreichbar (%1)."
    EXAMPLES "<<kNotSet|DISPLAY>>"
    EN [=[No X11 or Wayland display is named.
Where the one named does not answer within three seconds (also a stopped X
server, a socket left behind, a hung compositor), the parenthesis names it, as in
.B "(<<kNotAnswering|DISPLAY=:1>>)"
or
.BR "(<<kNotAnswering|WAYLAND_DISPLAY=wayland\-1>>)" ,
or, for Qt's option,
.BR "(<<kNotAnswering|\-display :1>>)" ;
in a Wayland session where both were tried, both.
Nothing else is written.]=]
    DE [=[Keine X11- oder Wayland-Anzeige ist genannt.
Antwortet die genannte nicht binnen drei Sekunden (auch ein angehaltener
X-Server, ein zurückgebliebener Socket, ein hängender Compositor), nennt die
Klammer sie, etwa
.BR "(<<kNotAnswering|DISPLAY=:1>>)" ,
.B "(<<kNotAnswering|WAYLAND_DISPLAY=wayland\-1>>)"
oder, für Qts Option,
.BR "(<<kNotAnswering|\-display :1>>)" ;
in einer Wayland-Sitzung, in der beide versucht wurden, beide.
Sonst wird nichts geschrieben.]=])

tickwerk_line(kUnknownPlatform STOPS
    TEXT "Unbekanntes Qt-Plattform-Plugin „%1“."
    EXAMPLES name
    EN [=[.B QT_QPA_PLATFORM
names a platform plugin that is not installed.
Qt's message with the plugins there are follows.]=]
    DE [=[.B QT_QPA_PLATFORM
nennt ein Plattform-Plugin, das nicht installiert ist.
Es folgt Qts Meldung mit den Plugins, die es gibt.]=])

tickwerk_line(kPlatformCannotStart STOPS
    TEXT "Das Qt-Plattform-Plugin „%1“ lässt sich nicht starten."
    EXAMPLES name
    EN [=[The plugin is there but cannot start, such as
.B eglfs
without a DRM device or
.B wayland\-egl
without EGL.
Qt's messages follow.]=]
    DE [=[Das Plugin ist da, kann aber nicht starten, etwa
.B eglfs
ohne DRM-Gerät oder
.B wayland\-egl
ohne EGL.
Es folgen Qts Meldungen.]=])

tickwerk_line(kNoScreen STOPS
    TEXT "Das Qt-Plattform-Plugin „%1“ findet keinen Bildschirm."
    EXAMPLES linuxfb
    EN [=[The plugin starts but finds no screen, such as
.B linuxfb
without a framebuffer.
Qt's messages follow.]=]
    DE [=[Das Plugin startet, findet aber keinen Bildschirm, etwa
.B linuxfb
ohne Framebuffer.
Es folgen Qts Meldungen.]=])

tickwerk_line(kToolkitCannotStart STOPS
    TEXT "Qt lässt sich nicht starten."
    EN [=[Qt gave up before it tried any platform plugin.
Qt's messages follow.]=]
    DE [=[Qt hat aufgegeben, bevor es ein Plattform-Plugin versucht hat.
Es folgen Qts Meldungen.]=])

tickwerk_line(kNoThread STOPS
    TEXT "Qt kann keinen Thread starten (zu viele Prozesse oder zu wenig Speicher)."
    EN [=[The system refuses Qt a thread, at start or later: the processes
.B ulimit \-u
allows are reached, or memory is short.]=]
    DE [=[Das System verweigert Qt einen Thread, beim Start oder später: die Prozesse, die
.B ulimit \-u
erlaubt, sind erreicht, oder der Speicher ist knapp.]=])

tickwerk_line(kTooFewFileHandles STOPS
    TEXT "Zu wenige Dateihandles (ulimit -n %1, nötig sind %2)."
    EXAMPLES 7 16
    EN [=[Fewer than 16 open files are allowed
.RB ( "ulimit \-n" );
a lower soft limit is raised where the hard one allows.]=]
    DE [=[Weniger als 16 offene Dateien sind erlaubt
.RB ( "ulimit \-n" );
eine niedrigere weiche Grenze wird angehoben, wo die harte es erlaubt.]=])

tickwerk_line(kTooFewColours STOPS
    TEXT "Die Anzeige hat zu wenig Farbtiefe (%1 Bit, nötig sind %2)."
    EXAMPLES 8 15
    EN [=[The screen has fewer than 15 bits a pixel, as a VNC server at depth 8 has.]=]
    DE [=[Der Bildschirm hat weniger als 15 Bit je Pixel, wie ein VNC-Server mit der
Farbtiefe 8.]=])

tickwerk_line(kDisplayLost STOPS
    TEXT "Die Verbindung zur grafischen Anzeige ist abgebrochen (%1)."
    EXAMPLES "DISPLAY=:1"
    EN [=[The X server died or went away while the program ran; for Qt's option the
parenthesis reads
.BR "(\-display :1)" .
Nothing else is written.]=]
    DE [=[Der X-Server ist beendet oder verschwunden, während das Programm lief; für Qts
Option steht in der Klammer
.BR "(\-display :1)" .
Sonst wird nichts geschrieben.]=])

# What the program says and goes on after.
tickwerk_line(kSettingIgnored GOES_ON
    TEXT "%1 wird nicht beachtet (%2)."
    EXAMPLES "QT_SCALE_FACTOR=1000" "<<kFactorRange>>"
    EN [=[A scale setting outside its range, or one that would make the window larger
than the screen or its text too small to read, is left out, and the window
opens at the scale the others give; so is a
.B FONTCONFIG_FILE
that is neither a file nor a folder.
The line names the setting and its value, and the parenthesis says why:
.BR "(<<kFactorRange>>)" ,
for a font DPI
.BR "(<<kDpiRange>>)" ,
.B "(<<kWindowTooLarge>>)"
or
.BR "(<<kTextTooSmall>>)" ;
for the font configuration
.BR "(<<kNoRegularFile>>)" .
Two more examples:
.RS
.B "@PROJECT_NAME@: <<kSettingIgnored|QT_SCALE_FACTOR=8|<<kWindowTooLarge>>>>"
.br
.B "@PROJECT_NAME@: <<kSettingIgnored|FONTCONFIG_FILE=/dev/zero|<<kNoRegularFile>>>>"
.RE]=]
    DE [=[Eine Einstellung der Skalierung außerhalb ihres Bereichs, oder eine, die das
Fenster größer als den Bildschirm oder seinen Text zu klein zum Lesen machen
würde, bleibt unbeachtet, und das Fenster öffnet sich in der Größe, die die
übrigen ergeben; ebenso ein
.BR FONTCONFIG_FILE ,
das weder eine Datei noch ein Ordner ist.
Die Zeile nennt die Einstellung und ihren Wert, und die Klammer sagt, warum:
.BR "(<<kFactorRange>>)" ,
bei einem DPI-Wert
.BR "(<<kDpiRange>>)" ,
.B "(<<kWindowTooLarge>>)"
oder
.BR "(<<kTextTooSmall>>)" ;
bei der Schriftkonfiguration
.BR "(<<kNoRegularFile>>)" .
Zwei weitere Beispiele:
.RS
.B "@PROJECT_NAME@: <<kSettingIgnored|QT_SCALE_FACTOR=8|<<kWindowTooLarge>>>>"
.br
.B "@PROJECT_NAME@: <<kSettingIgnored|FONTCONFIG_FILE=/dev/zero|<<kNoRegularFile>>>>"
.RE]=])

tickwerk_line(kZoneNotRead GOES_ON
    TEXT "Die Zeitzone „%1“ wird nicht gelesen (keine gewöhnliche Datei), die Uhr zeigt UTC."
    EXAMPLES /etc/localtime
    EN [=[The time zone file, named by
.B TZ
or in place of
.IR /etc/localtime ,
is no regular file (a FIFO, a device) and is never opened: the clock shows UTC.]=]
    DE [=[Die Zonendatei, von
.B TZ
genannt oder an Stelle von
.IR /etc/localtime ,
ist keine gewöhnliche Datei (ein FIFO, ein Gerät) und wird nie geöffnet: die Uhr
zeigt UTC.]=])

tickwerk_line(kFontMissing GOES_ON
    TEXT "Die Schrift „%1“ fehlt, und keine Ersatzschrift ist installiert."
    EXAMPLES "MS Sans Serif"
    EN [=[No font that has letters is installed; the window still opens.]=]
    DE [=[Keine Schrift, die Buchstaben hat, ist installiert; das Fenster öffnet sich trotzdem.]=])

tickwerk_line(kSessionBusSilent GOES_ON
    TEXT "Der Sitzungsbus antwortet nicht (%1), Tickwerk startet ohne ihn."
    EXAMPLES "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus"
    EN [=[The session bus takes the connection, or leaves it waiting, and does not answer
within the three seconds the display is given (a stopped or hung
.BR dbus\-daemon );
the window opens without it and without accessibility.]=]
    DE [=[Der Sitzungsbus nimmt die Verbindung an oder lässt sie warten und antwortet
nicht binnen der drei Sekunden, die auch die Anzeige hat (ein angehaltener oder
hängender
.BR dbus\-daemon );
das Fenster öffnet sich ohne ihn und ohne Barrierefreiheit.]=])

tickwerk_line(kAccessibilityBusSilent GOES_ON
    TEXT "Der Barrierefreiheitsbus antwortet nicht (%1), Tickwerk startet ohne Barrierefreiheit."
    EXAMPLES "AT_SPI_BUS_ADDRESS=unix:path=/run/user/1000/at\\-spi/bus"
    EN [=[The same for the accessibility bus.]=]
    DE [=[Ebenso für den Barrierefreiheitsbus.]=])

# The environment.
tickwerk_environment(NAMES DISPLAY WAYLAND_DISPLAY
    EN [=[The X11 or Wayland display the window opens on.]=]
    DE [=[Die X11- oder Wayland-Anzeige, auf der sich das Fenster öffnet.]=])
tickwerk_environment(NAMES WAYLAND_SOCKET
    EN [=[A connection to the compositor handed on by the program's parent: the
Wayland display is not asked for an answer then.]=]
    DE [=[Eine Verbindung zum Compositor, die das aufrufende Programm übergibt: dann
wird die Wayland-Anzeige nicht nach einer Antwort gefragt.]=])
tickwerk_environment(NAMES XDG_SESSION_TYPE XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP
    EN [=[In a
.B wayland
session Wayland is tried before X11, as Qt does, except on GNOME, whose Wayland
sessions run Qt programs on X11.]=]
    DE [=[In einer
.BR wayland \-Sitzung
wird Wayland vor X11 versucht, wie Qt es tut, außer bei GNOME, dessen
Wayland-Sitzungen Qt-Programme auf X11 laufen lassen.]=])
tickwerk_environment(NAMES XDG_RUNTIME_DIR
    EN [=[The folder a Wayland display's socket lies in.]=]
    DE [=[Der Ordner, in dem der Socket einer Wayland-Anzeige liegt.]=])
tickwerk_environment(NAMES QT_QPA_PLATFORM
    EN [=[The Qt platform plugin to start with.]=]
    DE [=[Das Qt-Plattform-Plugin, mit dem das Programm startet.]=])
tickwerk_environment(NAMES QT_QPA_PLATFORM_PLUGIN_PATH
    EN [=[Folders, separated by colons, where Qt looks for platform plugins before its own.]=]
    DE [=[Ordner, durch Doppelpunkte getrennt, in denen Qt vor seinen eigenen nach
Plattform-Plugins sucht.]=])
tickwerk_environment(NAMES QT_SCALE_FACTOR
    EN [=[How much larger the windows are drawn: from 0.25 to 8.]=]
    DE [=[Wie viel größer die Fenster gezeichnet werden: 0,25 bis 8.]=])
tickwerk_environment(NAMES QT_SCREEN_SCALE_FACTORS
    EN [=[The same for each screen, as in
.B 1.5;2
or
.BR HDMI\-1=1.5;DP\-2=2 :
each factor from 0.25 to 8.]=]
    DE [=[Dasselbe für jeden Bildschirm, etwa
.B 1.5;2
oder
.BR HDMI\-1=1.5;DP\-2=2 :
jeder Faktor 0,25 bis 8.]=])
tickwerk_environment(NAMES QT_FONT_DPI
    EN [=[The dots per inch the texts are laid out for, from 24 to 768; where it is not
set, the X resource
.B Xft.dpi
gives them, from 24 to 768 too.]=]
    DE [=[Die Punkte pro Zoll, für die die Texte gesetzt werden, 24 bis 768; wo die
Variable nicht gesetzt ist, gibt sie die X-Ressource
.B Xft.dpi
an, ebenfalls 24 bis 768.]=])
tickwerk_environment(NAMES QT_ENABLE_HIGHDPI_SCALING
    EN [=[Set to
.BR 0 ,
Qt does not scale the windows, and a higher font DPI does instead;
.B QT_SCREEN_SCALE_FACTORS
is not read then.]=]
    DE [=[Auf
.B 0
gesetzt, skaliert Qt die Fenster nicht, sondern ein höherer DPI-Wert der
Schrift;
.B QT_SCREEN_SCALE_FACTORS
wird dann nicht gelesen.]=])
tickwerk_environment(NAMES QT_XCB_NO_MITSHM QT_NO_GLIB
    EN [=[Where unset, the program sets them to
.BR 1 :
on X11 its few changed pixels go with the request rather than through shared
memory, and Qt's own event loop does without GLib's.]=]
    DE [=[Wo sie nicht gesetzt sind, setzt das Programm sie auf
.BR 1 :
auf X11 gehen seine wenigen geänderten Pixel mit der Anfrage statt über
gemeinsamen Speicher, und Qts eigene Ereignisschleife kommt ohne die von GLib aus.]=])
tickwerk_environment(NAMES FONTCONFIG_FILE FONTCONFIG_PATH
    EN [=[The font configuration, a file or a folder of them, and the folders a name
without a path is looked up in.
Anything else (a FIFO,
.IR /dev/zero )
is set aside with one line (see
.BR DIAGNOSTICS ),
and the system's configuration is read.]=]
    DE [=[Die Schriftkonfiguration, eine Datei oder ein Ordner solcher Dateien, und die
Ordner, in denen ein Name ohne Pfad gesucht wird.
Alles andere (ein FIFO,
.IR /dev/zero )
bleibt mit einer Zeile unbeachtet (siehe
.BR DIAGNOSE ),
und die Konfiguration des Systems wird gelesen.]=])
tickwerk_environment(NAMES TZ TZDIR
    EN [=[The time zone of the clock, as the C library reads it, and the folder of zone
files a relative name is found in.
A zone file that is no regular file is never opened (see
.BR DIAGNOSTICS ).]=]
    DE [=[Die Zeitzone der Uhr, wie die C-Bibliothek sie liest, und der Ordner der
Zonendateien, in dem ein relativer Name gefunden wird.
Eine Zonendatei, die keine gewöhnliche Datei ist, wird nie geöffnet (siehe
.BR DIAGNOSE ).]=])
tickwerk_environment(NAMES DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    EN [=[The session bus and the accessibility bus.
Only
.B unix:path=
and
.B unix:abstract=
addresses are asked whether they answer; a bus that is not there is left to Qt,
which does without it.]=]
    DE [=[Der Sitzungsbus und der Barrierefreiheitsbus.
Gefragt, ob sie antworten, werden nur Adressen der Form
.B unix:path=
und
.BR unix:abstract= ;
einen Bus, den es nicht gibt, überlässt das Programm Qt, das ohne ihn auskommt.]=])
