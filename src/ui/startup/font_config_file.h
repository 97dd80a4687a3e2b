// SPDX-License-Identifier: MIT
#pragma once

namespace tickwerk {

// Sets FONTCONFIG_FILE aside, with one line, when it names something that is
// there but neither a file nor a folder of them: fontconfig would wait for
// ever on a FIFO and read /dev/zero until the memory runs out. Call it
// before the first font is asked for.
void setAsideFontConfigFileThatIsNoFile();

} // namespace tickwerk
