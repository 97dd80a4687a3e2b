// SPDX-License-Identifier: MIT
#include "font_preload.h"

namespace tickwerk {

// The system's font database is read by the toolkit as it asks for fonts.
FontPreload::FontPreload() = default;

FontPreload::~FontPreload() = default;

void FontPreload::finish() {}

} // namespace tickwerk
