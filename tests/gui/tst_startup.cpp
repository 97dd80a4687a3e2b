// SPDX-License-Identifier: MIT
#include <QProcess>
#include <QProcessEnvironment>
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
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
