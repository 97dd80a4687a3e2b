// SPDX-License-Identifier: MIT
// What the start-up guard does with the messages it holds back while the
// toolkit starts, once start-up has gone well.
#include "startup/startup_guard.h"

#include <QList>
#include <QLoggingCategory>
#include <QTest>

namespace {

Q_LOGGING_CATEGORY(lcStartupTest, "tickwerk.startup.test")

struct Message {
    QtMsgType type;
    QString category;
    QString file;
    int line;
    QString function;
    QString text;
};

QList<Message> received;

void receive(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    received.append({type, QString::fromUtf8(context.category), QString::fromUtf8(context.file),
                     context.line, QString::fromUtf8(context.function), text});
}

// Puts the test's own handler back, however the test ends.
struct HandlerInstalled {
    QtMessageHandler previous = qInstallMessageHandler(receive);
    ~HandlerInstalled() { qInstallMessageHandler(previous); }
};

} // namespace

class TestStartupGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heldMessagesArePassedOnWholeOnceReleased() {
        received.clear();
        HandlerInstalled handler;
        int warningLine = 0;
        int infoLine = 0;
        {
            tickwerk::StartupGuard guard({});
            qCWarning(lcStartupTest, "the first");
            warningLine = __LINE__ - 1;
            qInfo("the second");
            infoLine = __LINE__ - 1;
            QVERIFY(received.isEmpty()); // held back while the toolkit starts
            QVERIFY(guard.release());    // the offscreen platform has a screen
            QCOMPARE(received.size(), 2);
            // Released, it holds nothing back any more.
            qInfo("after");
            QCOMPARE(received.size(), 3);
        }

        const Message& warning = received.at(0);
        QCOMPARE(warning.type, QtWarningMsg);
        QCOMPARE(warning.category, QStringLiteral("tickwerk.startup.test"));
        QCOMPARE(warning.file, QStringLiteral(__FILE__));
        QCOMPARE(warning.line, warningLine);
        QVERIFY2(
            warning.function.contains(QLatin1String("heldMessagesArePassedOnWholeOnceReleased")),
            qPrintable(warning.function));
        QCOMPARE(warning.text, QStringLiteral("the first"));

        const Message& info = received.at(1);
        QCOMPARE(info.type, QtInfoMsg);
        QCOMPARE(info.category, QStringLiteral("default"));
        QCOMPARE(info.line, infoLine);
        QCOMPARE(info.text, QStringLiteral("the second"));

        QCOMPARE(received.at(2).text, QStringLiteral("after"));
    }
};

QTEST_MAIN(TestStartupGuard)
#include "tst_startup_guard.moc"
