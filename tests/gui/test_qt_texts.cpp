// Qt's own words in Japanese: the name boxes' context menu and the common file dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/QtTexts.h"

using namespace tessaron;

namespace {

bool ascii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0x7f) return false;
    return true;
}

}  // namespace

TEST(QtTexts, ContextMenusAndTheFileDialogSpeakJapanese) {
    ASSERT_TRUE(installQtJapanese(*qApp)) << "Qt's Japanese translation is not installed";

    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    int entries = 0;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        ++entries;
        EXPECT_FALSE(ascii(a->text())) << a->text().toStdString();
    }
    EXPECT_GE(entries, 5);

    QFileDialog dlg;
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    for (QPushButton* b : dlg.findChildren<QDialogButtonBox*>().value(0)->findChildren<QPushButton*>())
        EXPECT_FALSE(ascii(b->text().remove(QLatin1Char('&')))) << b->text().toStdString();
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (!l->text().isEmpty()) {
            EXPECT_FALSE(ascii(l->text())) << l->text().toStdString();
        }
}

int main(int argc, char** argv) {
    // No screen needed; test discovery runs this without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
