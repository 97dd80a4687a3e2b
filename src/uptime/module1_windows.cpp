// SPDX-License-Identifier: MIT
#include "module1.h"

#include <windows.h> // GetTickCount64 from Kernel32

namespace Module1 {

TickCount ReadTickCount() {
    return GetTickCount64();
}

} // namespace Module1
