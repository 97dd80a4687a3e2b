// SPDX-License-Identifier: MIT
#include "manual_page_lines.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

// How the program itself starts and fails, run as a user would run it.
class TestStartup : public QObject {
    Q_OBJECT

    QProcess xServer_;
    QString display_; // of that X server; empty without one
    // Displays that take a connection and never answer: an X server
    // stopped, and sockets that listen and never speak, X11's and Wayland's.
    QProcess stoppedServer_;
    QString stoppedDisplay_;
    QProcess eightBitServer_; // of 256 colours, as VNC servers may be
    QString eightBitDisplay_;
    // One that is stopped as a program starts and goes on two seconds
    // later: slow, but within the program's patience of three.
    QProcess slowServer_;
    QString slowDisplay_;
    // One that lets in only clients with its cookie, and a file that holds
    // the cookie for it, as XAUTHORITY names one.
    QProcess lockedServer_;
    QString lockedDisplay_;
    QTemporaryDir cookieFolder_;
    int muteXSocket_ = -1;
    QString muteXDisplay_;
    QTemporaryDir muteFolder_;
    int muteWaylandSocket_ = -1;
    // Session buses that never answer: one that takes connections, one that
    // only listens (named in the abstract namespace), a dbus-daemon stopped.
    int acceptingBusSocket_ = -1;
    QList<int> acceptedBusConnections_;
    int listeningBusSocket_ = -1;
    QByteArray listeningBusName_;
    QProcess stoppedBus_;
    QString stoppedBusAddress_;
    // Each manual page's lines of the program's, English and German.
    QList<std::pair<QString, QList<QRegularExpression>>> manualPages_;

    // Every line of the program's is in both manual pages, as they show it.
    void checkLinesInManualPages(const QString& errors) {
        for (const auto& [page, lines] : std::as_const(manualPages_)) {
            const QString missing = tickwerk::testing::lineMissingFrom(lines, errors);
            QVERIFY2(missing.isEmpty(), qPrintable(page + QStringLiteral(" lacks ") + missing));
        }
    }

    // Starts Xvfb with one screen of that size and depth, and returns its
    // display.
    static QString startXvfb(QProcess& server, const QString& screen,
                             const QStringList& more = {}) {
        server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                     QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                 QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")} +
                         more);
        if (!server.waitForStarted() ||
            !QTest::qWaitFor([&server] { return server.canReadLine(); }, 20000))
            return {};
        return u':' + QString::fromLatin1(server.readLine().trimmed());
    }

    // A socket at that address that takes connections and never says a word.
    static int listenForEver(const QByteArray& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(path.size()));
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            ::listen(socket, 16) != 0) {
            ::close(socket);
            return -1;
        }
        return socket;
    }

    // Writes the cookie for that display into the file, as `xauth` does.
    static bool addCookie(const QString& file, const QString& display) {
        return QProcess::execute(QStringLiteral("xauth"),
                                 {QStringLiteral("-q"), QStringLiteral("-f"), file,
                                  QStringLiteral("add"), display, QStringLiteral("."),
                                  QStringLiteral("5eed0f0c0ffee5eed0f0c0ffee5eed00")}) == 0;
    }

    QString withDisplays(QString text) const {
        return text.replace(QStringLiteral("@X@"), display_)
            .replace(QStringLiteral("@LOCKED_X@"), lockedDisplay_)
            .replace(QStringLiteral("@COOKIE@"), cookieFolder_.filePath(QStringLiteral("client")))

            .replace(QStringLiteral("@STOPPED_X@"), stoppedDisplay_)
            .replace(QStringLiteral("@8BIT_X@"), eightBitDisplay_)
            .replace(QStringLiteral("@SLOW_X@"), slowDisplay_)
            .replace(QStringLiteral("@MUTE_X@"), muteXDisplay_)
            .replace(QStringLiteral("@MUTE_WAYLAND@"),
                     muteFolder_.filePath(QStringLiteral("tickwerk-mute")))
            .replace(QStringLiteral("@ACCEPTING_BUS@"),
                     muteFolder_.filePath(QStringLiteral("accepting-bus")))
            .replace(QStringLiteral("@LISTENING_BUS@"), QString::fromLatin1(listeningBusName_))
            .replace(QStringLiteral("@STOPPED_BUS@"), stoppedBusAddress_)
            .replace(QStringLiteral("@ZONE_FIFO@"),
                     muteFolder_.filePath(QStringLiteral("zone-fifo")));
    }

    // Whether the window answers the keyboard: Alt+I opens About.
    bool aboutOpensWithAltI(const QString& display, const QString& window) {
        QProcess keys;
        keys.setProcessEnvironment(xEnvironment(display));
        keys.start(QStringLiteral("xdotool"),
                   {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window,
                    QStringLiteral("key"), QStringLiteral("alt+i")});
        keys.waitForFinished();
        return QTest::qWaitFor(
            [&] { return !visibleWindow(display, QStringLiteral("Info zu Tickwerk")).isEmpty(); },
            5000);
    }

    // Sets the X resources of the test's X server, or with none removes them.
    void setXResources(const QByteArray& resources) {
        QProcess xrdb;
        xrdb.setProcessEnvironment(xEnvironment(display_));
        xrdb.start(QStringLiteral("xrdb"),
                   {resources.isEmpty() ? QStringLiteral("-remove") : QStringLiteral("-merge")});
        xrdb.write(resources);
        xrdb.closeWriteChannel();
        xrdb.waitForFinished();
    }

    // The id of the mapped window of this title on that X server, if any.
    QString visibleWindow(const QString& display, const QString& title) {
        QProcess search;
        search.setProcessEnvironment(xEnvironment(display));
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), u'^' + title + u'$'});
        search.waitForFinished();
        return QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    }

    QSize windowSize(const QString& display, const QString& window) {
        QProcess geometry;
        geometry.setProcessEnvironment(xEnvironment(display));
        geometry.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
        geometry.waitForFinished();
        // "  Geometry: 301x120"
        const QString output = QString::fromLatin1(geometry.readAllStandardOutput());
        const QString size = output.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
        return {size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt()};
    }

    QProcessEnvironment xEnvironment(const QString& display) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display);
        if (display == lockedDisplay_)
            environment.insert(QStringLiteral("XAUTHORITY"),
                               cookieFolder_.filePath(QStringLiteral("client")));
        return environment;
    }

    static bool hasWaylandPlugins() {
        const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platforms"));
        return platforms.exists(QStringLiteral("libqwayland-generic.so")) &&
               platforms.exists(QStringLiteral("libqwayland-egl.so"));
    }

