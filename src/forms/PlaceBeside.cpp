// SPDX-License-Identifier: MIT
#include "forms/PlaceBeside.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "play/SidePlace.h"

namespace tessaron {

namespace {

constexpr const char* kScrollName = "contentScroll";

PlaceRect place(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The window's layout moves into a frameless scroll area that fills the window.
void scrollContent(QWidget& window) {
    if (window.findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly)) return;
    QLayout* content = window.layout();
    if (!content) return;
    auto* inner = new QWidget;
    inner->setLayout(content);  // takes the layout and its widgets from the window
    auto* scroll = new QScrollArea(&window);
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    window.setMinimumSize(0, 0);
}

}  // namespace

void placeBeside(QWidget& window, const QWidget& mainWindow) {
    QScreen* screen = mainWindow.screen() ? mainWindow.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    if (area.isEmpty()) return;
    // The desktop frames this window as it framed the main one.
    QSize extra = mainWindow.frameGeometry().size() - mainWindow.geometry().size();
    if (!mainWindow.isVisible() || extra.isEmpty()) extra = QSize(8, 32);

    const QSize want = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    const QSize content = window.minimumSizeHint().expandedTo(window.minimumSize());
    // Narrower than this a window would be more scroll bar than text: it overlaps instead.
    const int line = window.fontMetrics().height();
    const QSize least = content.boundedTo(QSize(12 * line, 8 * line));
    const auto placed = [&](int height) {
        return sidePlace(place(mainWindow.frameGeometry()), place(area), want.width() + extra.width(),
                         height + extra.height(), least.width() + extra.width(),
                         least.height() + extra.height());
    };
    PlaceRect r = placed(want.height());
    // Too narrow for its content: it scrolls sideways, and the scroll bar takes height of its own.
    if (r.width - extra.width() < content.width()) {
        const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
        r = placed(std::max(want.height(), content.height() + bar));
    }
    const QSize client(r.width - extra.width(), r.height - extra.height());
    if (client.width() < content.width() || client.height() < content.height()) scrollContent(window);
    window.resize(client);
    window.move(r.x, r.y);
}

}  // namespace tessaron
