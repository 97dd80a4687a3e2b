// SPDX-License-Identifier: MIT
#include "startup_guard.h"

#include "display_probe.h"
#include "process.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QString>

#include <chrono>
#include <cstdio>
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

std::mutex heldMessagesMutex;
QtMessageHandler heldMessagesHandler = nullptr; // where they go once released

QList<HeldMessage>& heldMessages() {
    static QList<HeldMessage> messages;
    return messages;
}

// A platform plugin that the toolkit tried and gave up on, as it says in its
// messages of the category "qt.qpa.plugin".
struct FailedPlatform {
    QByteArray name;
    bool installed;
};

QList<FailedPlatform> failedPlatforms(const QList<HeldMessage>& messages) {
    QList<FailedPlatform> failed;
    for (const HeldMessage& message : messages) {
        if (message.category != "qt.qpa.plugin")
            continue;
        const QByteArrayList parts = message.text.toUtf8().split('"');
        if (parts.size() < 2)
            continue;
        if (parts.first().startsWith("Could not find the Qt platform plugin"))
            failed.append({parts.at(1), false});
        else if (parts.first().startsWith("Could not load the Qt platform plugin"))
            failed.append({parts.at(1), true});
    }
    return failed;
}

// The platforms asked for, without their arguments ("linuxfb:fb=..."), or
// none when the toolkit chooses.
QByteArrayList requestedPlatforms() {
    QByteArrayList names;
    for (const QByteArray& entry : qgetenv("QT_QPA_PLATFORM").split(';'))
        if (!entry.isEmpty())
            names.append(entry.split(':').first());
    return names;
}

// The platforms the toolkit will try, in its order: those of its
// command-line option, else of QT_QPA_PLATFORM, else its own choice.
QByteArrayList platformsToTry(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument == "-platform" || argument == "--platform") {
            QByteArrayList names;
            for (const QByteArray& entry : QByteArray(argv[i + 1]).split(';'))
                if (!entry.isEmpty())
                    names.append(entry.split(':').first());
            return names;
        }
    }
    const QByteArrayList requested = requestedPlatforms();
    return requested.isEmpty() ? platformsChosenByDefault() : requested;
}

bool isDisplayPlatform(const QByteArray& name) {
    return name == "xcb" || name == "wayland";
}

QByteArray displayProblem(const QByteArray& platform) {
    const char* variable = platform == "xcb" ? "DISPLAY" : "WAYLAND_DISPLAY";
    const QByteArray display = qgetenv(variable);
    if (display.isEmpty())
        return QByteArray(variable) + " ist nicht gesetzt";
    return variable + ('=' + display) + " antwortet nicht";
}

// The one line for a toolkit that gave up, and whether its own messages
// should follow (they add nothing to a display that does not answer).
struct Verdict {
    QByteArray line;
    bool withToolkitMessages;
};

Verdict verdictOnFatal(const QList<HeldMessage>& held, const QString& fatalText) {
    const QList<FailedPlatform> failed = failedPlatforms(held);
    if (!fatalText.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        // A plugin gave up by itself while it started: the first one asked
        // for that has not failed yet.
        const QByteArrayList requested = requestedPlatforms();
        const QByteArray name =
            failed.size() < requested.size() ? requested.at(failed.size()) : QByteArray();
        if (name.isEmpty())
            return {"Das Qt-Plattform-Plugin lässt sich nicht starten.", true};
        return {"Das Qt-Plattform-Plugin „" + name + "“ lässt sich nicht starten.", true};
    }
    if (failed.isEmpty())
        return {"Kein Qt-Plattform-Plugin lässt sich starten.", true};

    const FailedPlatform& last = failed.last();
    if (!last.installed)
        return {"Unbekanntes Qt-Plattform-Plugin „" + last.name + "“.", true};
    if (isDisplayPlatform(last.name) && !displayAnswers(last.name)) {
        // Every display tried that does not answer, in the order tried.
        QByteArrayList problems;
        for (const FailedPlatform& platform : failed)
            if (platform.installed && isDisplayPlatform(platform.name) &&
                !displayAnswers(platform.name))
                problems.append(displayProblem(platform.name));
        return {"Keine grafische Anzeige erreichbar (" + problems.join(", ") + ").", false};
    }
    return {"Das Qt-Plattform-Plugin „" + last.name + "“ lässt sich nicht starten.", true};
}

void printLine(const QByteArray& line) {
    std::fprintf(stderr, "tickwerk: %s\n", line.constData());
    std::fflush(stderr);
}

// As long as a display that is there takes to answer, and then some: a
// remote X server over a slow line answers within a second.
constexpr std::chrono::seconds kDisplayPatience{3};