private Q_SLOTS:
    void initTestCase() {
        for (const char* page : {TICKWERK_MAN_PAGE, TICKWERK_GERMAN_MAN_PAGE}) {
            manualPages_.append({QString::fromUtf8(page),
                                 tickwerk::testing::manualPageLines(QString::fromUtf8(page))});
            QVERIFY2(!manualPages_.last().second.isEmpty(), page);
        }
        // Two sockets that never answer: X11's abstract one of a display
        // number no server has, and Wayland's in a folder of the test's.
        for (int number = 800; number < 900 && muteXSocket_ < 0; ++number) {
            muteXSocket_ = listenForEver(QByteArray(1, '\0') + "/tmp/.X11-unix/X" +
                                         QByteArray::number(number));
            muteXDisplay_ = u':' + QString::number(number);
        }
        QVERIFY(muteXSocket_ >= 0);
        QVERIFY(muteFolder_.isValid());
        muteWaylandSocket_ =
            listenForEver(QFile::encodeName(muteFolder_.filePath(QStringLiteral("tickwerk-mute"))));
        QVERIFY(muteWaylandSocket_ >= 0);
        acceptingBusSocket_ =
            listenForEver(QFile::encodeName(muteFolder_.filePath(QStringLiteral("accepting-bus"))));
        QVERIFY(acceptingBusSocket_ >= 0);
        auto* accepting = new QSocketNotifier(acceptingBusSocket_, QSocketNotifier::Read, this);
        connect(accepting, &QSocketNotifier::activated, this, [this] {
            // Taken, held open, and never a word said.
            if (const int connection =
                    ::accept4(acceptingBusSocket_, nullptr, nullptr, SOCK_CLOEXEC);
                connection >= 0)
                acceptedBusConnections_.append(connection);
        });
        listeningBusName_ = "tickwerk-listening-bus-" + QByteArray::number(::getpid());
        listeningBusSocket_ = listenForEver(QByteArray(1, '\0') + listeningBusName_);
        QVERIFY(listeningBusSocket_ >= 0);
        QCOMPARE(
            ::mkfifo(
                QFile::encodeName(muteFolder_.filePath(QStringLiteral("zone-fifo"))).constData(),
                0600),
            0);
        if (!QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            stoppedBus_.start(QStringLiteral("dbus-daemon"),
                              {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1"),
                               QStringLiteral("--address=unix:path=") +
                                   muteFolder_.filePath(QStringLiteral("stopped-bus"))});
            QVERIFY(stoppedBus_.waitForStarted());
            QVERIFY(QTest::qWaitFor([this] { return stoppedBus_.canReadLine(); }, 20000));
            stoppedBusAddress_ = QString::fromLatin1(stoppedBus_.readLine().trimmed());
            ::kill(pid_t(stoppedBus_.processId()), SIGSTOP);
        }

        // An X server of its own, for the cases that need one that answers;
        // it stays up between the programs that come and go. And one that
        // is stopped, as by `kill -STOP`.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        display_ = startXvfb(xServer_, QStringLiteral("1280x1024x24"));
        QVERIFY(!display_.isEmpty());
        stoppedDisplay_ = startXvfb(stoppedServer_, QStringLiteral("640x480x24"));
        QVERIFY(!stoppedDisplay_.isEmpty());
        ::kill(pid_t(stoppedServer_.processId()), SIGSTOP);
        eightBitDisplay_ = startXvfb(eightBitServer_, QStringLiteral("640x480x8"));
        QVERIFY(!eightBitDisplay_.isEmpty());
        slowDisplay_ = startXvfb(slowServer_, QStringLiteral("1280x1024x24"));
        QVERIFY(!slowDisplay_.isEmpty());
        // The server takes every cookie in its file, whatever display it
        // is written for; the client looks its up by the display's number.
        const QString serverCookie = cookieFolder_.filePath(QStringLiteral("server"));
        if (!QStandardPaths::findExecutable(QStringLiteral("xauth")).isEmpty() &&
            cookieFolder_.isValid() && addCookie(serverCookie, QStringLiteral(":0"))) {
            lockedDisplay_ = startXvfb(lockedServer_, QStringLiteral("1280x1024x24"),
                                       {QStringLiteral("-auth"), serverCookie});
            QVERIFY(!lockedDisplay_.isEmpty());
            QVERIFY(addCookie(cookieFolder_.filePath(QStringLiteral("client")), lockedDisplay_));
        }
    }

    void cleanupTestCase() {
        if (stoppedServer_.state() != QProcess::NotRunning) {
            ::kill(pid_t(stoppedServer_.processId()), SIGCONT);
            stoppedServer_.terminate();
            stoppedServer_.waitForFinished();
        }
        for (QProcess* server : {&xServer_, &eightBitServer_, &slowServer_, &lockedServer_}) {
            server->terminate();
            server->waitForFinished();
        }
        ::close(muteXSocket_);
        ::close(muteWaylandSocket_);
        ::close(acceptingBusSocket_);
        ::close(listeningBusSocket_);
        for (const int connection : std::as_const(acceptedBusConnections_))
            ::close(connection);
        if (stoppedBus_.state() != QProcess::NotRunning) {
            ::kill(pid_t(stoppedBus_.processId()), SIGCONT);
            stoppedBus_.terminate();
            stoppedBus_.waitForFinished();
        }
    }

    // What a user sees when the program cannot show its window, or when it
    // is told to show it at a size it cannot be shown at: one line that
    // says what failed (with the toolkit's own messages after it, unless
    // the display is what failed), then exit status 1; or the window at
    // the size it should have, and nothing else.
    void oneLineSaysWhatFailedOrTheWindowShows_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("toolkitSays");
        QTest::addColumn<int>("windowWidth"); // 0: exits with 1

        const QString noDisplay =
            QStringLiteral("tickwerk: Keine grafische Anzeige erreichbar (%1).");
        const QString noWayland =
            QStringLiteral("WAYLAND_DISPLAY=tickwerk-nowhere antwortet nicht");
        QTest::newRow("no DISPLAY")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")}
            << noDisplay.arg(QStringLiteral("DISPLAY ist nicht gesetzt")) << QString() << 0;
        QTest::newRow("dead DISPLAY")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:917")}
            << noDisplay.arg(QStringLiteral("DISPLAY=:917 antwortet nicht")) << QString() << 0;
        QTest::newRow("dead WAYLAND_DISPLAY")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                           QStringLiteral("WAYLAND_DISPLAY=tickwerk-nowhere"),
                           QStringLiteral("DISPLAY=@X@")}
            << noDisplay.arg(noWayland) << QString() << 0;
        QTest::newRow("Wayland session, neither display answers")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland"),
                           QStringLiteral("WAYLAND_DISPLAY=tickwerk-nowhere"),
                           QStringLiteral("DISPLAY=:917")}
            << noDisplay.arg(noWayland + QStringLiteral(", DISPLAY=:917 antwortet nicht"))
            << QString() << 0;
        QTest::newRow("unknown platform")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=nonsense"),
                           QStringLiteral("DISPLAY=@X@")}
            << QStringLiteral("tickwerk: Unbekanntes Qt-Plattform-Plugin „nonsense“.")
            << QStringLiteral("Could not find the Qt platform plugin \"nonsense\"") << 0;
        QTest::newRow("platform plugin that cannot start")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland-egl"),
                           QStringLiteral("WAYLAND_DISPLAY=tickwerk-nowhere"),
                           QStringLiteral("DISPLAY=@X@")}
            << QStringLiteral("tickwerk: Das Qt-Plattform-Plugin „wayland-egl“ lässt sich nicht "
                              "starten.")
            << QStringLiteral("Could not load the Qt platform plugin \"wayland-egl\"") << 0;
        QTest::newRow("platform without a screen")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0")}
            << QStringLiteral(
                   "tickwerk: Das Qt-Plattform-Plugin „linuxfb“ findet keinen Bildschirm.")
            << QStringLiteral("/nonexistent/fb0") << 0;

        // The main window's 301 pixels, scaled.
        for (const char* factor : {"0", "nan", "inf", "1e308", "-1", "1000"})
            QTest::addRow("scale factor %s", factor)
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                               QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(factor)}
                << QStringLiteral("tickwerk: QT_SCALE_FACTOR=%1 wird nicht beachtet (möglich sind "
                                  "0,25 bis 8).")
                       .arg(QLatin1String(factor))
                << QString() << 301;
        for (const auto& [factor, width] : {std::pair{"0.5", 151}, {"2", 602}, {"4", 1204}})
            QTest::addRow("scale factor %s", factor)
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                               QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(factor)}
                << QString() << QString() << width;

        // Displays that take the connection and never answer: they are told
        // from dead ones only by waiting.
        QTest::newRow("stopped X server")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@STOPPED_X@")}
            << noDisplay.arg(QStringLiteral("DISPLAY=@STOPPED_X@ antwortet nicht")) << QString()
            << 0;
        QTest::newRow("-display of a stopped X server")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("-display"), QStringLiteral("@STOPPED_X@")}
            << noDisplay.arg(QStringLiteral("-display @STOPPED_X@ antwortet nicht")) << QString()
            << 0;
        QTest::newRow("-display of no X server")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("--display"), QStringLiteral(":917")}
            << noDisplay.arg(QStringLiteral("-display :917 antwortet nicht")) << QString() << 0;
        QTest::newRow("-display of an X server that answers")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:917"),
                           QStringLiteral("-display"), QStringLiteral("@X@")}
            << QString() << QString() << 301;
        QTest::newRow("X server that answers after two seconds")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@SLOW_X@")}
            << QString() << QString() << 301;
        QTest::newRow("X socket that never speaks")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@MUTE_X@")}
            << noDisplay.arg(QStringLiteral("DISPLAY=@MUTE_X@ antwortet nicht")) << QString() << 0;
        QTest::newRow("Wayland socket that never speaks")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=wayland"),
                           QStringLiteral("WAYLAND_DISPLAY=@MUTE_WAYLAND@"),
                           QStringLiteral("DISPLAY=@X@")}
            << noDisplay.arg(QStringLiteral("WAYLAND_DISPLAY=@MUTE_WAYLAND@ antwortet nicht"))
            << QString() << 0;
        QTest::newRow("Wayland session, no compositor, an X socket that never speaks")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("XDG_SESSION_TYPE=wayland"),
                           QStringLiteral("WAYLAND_DISPLAY=tickwerk-nowhere"),
                           QStringLiteral("DISPLAY=@MUTE_X@")}
            << noDisplay.arg(noWayland + QStringLiteral(", DISPLAY=@MUTE_X@ antwortet nicht"))
            << QString() << 0;

        // Session and accessibility buses that take the connection, or
        // leave it waiting, and never answer: the window shows within the
        // display's three seconds all the same, without them.
        const QString silentBus = QStringLiteral(
            "tickwerk: Der Sitzungsbus antwortet nicht (DBUS_SESSION_BUS_ADDRESS=%1), Tickwerk "
            "startet ohne ihn.");
        QTest::newRow("session bus that takes the connection and never answers")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=@ACCEPTING_BUS@"),
                           QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")}
            << silentBus.arg(QStringLiteral("unix:path=@ACCEPTING_BUS@")) << QString() << 301;
        QTest::newRow("session bus that listens and never takes the connection")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:abstract=@LISTENING_BUS@,"
                                          "guid=0123456789abcdef0123456789abcdef")}
            << silentBus.arg(QStringLiteral(
                   "unix:abstract=@LISTENING_BUS@,guid=0123456789abcdef0123456789abcdef"))
            << QString() << 301;
        QTest::newRow("stopped dbus-daemon")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=@STOPPED_BUS@"),
                           QStringLiteral("XDG_CURRENT_DESKTOP=GNOME")}
            << silentBus.arg(QStringLiteral("@STOPPED_BUS@")) << QString() << 301;
        QTest::newRow("accessibility bus that takes the connection and never answers")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=disabled:"),
                           QStringLiteral("AT_SPI_BUS_ADDRESS=unix:path=@ACCEPTING_BUS@"),
                           QStringLiteral("QT_ACCESSIBILITY=1")}
            << QStringLiteral("tickwerk: Der Barrierefreiheitsbus antwortet nicht "
                              "(AT_SPI_BUS_ADDRESS=unix:path=@ACCEPTING_BUS@), Tickwerk startet "
                              "ohne Barrierefreiheit.")
            << QString() << 301;
        QTest::newRow("session bus that is not there")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=@ACCEPTING_BUS@-not")}
            << QString() << QString() << 301;

        // stderr a pipe filled to the brim that nobody reads: the program's
        // line about the scale, the clock's about the zone and the toolkit's
        // messages at start and after it are dropped, not waited on.
        QTest::newRow("stderr a full pipe")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=disabled:"),
                           QStringLiteral("QT_SCALE_FACTOR=1000"),
                           QStringLiteral("TZ=:@ZONE_FIFO@"),
                           QStringLiteral("QT_LOGGING_RULES=qt.*=true"),
                           QStringLiteral("stderr full")}
            << QString() << QString() << 301;

        // The X server dies while the window is open.
        QTest::newRow("X server killed while running")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@DOOMED_X@"),
                           QStringLiteral("DBUS_SESSION_BUS_ADDRESS=disabled:")}
            << QStringLiteral("tickwerk: Die Verbindung zur grafischen Anzeige ist abgebrochen "
                              "(DISPLAY=@DOOMED_X@).")
            << QString() << 301;

        QTest::newRow("display of 256 colours")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@8BIT_X@")}
            << QStringLiteral(
                   "tickwerk: Die Anzeige hat zu wenig Farbtiefe (8 Bit, nötig sind 15).")
            << QString() << 0;

        // Limits of the process, as `ulimit` sets them (both limits, or with
        // -S the soft one alone). One process at most: not even the
        // toolkit's first thread starts; two: that one, but not the session
        // bus's, asked once the window shows, after the start.
        for (int processes : {1, 2})
            QTest::addRow("%d processes", processes)
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                               QStringLiteral("ulimit -u %1").arg(processes)}
                << QStringLiteral("tickwerk: Qt kann keinen Thread starten (zu viele Prozesse "
                                  "oder zu wenig Speicher).")
                << QString() << 0;
        for (int handles = 4; handles <= 7; ++handles)
            QTest::addRow("%d file handles", handles)
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                               QStringLiteral("ulimit -n %1").arg(handles)}
                << QStringLiteral("tickwerk: Zu wenige Dateihandles (ulimit -n %1, nötig sind 16).")
                       .arg(handles)
                << QString() << 0;
        QTest::newRow("7 file handles, more allowed")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                           QStringLiteral("ulimit -Sn 7")}
            << QString() << QString() << 301;

        // Every setting that scales the window, alone and together, and the
        // desktop's font DPI (an X resource, "Xft.dpi: 192"): each alone
        // from a quarter to eight times, and all together the window on the
        // screen, 1280 x 1024, at a readable size. What is set aside is
        // named, one line each.
        const QString ignored = QStringLiteral("tickwerk: %1 wird nicht beachtet (%2).");
        const QString factorRange = QStringLiteral("möglich sind 0,25 bis 8");
        const QString dpiRange = QStringLiteral("möglich sind 24 bis 768");
        const QString tooLarge = QStringLiteral("das Fenster wäre größer als der Bildschirm");
        const QString tooSmall = QStringLiteral("die Schrift wäre zu klein zum Lesen");
        const struct {
            QStringList settings;
            QStringList lines;
            int width;
        } scales[] = {
            {{QStringLiteral("QT_SCREEN_SCALE_FACTORS=2")}, {}, 602},
            {{QStringLiteral("QT_FONT_DPI=192")}, {}, 602},
            {{QStringLiteral("Xft.dpi: 192")}, {}, 602},
            {{QStringLiteral("Xft.dpi: 1")},
             {ignored.arg(QStringLiteral("Xft.dpi=1"), dpiRange)},
             301},
            {{QStringLiteral("Xft.dpi: 2000")},
             {ignored.arg(QStringLiteral("Xft.dpi=2000"), dpiRange)},
             301},
            {{QStringLiteral("QT_SCALE_FACTOR=8")},
             {ignored.arg(QStringLiteral("QT_SCALE_FACTOR=8"), tooLarge)},
             301},
            {{QStringLiteral("QT_SCALE_FACTOR=4"), QStringLiteral("QT_SCREEN_SCALE_FACTORS=2")},
             {ignored.arg(QStringLiteral("QT_SCALE_FACTOR=4"), tooLarge)},
             602},
            {{QStringLiteral("QT_SCREEN_SCALE_FACTORS=8"), QStringLiteral("QT_FONT_DPI=192")},
             {ignored.arg(QStringLiteral("QT_SCREEN_SCALE_FACTORS=8"), tooLarge)},
             602},
            {{QStringLiteral("QT_SCALE_FACTOR=4"), QStringLiteral("Xft.dpi: 192")},
             {ignored.arg(QStringLiteral("QT_SCALE_FACTOR=4"), tooLarge)},
             602},
            // Below 1, the desktop's DPI and the factor together: three quarters.
            {{QStringLiteral("QT_SCALE_FACTOR=0.5"), QStringLiteral("Xft.dpi: 144")}, {}, 226},
            {{QStringLiteral("QT_SCALE_FACTOR=0.5"), QStringLiteral("QT_FONT_DPI=24")},
             {ignored.arg(QStringLiteral("QT_FONT_DPI=24"), tooSmall)},
             151},
            {{QStringLiteral("QT_SCALE_FACTOR=8"), QStringLiteral("Xft.dpi: 2000")},
             {ignored.arg(QStringLiteral("Xft.dpi=2000"), dpiRange),
              ignored.arg(QStringLiteral("QT_SCALE_FACTOR=8"), tooLarge)},
             301},
            {{QStringLiteral("QT_SCALE_FACTOR=2"), QStringLiteral("QT_SCREEN_SCALE_FACTORS=1000"),
              QStringLiteral("QT_FONT_DPI=10")},
             {ignored.arg(QStringLiteral("QT_SCREEN_SCALE_FACTORS=1000"), factorRange),
              ignored.arg(QStringLiteral("QT_FONT_DPI=10"), dpiRange)},
             602},
        };
        for (const auto& [scaling, lines, width] : scales)
            QTest::newRow(qPrintable(scaling.join(QStringLiteral(", "))))
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                               QStringLiteral("DISPLAY=@X@")} +
                       scaling
                << lines.join(u'\n') << QString() << width;
        // The screen's size, told only to a client with the server's cookie.
        QTest::newRow("X server that wants its cookie, QT_SCALE_FACTOR=8")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"),
                           QStringLiteral("DISPLAY=@LOCKED_X@"),
                           QStringLiteral("XAUTHORITY=@COOKIE@"),
                           QStringLiteral("QT_SCALE_FACTOR=8")}
            << ignored.arg(QStringLiteral("QT_SCALE_FACTOR=8"), tooLarge) << QString() << 301;
        for (const char* factor : {"100", "1000", "inf", "1e308", "0.01"})
            QTest::addRow("QT_SCREEN_SCALE_FACTORS=%s", factor)
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                               QStringLiteral("QT_SCREEN_SCALE_FACTORS=") + QLatin1String(factor)}
                << ignored.arg(QStringLiteral("QT_SCREEN_SCALE_FACTORS=") + QLatin1String(factor),
                               factorRange)
                << QString() << 301;
        for (const char* dpi : {"1", "10", "10000"})
            QTest::addRow("QT_FONT_DPI=%s", dpi)
                << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=@X@"),
                               QStringLiteral("QT_FONT_DPI=") + QLatin1String(dpi)}
                << ignored.arg(QStringLiteral("QT_FONT_DPI=") + QLatin1String(dpi), dpiRange)
                << QString() << 301;
    }

    void oneLineSaysWhatFailedOrTheWindowShows() {
        QFETCH(QStringList, settings);
        QFETCH(QString, line);
        QFETCH(QString, toolkitSays);
        QFETCH(int, windowWidth);
        const QString allSettings = settings.join(u' ');
        if ((allSettings.contains(QLatin1String("@X@")) ||
             allSettings.contains(QLatin1String("@STOPPED_X@")) ||
             allSettings.contains(QLatin1String("@8BIT_X@")) ||
             allSettings.contains(QLatin1String("@SLOW_X@")) ||
             allSettings.contains(QLatin1String("Xft.dpi:"))) &&
            display_.isEmpty())
            QSKIP("needs Xvfb and xdotool");
        if (allSettings.contains(QLatin1String("@LOCKED_X@")) && lockedDisplay_.isEmpty())
            QSKIP("needs Xvfb and xauth");
        if (allSettings.contains(QLatin1String("wayland")) && !hasWaylandPlugins())
            QSKIP("needs the Qt Wayland platform plugins (qt6-wayland)");
        if (allSettings.contains(QLatin1String("@STOPPED_BUS@")) && stoppedBusAddress_.isEmpty())
            QSKIP("needs dbus-daemon");
        // An X server of the case's own, killed while the window is open.
        QProcess doomedServer;
        const bool doomed = allSettings.contains(QLatin1String("@DOOMED_X@"));
        if (doomed) {
            if (display_.isEmpty())
                QSKIP("needs Xvfb and xdotool");
            const QString doomedDisplay = startXvfb(doomedServer, QStringLiteral("1280x1024x24"));
            QVERIFY(!doomedDisplay.isEmpty());
            for (QString& setting : settings)
                setting.replace(QStringLiteral("@DOOMED_X@"), doomedDisplay);
            line.replace(QStringLiteral("@DOOMED_X@"), doomedDisplay);
        }
        const auto doomedGone = qScopeGuard([&] {
            doomedServer.kill();
            doomedServer.waitForFinished();
        });
        line = withDisplays(line);

        QTemporaryDir runtimeFolder; // private, as a desktop session's is
        QVERIFY(runtimeFolder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable :
             {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
              "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "QT_SCALE_FACTOR",
              "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"})
            environment.remove(QLatin1String(variable));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
        QByteArray resources; // of the X server
        struct Limit {
            int resource;
            rlim_t value;
            bool softOnly;
        };
        QList<Limit> limits;
        QStringList arguments; // "-display :1": an option and its value
        int fullPipe = -1;     // stderr: a pipe that nobody reads, filled to the brim
        int fullPipeReadEnd = -1;
        const auto pipeClosed = qScopeGuard([&] {
            ::close(fullPipe);
            ::close(fullPipeReadEnd);
        });
        for (qsizetype i = 0; i < settings.size(); ++i) {
            const QString setting = withDisplays(settings.at(i));
            if (setting == QLatin1String("stderr full")) {
                int ends[2];
                QCOMPARE(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
                fullPipeReadEnd = ends[0];
                fullPipe = ends[1];
                const QByteArray filling(4096, 'x');
                while (::write(fullPipe, filling.constData(), std::size_t(filling.size())) > 0) {
                }
                while (::write(fullPipe, "x", 1) > 0) {
                }
                // Blocking again, as a shell would hand it on.
                ::fcntl(fullPipe, F_SETFL, ::fcntl(fullPipe, F_GETFL) & ~O_NONBLOCK);
                continue;
            }
            if (setting.startsWith(u'-')) {
                arguments << setting << withDisplays(settings.value(++i));
                continue;
            }
            if (setting.startsWith(QLatin1String("Xft.dpi:"))) {
                resources += setting.toLatin1() + '\n';
                continue;
            }
            if (setting.startsWith(QLatin1String("ulimit "))) {
                // "ulimit -n 7", "ulimit -Sn 7", "ulimit -u 1"
                const QString option = setting.section(u' ', 1, 1);
                limits.append({option.endsWith(u'u') ? int(RLIMIT_NPROC) : int(RLIMIT_NOFILE),
                               rlim_t(setting.section(u' ', 2, 2).toULong()),
                               option.contains(u'S')});
                continue;
            }
            const qsizetype equals = setting.indexOf(u'=');
            if (equals < 0)
                environment.remove(setting);
            else
                environment.insert(setting.left(equals), setting.mid(equals + 1));
        }
        if (!resources.isEmpty())
            setXResources(resources);
        const auto resourcesBack = qScopeGuard([&] {
            if (!resources.isEmpty())
                setXResources({});
        });
        // Root's processes are not counted, and a user's are counted
        // together: the program then runs as a user of its own, whose only
        // processes are its, in a runtime folder of its own.
        const bool asOwnUser =
            ::geteuid() == 0 && std::any_of(limits.begin(), limits.end(), [](const Limit& limit) {
                return limit.resource == int(RLIMIT_NPROC);
            });
        const auto ownUser = uid_t(3000000 + ::getpid());
        if (asOwnUser)
            QCOMPARE(::chown(QFile::encodeName(runtimeFolder.path()).constData(), ownUser, ownUser),
                     0);

        QProcess program;
        program.setProcessEnvironment(environment);
        // In a process group of its own, to tell that nothing of it is left.
        program.setChildProcessModifier([limits, asOwnUser, ownUser, fullPipe] {
            ::setpgid(0, 0);
            if (fullPipe >= 0)
                ::dup2(fullPipe, STDERR_FILENO);
            // As a shell starts it: with stdin, stdout and stderr only, not
            // with what the test was handed by whoever started it.
            for (int descriptor = 3; !limits.isEmpty() && descriptor < 1024; ++descriptor)
                if (const int flags = ::fcntl(descriptor, F_GETFD);
                    flags >= 0 && !(flags & FD_CLOEXEC))
                    ::close(descriptor);
            for (const Limit& limit : limits) {
                rlimit value{};
                ::getrlimit(limit.resource, &value);
                value.rlim_cur = limit.value;
                if (!limit.softOnly)
                    value.rlim_max = limit.value;
                ::setrlimit(limit.resource, &value);
            }
            if (asOwnUser &&
                (::setgroups(0, nullptr) != 0 || ::setgid(ownUser) != 0 || ::setuid(ownUser) != 0))
                ::_exit(125);
        });
        const bool slow = allSettings.contains(QLatin1String("@SLOW_X@"));
        if (slow)
            ::kill(pid_t(slowServer_.processId()), SIGSTOP);
        const auto goOn = qScopeGuard([&] {
            if (slow)
                ::kill(pid_t(slowServer_.processId()), SIGCONT);
        });
        program.start(QStringLiteral(TICKWERK_EXECUTABLE), arguments);
        QVERIFY(program.waitForStarted());
        if (slow) {
            QTest::qWait(2000);
            ::kill(pid_t(slowServer_.processId()), SIGCONT);
        }
        const auto group = pid_t(program.processId());
        const auto nothingLeft = [group] {
            return ::kill(-group, 0) != 0 && errno == ESRCH;
        };
        const QString windowDisplay = slow     ? slowDisplay_
                                      : doomed ? environment.value(QStringLiteral("DISPLAY"))
                                      : allSettings.contains(QLatin1String("@LOCKED_X@"))
                                          ? lockedDisplay_
                                          : display_;
        if (windowWidth == 0) {
            // Within the three seconds that a display is given to answer,
            // and a margin for a busy machine.
            QVERIFY(program.waitForFinished(4500));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 1);
        } else {
            QString window;
            QTRY_VERIFY_WITH_TIMEOUT(
                !(window = visibleWindow(windowDisplay, QStringLiteral("Tickwerk"))).isEmpty() ||
                    program.state() == QProcess::NotRunning,
                10000);
            if (window.isEmpty())
                QFAIL(program.readAllStandardError().constData());
            QCOMPARE(windowSize(windowDisplay, window).width(), windowWidth);
            // With stderr full, the clock's first ticks (ten a second) say
            // their line about the zone too: the window answers after them.
            // A real program's clock cannot be driven; it is waited for.
            if (fullPipe >= 0)
                QTest::qWait(1000);
            QVERIFY(aboutOpensWithAltI(windowDisplay, window));
            if (doomed) {
                // Then one line says so, and the program ends with status 1.
                doomedServer.kill();
                QVERIFY(program.waitForFinished(4500));
                QCOMPARE(program.exitStatus(), QProcess::NormalExit);
                QCOMPARE(program.exitCode(), 1);
            } else {
                program.terminate();
                QVERIFY(program.waitForFinished(10000));
            }
        }
        QVERIFY(nothingLeft());

        QVERIFY(program.readAllStandardOutput().isEmpty());
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        if (toolkitSays.isEmpty()) {
            QCOMPARE(errors, line.isEmpty() ? QString() : line + u'\n');
        } else {
            // The line, then the toolkit's own messages and no other line of
            // the program's.
            QVERIFY2(errors.startsWith(line + u'\n'), qPrintable(errors));
            const QString toolkit = errors.mid(line.size() + 1);
            QVERIFY2(toolkit.contains(toolkitSays), qPrintable(errors));
            QVERIFY2(!toolkit.contains(QLatin1String("tickwerk:")), qPrintable(errors));
        }
        checkLinesInManualPages(errors);
    }

    // Nobody reads what goes to stderr, as in `tickwerk 2>&1 >/dev/null | true`.
    void writesToAClosedPipeDoNotEndIt_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("keepsRunning");
        QTest::newRow("start-up fails")
            << QStringList{QStringLiteral("QT_QPA_PLATFORM=nonsense")} << false;
        QTest::newRow("the toolkit warns at start")
            << QStringList{QStringLiteral("XDG_RUNTIME_DIR")} << true;
        QTest::newRow("scale factor ignored")
            << QStringList{QStringLiteral("QT_SCALE_FACTOR=1000")} << true;
    }

    void writesToAClosedPipeDoNotEndIt() {
        QFETCH(QStringList, settings);
        QFETCH(bool, keepsRunning);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& setting : settings) {
            const qsizetype equals = setting.indexOf(u'=');
            if (equals < 0)
                environment.remove(setting);
            else
                environment.insert(setting.left(equals), setting.mid(equals + 1));
        }
        // A pipe whose reading end is closed before the program starts.
        int ends[2];
        QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
        ::close(ends[0]);
        const int writeEnd = ends[1];
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([writeEnd] {
            ::dup2(writeEnd, STDERR_FILENO);
            std::signal(SIGPIPE, SIG_DFL); // as a shell starts it
        });
        program.start(QStringLiteral(TICKWERK_EXECUTABLE), {});
        ::close(writeEnd);
        QVERIFY(program.waitForStarted());

        if (keepsRunning) {
            QVERIFY2(!program.waitForFinished(2000),
                     qPrintable(QStringLiteral("ended with status %1 (%2)")
                                    .arg(program.exitCode())
                                    .arg(program.exitStatus() == QProcess::CrashExit
                                             ? QStringLiteral("a signal")
                                             : QStringLiteral("an exit"))));
            program.terminate();
            QVERIFY(program.waitForFinished(10000));
        } else {
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 1);
        }
    }

    // The program keeps running; where nothing can be read, it says why.
    void startsWithoutTheGermanLocaleOrItsFonts_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("line"); // the program's one line, if any
        QTest::newRow("no German locale")
            << QStringList{QStringLiteral("LC_ALL=xx_XX.UTF-8"), QStringLiteral("LANG=xx_XX.UTF-8")}
            << QString();
        QTest::newRow("none of the named fonts")
            << QStringList{QStringLiteral("FONTCONFIG_FILE=" TICKWERK_WITHOUT_NAMED_FONTS)}
            << QString();
        QTest::newRow("no fonts at all")
            << QStringList{QStringLiteral("FONTCONFIG_FILE=@EMPTY@")}
            << QStringLiteral(
                   "tickwerk: Die Schrift „MS Sans Serif“ fehlt, und keine Ersatzschrift ist "
                   "installiert.");
        // Set aside, and the window opens with the system's fonts.
        QTest::newRow("FONTCONFIG_FILE=/dev/zero")
            << QStringList{QStringLiteral("FONTCONFIG_FILE=/dev/zero")}
            << QStringLiteral("tickwerk: FONTCONFIG_FILE=/dev/zero wird nicht beachtet (keine "
                              "gewöhnliche Datei).");
        // Never opened: the clock shows UTC.
        QTest::newRow("time zone a FIFO")
            << QStringList{QStringLiteral("TZ=:@FIFO@")}
            << QStringLiteral("tickwerk: Die Zeitzone „@FIFO@“ wird nicht gelesen (keine "
                              "gewöhnliche Datei), die Uhr zeigt UTC.");
        QTest::newRow("a time format that refers to itself")
            << QStringList{QStringLiteral("LOCPATH=" TICKWERK_CRAFTED_LOCALES),
                           QStringLiteral("LC_ALL=tickwerk_itself")}
            << QString();
    }

    void startsWithoutTheGermanLocaleOrItsFonts() {
        QFETCH(QStringList, settings);
        QFETCH(QString, line);
        // A font configuration with one empty folder of fonts.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile empty(folder.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><dir>%1</dir>"
                                   "<cachedir>%2</cachedir></fontconfig>")
                        .arg(folder.filePath(QStringLiteral("fonts")),
                             folder.filePath(QStringLiteral("cache")))
                        .toUtf8());
        empty.close();
        const QString fifo = folder.filePath(QStringLiteral("zone"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        line.replace(QStringLiteral("@FIFO@"), fifo);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (QString setting : settings) {
            setting.replace(QStringLiteral("@EMPTY@"), empty.fileName())
                .replace(QStringLiteral("@FIFO@"), fifo);
            const qsizetype equals = setting.indexOf(u'=');
            environment.insert(setting.left(equals), setting.mid(equals + 1));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TICKWERK_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        // Still running after a while, and nothing to complain about. (The
        // errors are read once: what is read for a failure is gone after.)
        if (program.waitForFinished(2000))
            QFAIL(program.readAllStandardError().constData());
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        const QStringList lines =
            errors.split(u'\n').filter(QRegularExpression(QStringLiteral("^tickwerk:")));
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
        checkLinesInManualPages(errors);
        QVERIFY2(!errors.contains(QStringLiteral("fatal"), Qt::CaseInsensitive),
                 qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
