// SPDX-License-Identifier: MIT
#include "display_check.h"

#include "leave.h"
#include "platform/display_probe.h"
#include "tickwerk_messages.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStaticPlugin>

#include <algorithm>
#include <chrono>

namespace tickwerk {
namespace {

// The platforms the toolkit will try, in its order: those of its
// command-line option, else of QT_QPA_PLATFORM, else its own choice; each
// without its arguments ("linuxfb:fb=…").
QByteArrayList platformsToTry(int argc, char* argv[]) {
    QByteArray asked = toolkitOption(argc, argv, "-platform");
    if (asked.isEmpty())
        asked = qgetenv("QT_QPA_PLATFORM");
    QByteArrayList names;
    for (const QByteArray& entry : asked.split(';'))
        if (!entry.isEmpty())
            names.append(entry.split(':').first());
    return names.isEmpty() ? platformsChosenByDefault() : names;
}

// Whether a plugin of that key is linked in or lies in one of the folders
// the toolkit looks in. Its metadata is read without loading it.
bool isInstalled(const QByteArray& platform) {
    const auto hasKey = [&platform](const QJsonObject& metaData) {
        const QJsonArray keys = metaData.value(u"MetaData").toObject().value(u"Keys").toArray();
        return std::any_of(keys.begin(), keys.end(), [&platform](const QJsonValue& key) {
            return key.toString().compare(QLatin1StringView(platform), Qt::CaseInsensitive) == 0;
        });
    };
    const QList<QStaticPlugin> linkedIn = QPluginLoader::staticPlugins();
    if (std::any_of(linkedIn.begin(), linkedIn.end(),
                    [&](const QStaticPlugin& plugin) { return hasKey(plugin.metaData()); }))
        return true;
    QStringList folders = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(u':');
    for (const QString& path : QCoreApplication::libraryPaths())
        folders.append(path + QLatin1String("/platforms"));
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        QStringList files = dir.entryList(QDir::Files);
        // "libqxcb.so" for "xcb": read first what is most likely it.
        std::stable_partition(files.begin(), files.end(), [&platform](const QString& file) {
            return file.contains(QLatin1StringView(platform), Qt::CaseInsensitive);
        });
        for (const QString& file : files)
            if (hasKey(QPluginLoader(dir.filePath(file)).metaData()))
                return true;
    }
    return false;
}

bool isWayland(const QByteArray& platform) {
    return platform == "wayland" || platform.startsWith("wayland-");
}

QByteArray noAnswer(const char* variable, const QByteArray& display) {
    if (display.isEmpty())
        return filledIn(kNotSet, QByteArray(variable));
    return filledIn(kNotAnswering, variable + ('=' + display));
}

// As long as a display that is there takes to answer, and then some: a
// remote X server over a slow line answers within a second.
constexpr std::chrono::seconds kDisplayPatience{3};

} // namespace

QByteArray toolkitOption(int argc, char* argv[], QByteArrayView name) {
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArrayView argument(argv[i]);
        if (argument.startsWith("--"))
            argument = argument.sliced(1);
        if (argument == name)
            return argv[i + 1];
    }
    return {};
}

DisplayCheck leaveUnlessDisplayAnswers(int argc, char* argv[]) {
    DisplayCheck check;
    // Until a display answers or a plugin of another kind comes: the
    // toolkit starts there, or says itself why not.
    bool asking = true;
    for (const QByteArray& name : platformsToTry(argc, argv)) {
        PlatformCheck platform{name, isInstalled(name), {}};
        const bool x11 = name == "xcb";
        if (asking && platform.installed && (x11 || isWayland(name))) {
            const QByteArray xOption = x11 ? toolkitOption(argc, argv, "-display") : QByteArray();
            const QByteArray display = x11 ? (xOption.isEmpty() ? qgetenv("DISPLAY") : xOption)
                                           : qgetenv("WAYLAND_DISPLAY");
            const DisplayAnswer answer = askDisplay(x11 ? DisplayKind::X11 : DisplayKind::Wayland,
                                                    display, kDisplayPatience);
            if (answer.reply == DisplayReply::Answers) {
                asking = false;
                check.xScreenPixels = answer.screenPixels;
                check.xftDpi = answer.xftDpi;
            } else {
                platform.noAnswer = !xOption.isEmpty()
                                        ? filledIn(kNotAnswering, "-display " + xOption)
                                    : x11 ? noAnswer("DISPLAY", display)
                                          : noAnswer("WAYLAND_DISPLAY", display);
            }
            if (answer.reply == DisplayReply::Silent) {
                QByteArrayList problems; // of every display asked so far
                for (const PlatformCheck& earlier : check.platforms + QList{platform})
                    if (!earlier.noAnswer.isEmpty())
                        problems.append(earlier.noAnswer);
                leaveWithLine(filledIn(kNoDisplay, problems.join(", ")));
            }
        } else if (platform.installed) {
            asking = false;
        }
        check.platforms.append(platform);
    }
    return check;
}

} // namespace tickwerk
