// SPDX-License-Identifier: MIT
#include "application.h"

#include "fonts.h"
#include "main_window.h"
#include "startup_guard.h"
#include "tickwerk_version.h"

#include <QApplication>

namespace tickwerk {

int runApplication(int argc, char* argv[]) {
    StartupGuard guard;
    QApplication app(argc, argv);
    guard.release();

    QApplication::setApplicationName(QStringLiteral("Tickwerk"));
    QApplication::setApplicationVersion(QStringLiteral(TICKWERK_FILE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(TICKWERK_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tickwerk-32.png")));
    installFontSubstitutes();

    auto* mainWindow = new Form1;
    mainWindow->show();
    const int status = QApplication::exec();
    // Windows closed on the way out are deleted later; do it before leaving.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

} // namespace tickwerk
