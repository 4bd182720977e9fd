// SPDX-License-Identifier: MIT
#include "forms/Texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace tessaron::texts {

namespace {

// Where each kind of remembered text is kept on its object: context and source, UTF-8.
struct Slot {
    const char* context;
    const char* source;
};
constexpr Slot kText{"tessaronTextContext", "tessaronText"};
constexpr Slot kName{"tessaronNameContext", "tessaronName"};
constexpr Slot kDescription{"tessaronDescriptionContext", "tessaronDescription"};

void remember(QObject* o, Slot slot, const char* context, const char* source) {
    o->setProperty(slot.context, QByteArray(context));
    o->setProperty(slot.source, QByteArray(source));
}

bool recalled(const QObject* o, Slot slot, QString& shown) {
    const QVariant context = o->property(slot.context);
    if (!context.isValid()) return false;
    shown = QCoreApplication::translate(context.toByteArray().constData(),
                                        o->property(slot.source).toByteArray().constData());
    return true;
}

void show(QObject* o, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(text);
    } else if (auto* m = qobject_cast<QMenu*>(o)) {
        m->setTitle(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(text);
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setText(text);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setWindowTitle(text);
    }
}

void retextOne(QObject* o) {
    QString shown;
    if (recalled(o, kText, shown)) show(o, shown);
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    if (recalled(o, kName, shown)) w->setAccessibleName(shown);
    if (recalled(o, kDescription, shown)) w->setAccessibleDescription(shown);
}

}  // namespace

void setText(QObject* target, const char* context, const char* source) {
    if (!target) return;
    remember(target, kText, context, source);
    show(target, tx(context, source));
}

void setAccessibleName(QWidget* target, const char* context, const char* source) {
    if (!target) return;
    remember(target, kName, context, source);
    target->setAccessibleName(tx(context, source));
}

void setAccessibleDescription(QWidget* target, const char* context, const char* source) {
    if (!target) return;
    remember(target, kDescription, context, source);
    target->setAccessibleDescription(tx(context, source));
}

void retext(QObject* root) {
    if (!root) return;
    retextOne(root);
    for (QObject* child : root->findChildren<QObject*>()) retextOne(child);
}

}  // namespace tessaron::texts
