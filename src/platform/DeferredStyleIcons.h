// SPDX-License-Identifier: MIT
#pragma once
// The desktop's widget style, with the menu bar's overflow arrow fetched when it is first drawn.
//
// Every menu bar asks the style for that arrow when it is made, and the toolkit's answer probes
// the picture file with every image format module it has (each one loaded, with the libraries
// behind it), all on the way to the main window's first picture. Most windows never show the
// arrow at all; when one does, it gets the style's own.
#include <QProxyStyle>

namespace tessaron {

class DeferredStyleIcons final : public QProxyStyle {
public:
    // `key`: the style to wrap (QStyleFactory's name).
    explicit DeferredStyleIcons(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The application's style, whatever chose it (the desktop, -style, QT_STYLE_OVERRIDE),
    // becomes the base of one of these.
    static void install();
};

}  // namespace tessaron
