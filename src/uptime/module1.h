// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The one place where the system's millisecond counter is read.
namespace Module1 {

// Milliseconds since the operating system started. Unsigned 64-bit, so it
// neither turns negative after 24.8 days nor wraps after 49.7 days of uptime.
using TickCount = std::uint64_t;

// A fresh reading of the counter on every call; the time spent asleep counts.
TickCount ReadTickCount();

} // namespace Module1
