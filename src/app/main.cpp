// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSessionManager>
#include <QStringList>
#include <QTextStream>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Version.h"
#include "app/CommandLine.h"
#include "app/MainWindowWiring.h"
#include "app/PrebuiltTitleArt.h"
#include "app/ShellWiring.h"
#include "app/SoundNotice.h"
#include "forms/BoardWidget.h"
#include "forms/Form1.h"
#include "forms/FrmTitle.h"
#include "game/Game.h"
#include "platform/DeferredStyleIcons.h"
#include "platform/DesktopTools.h"
#include "platform/EndRequests.h"
#include "platform/FirstPaint.h"
#include "platform/FontWarmUp.h"
#include "platform/LazySound.h"
#include "platform/QtSettingsStore.h"
#include "platform/QtTexts.h"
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
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << tessaron::argumentText(argv[i]);
    const tessaron::GameCommandLine parsed = tessaron::parseGameCommandLine(arguments);
    switch (parsed.action) {
        case tessaron::GameCommandLine::Action::Help:
            std::fputs(tessaron::gameHelpText().toLocal8Bit().constData(), stdout);
            return 0;
        case tessaron::GameCommandLine::Action::Version:
            std::fputs(tessaron::gameVersionText().toLocal8Bit().constData(), stdout);
            return 0;
        case tessaron::GameCommandLine::Action::UsageError:
            std::fprintf(stderr, "tessaron: %s Try 'tessaron --help'.\n",
                         parsed.error.toLocal8Bit().constData());
            return 2;
        case tessaron::GameCommandLine::Action::Run: break;
    }

    // Fontconfig reads its configuration on a thread of its own while the display comes up.
    tessaron::FontWarmUp fonts;

    // Qt sees only the program name: its own options (-platform, -style ...) would otherwise
    // take a file name given after "--".
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARON_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessaron.Tessaron"));
    // The toolkit spreads the conversion of big pictures (a large window's frame) over pooled
    // threads; once a picture is out they go, instead of idling on for half a minute.
    QThreadPool::globalInstance()->setExpiryTimeout(1000);
    QTranslator* qtJapanese = tessaron::installQtJapanese(app);
    tessaron::DeferredStyleIcons::install();

    const std::vector<std::string>& args = parsed.files;
    const std::string commandLine = tessaron::commandLineText(args);

    // A copy already runs: it gets the command line, and nothing of this one is ever shown.
    tessaron::SingleInstance instance;
    // The folder's own bytes: a name that is no UTF-8 must not turn into another one.
    std::error_code cwdError;
    const std::string here = std::filesystem::current_path(cwdError).string();
    const std::string handOff = tessaron::handOffCommandLine(args, here);
    if (!instance.claim(tessaron::handOffBatches(handOff))) return 0;
    // From here the application outlives the warm-up thread: it is joined before the main window.
    fonts.applicationReady();

    // From here a signal no longer ends the program on the spot: it waits for the start-up to
    // finish and then ends it the normal way.
    tessaron::EndRequests endRequests;

    const tessaron::ShellPlaces places = tessaron::shellPlaces(QCoreApplication::applicationDirPath());

    // The title stays up for the whole start-up of the main window. The desktop maps it while
    // the main window is being built; its picture is out before anything else can show.
    tessaron::FrmTitle::usePrebuiltArtwork(tessaron::prebuiltTitleArt());
    auto title = std::make_unique<tessaron::FrmTitle>(tessaron::FrmTitle::kStartHeight);
    title->show();

    tessaron::Game game;
    tessaron::LazySound sound(tessaron::loadSoundModule);
    tessaron::QtSettingsStore store;
    tessaron::DesktopTools tools;
    fonts.join();
    tessaron::Form1 form(game, sound);
    form.setQtJapanese(qtJapanese);
    tessaron::installMainWindow(form);
    tessaron::installSoundNotice(form, sound);
    title->waitPainted();
    form.setAppPath(places.dataFolder);
    logCaptions(form);
    markFirstPaint(form);
    // The frame and the task switcher take the icon a moment after the first picture: reading
    // six pictures is nothing that picture needs.
    tessaron::afterFirstPaint(form.board(),
                              [&places] { QApplication::setWindowIcon(tessaron::programIcon(places)); });
    tessaron::ShellWiring shell(form, store, tools, places);
    // Once the settings are saved, a new start must find no one here to hand its command line to.
    shell.endProgram = [&instance] {
        instance.release();
        QCoreApplication::exit(0);
    };
    shell.progInit(commandLine);
    form.show();
    title.reset();

    instance.setReceiver(
        [&form](const QString& ch) {
            if (form.onKeyText) form.onKeyText(ch);
        },
        &form);

    // A signal, a logout or any other quit ends the way closing the window does: the channels
    // let go, the settings are saved (once: the shell keeps count), the program ends.
    const auto endNormally = [&form] { form.close(); };
    QObject::connect(&endRequests, &tessaron::EndRequests::requested, &form, endNormally);
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form, [endNormally](QSessionManager&) { endNormally(); },
        Qt::DirectConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&shell, endNormally] {
        if (!shell.saved()) endNormally();
    });
    endRequests.start();

    const int rc = app.exec();
    // Everything is saved and the socket is gone. Tearing down the sound back end and the
    // display connection can take a second or more, in which the window has long vanished;
    // the process ends here instead, so a restart right after quitting finds it gone.
    instance.release();
    std::fflush(nullptr);
    std::_Exit(rc);
}
