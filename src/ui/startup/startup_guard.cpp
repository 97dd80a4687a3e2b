// SPDX-License-Identifier: MIT
#include "startup_guard.h"

#include "display_lost.h"
#include "leave.h"
#include "tickwerk_messages.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <cstdlib>
#include <mutex>

namespace tickwerk {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
    bool hasCategory;

    static HeldMessage of(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        return {type,
                QByteArray(context.file),
                context.line,
                QByteArray(context.function),
                QByteArray(context.category),
                text,
                context.category != nullptr};
    }

    QMessageLogContext context() const {
        return {file.isNull() ? nullptr : file.constData(), line,
                function.isNull() ? nullptr : function.constData(),
                hasCategory ? category.constData() : nullptr};
    }
};

// The toolkit's threads may write messages too.
std::mutex guardMutex;
bool holding = false;
QList<HeldMessage> heldMessages;
QList<PlatformCheck> platformsTried;
QtMessageHandler before = nullptr; // put back when the guard goes

// Only X11's and Wayland's own plugins fail for want of their display;
// wayland-egl, say, can fail for want of EGL too.
bool failsWithoutDisplay(const PlatformCheck& platform) {
    return !platform.noAnswer.isEmpty() && (platform.name == "xcb" || platform.name == "wayland");
}

// The one line for a toolkit that gave up, and whether its own messages
// should follow (they add nothing to a display that does not answer).
struct Verdict {
    QByteArray line;
    bool withToolkitMessages;
};

Verdict verdictOnFatal(const QList<PlatformCheck>& platforms) {
    // The first plugin there that nothing known stopped: the toolkit tried
    // it, and it gave up.
    for (const PlatformCheck& platform : platforms)
        if (platform.installed && !failsWithoutDisplay(platform))
            return {filledIn(kPlatformCannotStart, platform.name), true};
    if (platforms.isEmpty())
        return {kToolkitCannotStart, true};
    if (!platforms.last().installed)
        return {filledIn(kUnknownPlatform, platforms.last().name), true};
    QByteArrayList problems; // every display that did not answer, in the order tried
    for (const PlatformCheck& platform : platforms)
        if (failsWithoutDisplay(platform))
            problems.append(platform.noAnswer);
    return {filledIn(kNoDisplay, problems.join(", ")), false};
}

void watchToolkitMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Qt's own words, on Unix and on Windows, whenever QThread::start()
    // fails. The toolkit then waits for ever on what that thread was to do
    // (the session bus's connection, the window system's events) or leaves
    // a window dead; Qt tells of it in no other way.
    if (text.startsWith(QLatin1String("QThread::start: ")))
        leaveForWantOfAThread();
    // The toolkit warns when it finds its display gone, and then leaves.
    if (type != QtDebugMsg && type != QtInfoMsg)
        leaveIfDisplayLost();
    std::unique_lock lock(guardMutex);
    if (!holding) {
        lock.unlock();
        writeToolkitMessage(type, context, text);
        return;
    }
    heldMessages.append(HeldMessage::of(type, context, text));
    if (type != QtFatalMsg)
        return;

    // The toolkit cannot start and would abort: say why, and leave.
    const Verdict verdict = verdictOnFatal(platformsTried);
    sayLine(verdict.line);
    // Straight to the handler: qt_message_output() would abort on the fatal one.
    if (verdict.withToolkitMessages)
        for (const HeldMessage& message : heldMessages)
            writeToolkitMessage(message.type, message.context(), message.text);
    std::_Exit(1);
}

// Hands the held messages on as they came, and any later ones at once.
void stopHolding() {
    QList<HeldMessage> messages;
    {
        std::unique_lock lock(guardMutex);
        holding = false;
        messages.swap(heldMessages);
    }
    for (const HeldMessage& message : messages)
        writeToolkitMessage(message.type, message.context(), message.text);
}

} // namespace

StartupGuard::StartupGuard(const QList<PlatformCheck>& platforms) {
    platformsTried = platforms;
    holding = true;
    before = qInstallMessageHandler(watchToolkitMessages);
}

StartupGuard::~StartupGuard() {
    stopHolding();
    qInstallMessageHandler(before);
}

bool StartupGuard::release() {
    // Such a platform starts, but it could not show a window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        sayLine(filledIn(kNoScreen, QGuiApplication::platformName().toUtf8()));
    // The toolkit paints windows in 15 bits a pixel or more; on a screen of
    // 256 colours (a VNC server at depth 8, say) a window would stay black,
    // and every paint would warn.
    constexpr int kLeastDepth = 15;
    const bool usable = screen && screen->depth() >= kLeastDepth;
    if (screen && !usable)
        sayLine(filledIn(kTooFewColours, QByteArray::number(screen->depth()),
                         QByteArray::number(kLeastDepth)));
    watchDisplayConnection();
    stopHolding();
    return usable;
}

} // namespace tickwerk
