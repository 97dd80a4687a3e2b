// SPDX-License-Identifier: MIT
#include "system_faces.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace tickwerk {

// Counts any installed family of exactly this name, in whatever letter case, as the system's own.
bool isSystemFace(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace tickwerk
