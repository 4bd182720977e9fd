#include "forms/HelpViewer.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tessaron {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Tessaron ヘルプ"));
    browser_ = new QTextBrowser(this);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpViewer::showContents(const QString& helpFile) {
    const QFileInfo info(helpFile);
    if (info.isFile() && info.isReadable()) {
        // Loaded afresh each time, so the help opens on its contents, not where it was left.
        browser_->setSource(QUrl());
        browser_->clearHistory();
        browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    } else {
        browser_->setHtml(QStringLiteral("<p>ヘルプファイルが見つかりません。</p><p>%1</p>")
                              .arg(helpFile.toHtmlEscaped()));
    }
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

QString helpFileIn(const QString& dataFolder) { return dataFolder + QStringLiteral("/Tessaron.html"); }

}  // namespace tessaron
