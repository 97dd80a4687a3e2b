// SPDX-License-Identifier: MIT
#include "startup_guard.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tickwerk {
namespace {

// Toolkit messages queue in one list from the guard's construction until its release, which puts
// the previous handler back and replays them in order. A fatal message never joins the queue: it
// ends the process from inside the handler, before Qt can abort.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage>& heldMessages() {
    static QList<HeldMessage> messages;
    return messages;
}

QByteArray displayProblem() {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        return "DISPLAY ist nicht gesetzt";
    // DISPLAY wins when both are set: with DISPLAY=:1 and WAYLAND_DISPLAY=wayland-0 the line names
    // only :1.
    if (!display.isEmpty())
        return "DISPLAY=" + display + " antwortet nicht";
    return "WAYLAND_DISPLAY=" + wayland + " antwortet nicht";
}

void holdDuringStartup(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit found no platform to show windows on.
        std::fprintf(stderr, "tickwerk: Keine grafische Anzeige erreichbar (%s).\n",
                     displayProblem().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    // The category is copied, as the context's pointers need not outlive this call.
    heldMessages().append({type, QByteArray(context.category), text});
}

} // namespace

StartupGuard::StartupGuard()
    : previous_(qInstallMessageHandler(holdDuringStartup)) {}

StartupGuard::~StartupGuard() {
    release();
}

void StartupGuard::release() {
    // The destructor calls this again after an explicit release; the second call must not
    // reinstall the handler.
    if (!active_)
        return;
    active_ = false;
    // Must precede the replay, or each message would be appended to the list being walked.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace tickwerk
