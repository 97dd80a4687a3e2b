// SPDX-License-Identifier: MIT
#include "font_config_file.h"

#include "leave.h"
#include "tickwerk_messages.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace tickwerk {
namespace {

// The file fontconfig reads, found as it finds it: "~/" in the home
// folder, a relative name in the folders of FONTCONFIG_PATH and then its
// own (the first where it is), never in the working folder.
QFileInfo configurationNamed(const QString& name) {
    if (name.startsWith(QLatin1String("~/")))
        return QFileInfo(QDir::home(), name.mid(2));
    if (QDir::isAbsolutePath(name))
        return QFileInfo(name);
    QStringList folders = qEnvironmentVariable("FONTCONFIG_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QStringLiteral("/etc/fonts");
    for (const QString& folder : folders)
        if (const QFileInfo there(QDir(folder), name); there.exists())
            return there;
    return {};
}

} // namespace

void setAsideFontConfigFileThatIsNoFile() {
    const QByteArray name = qgetenv("FONTCONFIG_FILE");
    if (name.isEmpty())
        return;
    const QFileInfo file = configurationNamed(QString::fromLocal8Bit(name));
    // A folder holds configuration files, which fontconfig reads in turn.
    if (!file.exists() || file.isFile() || file.isDir())
        return;
    sayLine(filledIn(kSettingIgnored, "FONTCONFIG_FILE=" + name, kNoRegularFile));
    qunsetenv("FONTCONFIG_FILE");
}

} // namespace tickwerk
