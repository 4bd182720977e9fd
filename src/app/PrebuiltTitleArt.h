// SPDX-License-Identifier: MIT
#pragma once
// The title artwork at pixel density 1, drawn when the program was built (tools/make-title-art).
#include <QImage>

namespace tessaron {

// Refers to the program's own read-only pixels: no copy, nothing to decode.
QImage prebuiltTitleArt();

}  // namespace tessaron
