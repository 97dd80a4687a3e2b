// SPDX-License-Identifier: MIT
#include "application.h"

#include "layout/fonts.h"
#include "main_window.h"
#include "main_window_layout.h"
#include "platform/broken_pipe.h"
#include "startup/bus_check.h"
#include "startup/display_check.h"
#include "startup/display_lost.h"
#include "startup/font_config_file.h"
#include "startup/leave.h"
#include "startup/scale_below_one.h"
#include "startup/scale_settings.h"
#include "startup/startup_guard.h"
#include "tickwerk_version.h"

#include <QApplication>

#include <chrono>

namespace tickwerk {

int runApplication(int argc, char* argv[]) {
    writeToolkitMessagesWithoutWaiting();
    ignoreBrokenPipes();
    leaveUnlessEnoughFileHandles();
    // On X11 the window repaints a few glyphs ten times a second. Through
    // shared memory each repaint would first wait for the X server to be
    // done with the last one: a round trip, and two more wakeups a tick.
    // Sent along with the request, those few pixels cost less.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // One timer and the window system's events need no GLib main loop; Qt's
    // own event loop wakes up for them with less work and less memory.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");

    // The menu bar stays in the window: a panel that shows the menus of the
    // active program would drop "Info", a command without a drop-down. Said
    // before the application exists, so that no menu bar asks the session
    // bus for such a panel in the first place.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    // Before the application object, which would wait for ever on a
    // display that does not answer and reads the scale settings.
    // The buses are asked while the display is, and given the same time.
    BusCheck buses(std::chrono::steady_clock::now() + std::chrono::seconds(3));
    const DisplayCheck display = leaveUnlessDisplayAnswers(argc, argv);
    buses.leaveOutSilentBuses();
    noteDisplayName(argc, argv);
    keepUsableScaleSettings(display.xScreenPixels, display.xftDpi, main_window_layout::kClientArea);
    serveScaleBelowOne();
    setAsideFontConfigFileThatIsNoFile();
    StartupGuard guard(display.platforms);
    QApplication app(argc, argv);
    if (!guard.release())
        return 1;

    QApplication::setApplicationName(QStringLiteral(TICKWERK_PRODUCT_NAME));
    QApplication::setApplicationVersion(QStringLiteral(TICKWERK_FILE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TICKWERK_APP_ID));
    installFontSubstitutes();

    auto* mainWindow = new Form1;
    mainWindow->show();
    const int status = QApplication::exec();
    // Windows closed on the way out are deleted later; do it before leaving.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

} // namespace tickwerk
