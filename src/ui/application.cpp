// SPDX-License-Identifier: MIT
#include "application.h"

#include "layout/fonts.h"
#include "layout/scale_below_one.h"
#include "main_window.h"
#include "main_window_layout.h"
#include "platform/broken_pipe.h"
#include "platform/font_preload.h"
#include "platform/scale_factor.h"
#include "platform/startup_guard.h"
#include "tickwerk_version.h"

#include <QApplication>

#include <vector>

namespace tickwerk {

int runApplication(int argc, char* argv[]) {
    ignoreBrokenPipes();
    leaveUnlessEnoughFileHandles();
    // The arguments as given: the toolkit takes its own out of argv.
    std::vector<char*> arguments(argv, argv + argc + 1);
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
    ignoreUnusableScaleFactor();
    serveScaleBelowOne();
    leaveUnlessDisplayAnswers(argc, argv);
    // While the toolkit starts and connects to the display, the font
    // configuration is read on a thread of its own; not beside the display
    // probe, which it would hold up more than it gains. Nothing here
    // changes the environment while it reads.
    FontPreload fontPreload;
    StartupGuard guard;
    QApplication app(argc, argv);
    // Before the environment changes again, and before the first font.
    fontPreload.finish();
    // Before the held messages go out: a new start would say them again.
    startOverUnlessWindowFits(main_window_layout::kClientArea, arguments.data());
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
