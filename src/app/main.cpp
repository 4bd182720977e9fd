#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>

#include <memory>

#include "engine/Game.h"
#include "forms/CellWidget.h"
#include "forms/Form1.h"
#include "forms/FrmTitle.h"
#include "forms/ShellWiring.h"
#include "platform/DesktopTools.h"
#include "platform/FirstPaint.h"
#include "platform/FontWarmUp.h"
#include "platform/QtSettingsStore.h"
#include "platform/LazySound.h"
#include "platform/SingleInstance.h"
#include "shell/KeyBuffer.h"
#include "shell/Startup.h"

namespace {

// For the program's own tests: every caption, one a line, to the file that
// TESSARON_CAPTION_LOG names.
void logCaptions(QWidget& window) {
    const QString path = qEnvironmentVariable("TESSARON_CAPTION_LOG");
    if (path.isEmpty()) return;
    auto write = [path](const QString& caption) {
        QFile f(path);
        if (!f.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream(&f) << caption << '\n';
    };
    write(window.windowTitle());
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, write);
}

// For the start-up benchmark: a line on stderr once the main window's first picture is out
// (TESSARON_STARTUP_MARK set); with the value "quit" the window then closes the ordinary way,
// after the work that waits for that picture has had its turn.
void markFirstPaint(tessaron::Form1& form) {
    if (!qEnvironmentVariableIsSet("TESSARON_STARTUP_MARK")) return;
    const bool quit = qEnvironmentVariable("TESSARON_STARTUP_MARK") == QLatin1String("quit");
    tessaron::afterFirstPaint(form.board(), [&form, quit] {
        std::fputs("tessaron: painted\n", stderr);
        std::fflush(stderr);
        if (quit) QTimer::singleShot(500, &form, &QWidget::close);
    });
}

}  // namespace

int main(int argc, char** argv) {
    tessaron::FontWarmUp fonts;
    QApplication app(argc, argv);
    // The toolkit spreads the conversion of big pictures (a large window's frame) over pooled
    // threads; once a picture is out they go, instead of idling on for half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(1000);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessaron.Tessaron"));

    std::vector<std::string> args;
    const QStringList qargs = QCoreApplication::arguments();
    for (qsizetype i = 1; i < qargs.size(); ++i) args.push_back(qargs[i].toStdString());
    const std::string commandLine = tessaron::commandLineText(args);

    // A copy already runs: it gets the command line, and nothing of this one is ever shown.
    tessaron::SingleInstance instance;
    const std::string handOff = tessaron::handOffCommandLine(args, QDir::currentPath().toStdString());
    if (!instance.claim(tessaron::handOffBatches(handOff))) return 0;
    // From here the application outlives the warm-up thread: it is joined before the main window.
    fonts.applicationReady();

    const tessaron::ShellPlaces places = tessaron::shellPlaces(QCoreApplication::applicationDirPath());

    // The title stays up for the whole start-up of the main window.
    auto title = std::make_unique<tessaron::FrmTitle>(tessaron::FrmTitle::kStartHeight);
    title->show();
    title->repaint();
    QCoreApplication::processEvents();

    tessaron::Game game;
    tessaron::LazySound sound(tessaron::loadSoundModule);
    tessaron::QtSettingsStore store;
    tessaron::DesktopTools tools;
    fonts.join();
    tessaron::Form1 form(game, sound);
    form.setAppPath(places.dataFolder);
    logCaptions(form);
    markFirstPaint(form);
    tessaron::ShellWiring shell(form, store, tools, places);
    shell.progInit(commandLine);
    form.show();
    title.reset();

    instance.setReceiver(
        [&form](const QString& ch) {
            if (form.onKeyText) form.onKeyText(ch);
        },
        &form);
    return app.exec();
}
