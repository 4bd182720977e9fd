// SPDX-License-Identifier: MIT
#include "forms/HelpViewer.h"

#include "forms/Texts.h"

#include <QEvent>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaron {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    texts::setText(this, "HelpViewer", QT_TRANSLATE_NOOP("HelpViewer", "Tessaron ヘルプ"));
    browser_ = new QTextBrowser(this);
    texts::setAccessibleName(browser_, "HelpViewer", QT_TRANSLATE_NOOP("HelpViewer", "ヘルプ"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpViewer::showContents(const QString& helpFile) {
    loadContents(helpFile);
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void HelpViewer::loadContents(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (info.isFile() && info.isReadable()) {
        // Loaded afresh each time, so the help opens on its contents, not where it was left.
        browser_->setSource(QUrl());
        browser_->clearHistory();
        browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    } else {
        browser_->setHtml(
            texts::tx("HelpViewer", QT_TRANSLATE_NOOP("HelpViewer", "<p>ヘルプファイルが見つかりません。</p><p>%1</p>"))
                .arg(helpFile.toHtmlEscaped()));
    }
}

void HelpViewer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        texts::retext(this);
        if (isVisible() && onLanguageChange) onLanguageChange();
    }
    QWidget::changeEvent(event);
}

QString helpFileIn(const QString& dataFolder) { return dataFolder + QStringLiteral("/Tessaron.html"); }

}  // namespace tessaron
