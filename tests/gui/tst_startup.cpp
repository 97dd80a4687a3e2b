// SPDX-License-Identifier: MIT
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

// How the program itself starts and fails, run as a user would run it.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutADisplayItSaysSoAndExitsWithOne_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no DISPLAY") << QString() << QStringLiteral("DISPLAY ist nicht gesetzt");
        QTest::newRow("dead DISPLAY")
            << QStringLiteral(":917") << QStringLiteral("DISPLAY=:917 antwortet nicht");
    }

    void withoutADisplayItSaysSoAndExitsWithOne() {
        QFETCH(QString, display);
        QFETCH(QString, reason);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TICKWERK_EXECUTABLE), {});
        QVERIFY(program.waitForFinished(30000));

        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(
            errors,
            QStringLiteral("tickwerk: Keine grafische Anzeige erreichbar (%1).\n").arg(reason));
        QVERIFY(program.readAllStandardOutput().isEmpty());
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
        // Still running after a while, and nothing to complain about.
        QVERIFY2(!program.waitForFinished(2000), program.readAllStandardError().constData());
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