// The toolkit's words, on Unix and on Windows, when the system refuses it a
// thread. It then waits for ever on what that thread was to do (the session
// bus's connection, the window system's events) or leaves a window dead.
bool saysAThreadCannotStart(const QString& text) {
    return text.startsWith(QLatin1String("QThread::start: Thread creation error")) ||
           text.startsWith(QLatin1String("QThread::start: Failed to create thread"));
}

[[noreturn]] void leaveForWantOfAThread() {
    printLine("Qt kann keinen Thread starten (zu viele Prozesse oder zu wenig Speicher).");
    std::_Exit(1);
}

// Once the toolkit has started, messages go on to where they went before,
// but a thread that cannot start still ends the program.
void watchForThreadsThatCannotStart(QtMsgType type, const QMessageLogContext& context,
                                    const QString& text) {
    if (saysAThreadCannotStart(text))
        leaveForWantOfAThread();
    if (heldMessagesHandler)
        heldMessagesHandler(type, context, text);
}

void holdDuringStartup(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (saysAThreadCannotStart(text))
        leaveForWantOfAThread();
    std::unique_lock lock(heldMessagesMutex);
    heldMessages().append(HeldMessage::of(type, context, text));
    if (type != QtFatalMsg)
        return;

    // The toolkit cannot start and would abort: say why, and leave.
    const Verdict verdict = verdictOnFatal(heldMessages(), text);
    printLine(verdict.line);
    if (verdict.withToolkitMessages && heldMessagesHandler) {
        // Straight to the handler: qt_message_output() would abort on the
        // fatal one.
        for (const HeldMessage& message : heldMessages())
            heldMessagesHandler(message.type, message.context(), message.text);
    }
    std::fflush(stderr);
    // Nothing of the half-built toolkit is left to clean up.
    std::_Exit(1);
}

} // namespace

void leaveUnlessEnoughFileHandles() {
    // The toolkit holds about ten files open (the display's socket, the
    // session bus's, the event loops' wake-ups, fonts and plugins while they
    // load) and gives up, or aborts later in a thread of its own, without.
    constexpr long kFileHandlesNeeded = 16;
    const std::optional<long> limit = fileHandleLimit(kFileHandlesNeeded);
    if (!limit || *limit >= kFileHandlesNeeded)
        return;
    printLine("Zu wenige Dateihandles (ulimit -n " + QByteArray::number(qlonglong(*limit)) +
              ", nötig sind " + QByteArray::number(qlonglong(kFileHandlesNeeded)) + ").");
    std::_Exit(1);
}

void leaveUnlessDisplayAnswers(int argc, char* argv[]) {
    QByteArrayList problems; // of the displays tried so far, none answered
    for (const QByteArray& platform : platformsToTry(argc, argv)) {
        switch (askDisplay(platform, kDisplayPatience)) {
        case DisplayReply::Answers:
        case DisplayReply::NoDisplay:
            return; // the toolkit starts there, or says itself why not
        case DisplayReply::Refuses:
            problems.append(displayProblem(platform));
            break; // the toolkit gives up on it at once and tries the next
        case DisplayReply::Silent:
            problems.append(displayProblem(platform));
            printLine("Keine grafische Anzeige erreichbar (" + problems.join(", ") + ").");
            std::_Exit(1);
        }
    }
}

StartupGuard::StartupGuard()
    : previous_(qInstallMessageHandler(holdDuringStartup)) {
    heldMessagesHandler = previous_;
}

StartupGuard::~StartupGuard() {
    replayHeldMessages();
}

bool StartupGuard::release() {
    if (!active_)
        return true;
    // Such a platform starts, but it could not show a window.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        printLine("Das Qt-Plattform-Plugin „" + QGuiApplication::platformName().toUtf8() +
                  "“ findet keinen Bildschirm.");
    // The toolkit paints windows in 15 bits a pixel or more; on a screen of
    // 256 colours (a VNC server at depth 8, say) a window would stay black,
    // and every paint would warn.
    constexpr int kLeastDepth = 15;
    const bool usable = screen && screen->depth() >= kLeastDepth;
    if (screen && !usable)
        printLine("Die Anzeige hat zu wenig Farbtiefe (" + QByteArray::number(screen->depth()) +
                  " Bit, nötig sind " + QByteArray::number(kLeastDepth) + ").");
    replayHeldMessages();
    return usable;
}

void StartupGuard::replayHeldMessages() {
    if (!active_)
        return;
    active_ = false;
    qInstallMessageHandler(watchForThreadsThatCannotStart);
    QList<HeldMessage> messages;
    {
        std::unique_lock lock(heldMessagesMutex);
        messages.swap(heldMessages());
    }
    for (const HeldMessage& message : messages)
        qt_message_output(message.type, message.context(), message.text);
}

} // namespace tickwerk
