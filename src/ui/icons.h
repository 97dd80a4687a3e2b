// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace tickwerk {

// The program's two icons, loaded once per process and shared by every
// window: each QIcon made from a file caches its pixmaps anew, so a fresh
// icon for every About window would fill the pixmap cache with copies.
const QIcon& programIcon();
const QIcon& aboutWindowIcon();

} // namespace tickwerk
