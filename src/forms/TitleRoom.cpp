// SPDX-License-Identifier: MIT
#include "forms/TitleRoom.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace tessaron {

namespace {

class TitleRoom : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Show comes to the filter before the box's own showEvent fixes its size from its layout.
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || !box->isWindow() || box->property("titleRoom").isValid()) return false;
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        if (!grid) return false;
        const QMargins m = grid->contentsMargins();
        const int room = titleBarRoom(box->windowTitle(), box->font()) - m.left() - m.right();
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0,
                      1, grid->columnCount());
        box->setProperty("titleRoom", room);
        return false;
    }
};

}  // namespace

int titleBarRoom(const QString& title, const QFont& font) {
    // Desktops draw titles in a bold face of about the windows' size; the icon and the three
    // buttons take about a line's height each, with some room between.
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics fm(bold);
    return fm.horizontalAdvance(title) + 8 * fm.height();
}

void keepMessageTitlesWhole() {
    static TitleRoom* const room = [] {
        auto* r = new TitleRoom(qApp);
        qApp->installEventFilter(r);
        return r;
    }();
    (void)room;
}

}  // namespace tessaron
