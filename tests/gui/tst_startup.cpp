// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <utility>

// How the program itself starts and fails, run as a user would run it.
class TestStartup : public QObject {
    Q_OBJECT

    QProcess xServer_;
    QString display_; // of that X server; empty without one

    // The id of the mapped window of this title on that X server, if any.
    QString visibleWindow(const QString& title) {
        QProcess search;
        search.setProcessEnvironment(xEnvironment());
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), u'^' + title + u'$'});
        search.waitForFinished();
        return QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    }

    QSize windowSize(const QString& window) {
        QProcess geometry;
        geometry.setProcessEnvironment(xEnvironment());
        geometry.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
        geometry.waitForFinished();
        // "  Geometry: 301x120"
        const QString output = QString::fromLatin1(geometry.readAllStandardOutput());
        const QString size = output.section(QStringLiteral("Geometry: "), 1).section(u'\n', 0, 0);
        return {size.section(u'x', 0, 0).toInt(), size.section(u'x', 1, 1).toInt()};
    }

    QProcessEnvironment xEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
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
        // An X server of its own, for the cases that need one that answers;
        // it stays up between the programs that come and go.
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return;
        xServer_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                              QStringLiteral("-screen"), QStringLiteral("0"),
                              QStringLiteral("1280x1024x24"), QStringLiteral("-noreset"),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xServer_.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xServer_.canReadLine(), 20000);
        display_ = u':' + QString::fromLatin1(xServer_.readLine().trimmed());
    }

    void cleanupTestCase() {
        xServer_.terminate();
        xServer_.waitForFinished();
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
    }

    void oneLineSaysWhatFailedOrTheWindowShows() {
        QFETCH(QStringList, settings);
        QFETCH(QString, line);
        QFETCH(QString, toolkitSays);
        QFETCH(int, windowWidth);
        if (settings.join(u' ').contains(QLatin1String("@X@")) && display_.isEmpty())
            QSKIP("needs Xvfb and xdotool");
        if (settings.join(u' ').contains(QLatin1String("wayland")) && !hasWaylandPlugins())
            QSKIP("needs the Qt Wayland platform plugins (qt6-wayland)");

        QTemporaryDir runtimeFolder; // private, as a desktop session's is
        QVERIFY(runtimeFolder.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                     "XDG_SESSION_TYPE", "QT_SCALE_FACTOR"})
            environment.remove(QLatin1String(variable));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
        for (QString setting : settings) {
            setting.replace(QStringLiteral("@X@"), display_);
            const qsizetype equals = setting.indexOf(u'=');
            if (equals < 0)
                environment.remove(setting);
            else
                environment.insert(setting.left(equals), setting.mid(equals + 1));
        }

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TICKWERK_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        if (windowWidth == 0) {
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 1);
        } else {
            QString window;
            QTRY_VERIFY_WITH_TIMEOUT(
                !(window = visibleWindow(QStringLiteral("Tickwerk"))).isEmpty() ||
                    program.state() == QProcess::NotRunning,
                10000);
            if (window.isEmpty())
                QFAIL(program.readAllStandardError().constData());
            QCOMPARE(windowSize(window).width(), windowWidth);
            program.terminate();
            QVERIFY(program.waitForFinished(10000));
        }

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

    void startsWithoutTheGermanLocaleOrItsFonts_data() {
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("no German locale") << QStringList{QStringLiteral("LC_ALL=xx_XX.UTF-8"),
                                                         QStringLiteral("LANG=xx_XX.UTF-8")};
        QTest::newRow("none of the named fonts")
            << QStringList{QStringLiteral("FONTCONFIG_FILE=" TICKWERK_WITHOUT_NAMED_FONTS)};
        QTest::newRow("no fonts at all") << QStringList{QStringLiteral("FONTCONFIG_FILE=@EMPTY@")};
    }

    void startsWithoutTheGermanLocaleOrItsFonts() {
        QFETCH(QStringList, settings);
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

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (QString setting : settings) {
            setting.replace(QStringLiteral("@EMPTY@"), empty.fileName());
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
        QVERIFY2(!errors.contains(QStringLiteral("tickwerk:")) &&
                     !errors.contains(QStringLiteral("fatal"), Qt::CaseInsensitive),
                 qPrintable(errors));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
