// SPDX-License-Identifier: MIT
// What the start-up guard does with the messages it holds back while the
// toolkit starts, once start-up has gone well: written to stderr whole,
// with their context.
#include "startup/startup_guard.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcStartupTest, "tickwerk.startup.test")

// What the guard wrote to stderr, one message a line, in a format that
// shows every part of a message's context.
class StderrCaught {
public:
    StderrCaught() {
        qSetMessagePattern(QStringLiteral("%{type}|%{category}|%{file}|%{line}|%{function}|"
                                          "%{message}"));
        std::fflush(stderr);
        file_.open();
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StderrCaught() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        qSetMessagePattern({});
    }
    StderrCaught(const StderrCaught&) = delete;
    StderrCaught& operator=(const StderrCaught&) = delete;

    QStringList lines() {
        std::fflush(stderr);
        QFile written(file_.fileName());
        if (!written.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile file_;
    int saved_ = -1;
};

} // namespace

class TestStartupGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void heldMessagesArePassedOnWholeOnceReleased() {
        StderrCaught caught;
        int warningLine = 0;
        int infoLine = 0;
        {
            tickwerk::StartupGuard guard({});
            qCWarning(lcStartupTest, "the first");
            warningLine = __LINE__ - 1;
            qInfo("the second");
            infoLine = __LINE__ - 1;
            QVERIFY(caught.lines().isEmpty()); // held back while the toolkit starts
            QVERIFY(guard.release());          // the offscreen platform has a screen
            QCOMPARE(caught.lines().size(), 2);
            // Released, it holds nothing back any more.
            qInfo("after");
            QCOMPARE(caught.lines().size(), 3);
        }

        const QStringList lines = caught.lines();
        const QStringList warning = lines.at(0).split(u'|');
        QCOMPARE(warning.size(), 6);
        QCOMPARE(warning.at(0), QStringLiteral("warning"));
        QCOMPARE(warning.at(1), QStringLiteral("tickwerk.startup.test"));
        QCOMPARE(warning.at(2), QStringLiteral(__FILE__));
        QCOMPARE(warning.at(3), QString::number(warningLine));
        QVERIFY2(warning.at(4).contains(QLatin1String("heldMessagesArePassedOnWholeOnceReleased")),
                 qPrintable(warning.at(4)));
        QCOMPARE(warning.at(5), QStringLiteral("the first"));

        const QStringList info = lines.at(1).split(u'|');
        QCOMPARE(info.size(), 6);
        QCOMPARE(info.at(0), QStringLiteral("info"));
        QCOMPARE(info.at(1), QStringLiteral("default"));
        QCOMPARE(info.at(3), QString::number(infoLine));
        QCOMPARE(info.at(5), QStringLiteral("the second"));

        QVERIFY2(lines.at(2).endsWith(QLatin1String("|after")), qPrintable(lines.at(2)));
    }
};

QTEST_MAIN(TestStartupGuard)
#include "tst_startup_guard.moc"
