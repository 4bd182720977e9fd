#include <QApplication>

#include "engine/Game.h"
#include "forms/Form1.h"
#include "platform/QtSound.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tessaron::Game game;
    tessaron::QtSound sound;
    tessaron::Form1 form(game, sound);
    form.setAppPath(QCoreApplication::applicationDirPath());
    form.setupChannels();
    form.applyAppSetting();
    game.setCaption("Tessaron - (無題)");
    form.show();
    return app.exec();
}
