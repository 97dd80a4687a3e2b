// SPDX-License-Identifier: MIT
#include "icons.h"

namespace tickwerk {

// With its own small picture for title bars and taskbars, and images for
// screens scaled 1.5 and 2 times.
const QIcon& programIcon() {
    static const QIcon icon = [] {
        QIcon images;
        for (const char* size : {"16", "32", "48", "64"})
            images.addFile(QStringLiteral(":/icons/tickwerk-%1.png").arg(QLatin1String(size)));
        return images;
    }();
    return icon;
}

const QIcon& aboutWindowIcon() {
    static const QIcon icon(QStringLiteral(":/icons/tickwerk-about-64.png"));
    return icon;
}

} // namespace tickwerk
