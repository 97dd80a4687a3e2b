// SPDX-License-Identifier: MIT
// Input that arrives faster than the program turns its event loop: a close
// of the About window and a click on "Info" handled in one turn.
#include "gui_test_support.h"
#include "layout/fonts.h"
#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using tickwerk::Form1;
using namespace tickwerk::testing;

namespace {

// Queues a left click on a point of a widget, as the window system would.
void postClick(QWidget* widget, QPoint point) {
    const QPointF local(point);
    const QPointF global(widget->mapToGlobal(point));
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget,
                                new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

} // namespace

class TestFastInput : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tickwerk::installFontSubstitutes(); }

    void cleanup() {
        // Deleting the main window takes its menus with it.
        QList<QPointer<QWidget>> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            windows.append(window);
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        settleClosedWindows();
    }

    void infoInTheTurnOfACloseLeavesOneActiveAboutWindow_data() {
        QTest::addColumn<QString>("close");
        QTest::addColumn<int>("infoClicks");
        QTest::newRow("Esc, then Info") << QStringLiteral("Esc") << 1;
        QTest::newRow("OK, then Info") << QStringLiteral("OK") << 1;
        QTest::newRow("Esc, then Info twice") << QStringLiteral("Esc") << 2;
    }

    void infoInTheTurnOfACloseLeavesOneActiveAboutWindow() {
        QFETCH(QString, close);
        QFETCH(int, infoClicks);

        auto* window = new Form1(tickwerk::systemTickCounter(), afternoon);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* info = child<QAction>(window, "mnuInfo");
        info->trigger();
        QCOMPARE(openWindows("frmAbout").size(), 1);
        QWidget* about = openWindows("frmAbout").first();
        QVERIFY(QTest::qWaitForWindowActive(about));

        // The close and the clicks wait in the queue together, then are
        // handled in one go.
        if (close == QLatin1String("Esc")) {
            QCoreApplication::postEvent(
                about, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(
                about, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
        } else {
            auto* ok = child<QPushButton>(about, "cmdOK");
            postClick(ok, ok->rect().center());
        }
        QMenuBar* menuBar = window->menuBar();
        for (int i = 0; i < infoClicks; ++i)
            postClick(menuBar, menuBar->actionGeometry(info).center());
        QCoreApplication::sendPostedEvents();
        // Then what the turn left to do, the deletion of the closed window.
        settleClosedWindows();

        const QList<QWidget*> open = openWindows("frmAbout");
        QCOMPARE(open.size(), 1);
        QVERIFY(QTest::qWaitForWindowActive(open.first()));
        QCOMPARE(QApplication::activeWindow(), open.first());
        // Only the one that is open is left.
        int aboutWindows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            aboutWindows += widget->objectName() == QLatin1String("frmAbout");
        QCOMPARE(aboutWindows, 1);
    }
};

QTEST_MAIN(TestFastInput)
#include "tst_fast_input.moc"
