// SPDX-License-Identifier: MIT
#include "forms/BriefNotice.h"

#include <QAccessible>

namespace tessaron {

BriefNotice::BriefNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("notice"));
    setAlignment(Qt::AlignCenter);
    setMinimumHeight(fontMetrics().height() + 4);
    setFocusPolicy(Qt::NoFocus);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        clear();
        if (floating_) hide();
    });
}

BriefNotice* BriefNotice::over(QWidget* window) {
    if (auto* own = window->findChild<BriefNotice*>(QStringLiteral("notice"), Qt::FindDirectChildrenOnly))
        if (own->floating_) return own;
    auto* notice = new BriefNotice(window);
    notice->floating_ = true;
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setAutoFillBackground(true);
    notice->setFrameShape(QFrame::Box);
    notice->hide();
    return notice;
}

void BriefNotice::place() {
    const QWidget* window = parentWidget();
    const int margin = fontMetrics().height() / 2;
    const int w = std::min(window->width() - 2 * margin, sizeHint().width() + 2 * margin);
    setWordWrap(sizeHint().width() + 2 * margin > w);
    const int h = std::max(heightForWidth(w), minimumHeight());
    setGeometry((window->width() - w) / 2, window->height() - h - margin, w, h);
}

void BriefNotice::say(const QString& text) {
    setText(text);
    setAccessibleName(text);
    if (floating_) {
        setWordWrap(false);
        place();
        raise();
        show();
    }
    QAccessibleEvent event(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    timer_.start(kShownMs);
}

}  // namespace tessaron
