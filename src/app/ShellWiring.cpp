// SPDX-License-Identifier: MIT
#include "app/ShellWiring.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/MainMenu.h"
#include "files/BoardLinks.h"
#include "files/FileCommands.h"
#include "forms/BoardWidget.h"
#include "forms/CodeTexts.h"
#include "forms/Form1.h"
#include "forms/FrmTitle.h"
#include "forms/HelpViewer.h"
#include "forms/Language.h"
#include "platform/FirstPaint.h"
#include "play/FaceSets.h"
#include "play/Layout.h"
#include "shell/KeyBuffer.h"
#include "shell/Startup.h"

namespace tessaron {

namespace {

QString firstFile(std::initializer_list<QString> candidates) {
    for (const QString& c : candidates)
        if (QFileInfo(c).isFile()) return c;
    return {};
}

}  // namespace

ShellPlaces shellPlaces(const QString& appPath) {
    ShellPlaces p;
    p.appPath = appPath;
    p.dataFolder = QString::fromStdString(findDataFolder(appPath.toStdString()));
    p.helpFile = helpFileIn(p.dataFolder);
    // Beside the data in a build tree; in the icon theme of the prefix when installed.
    const QString theme = QDir::cleanPath(appPath + QStringLiteral("/../share/icons/hicolor/scalable"));
    p.icons.program = firstFile({p.dataFolder + QStringLiteral("/icons/tessaron.svg"),
                                 theme + QStringLiteral("/apps/tessaron.svg")})
                          .toStdString();
    p.icons.fileType = firstFile({p.dataFolder + QStringLiteral("/icons/application-x-tessaron-mission.svg"),
                                  theme + QStringLiteral("/mimetypes/application-x-tessaron-mission.svg")})
                           .toStdString();
    return p;
}

QIcon programIcon(const ShellPlaces& places) {
    // PNGs, which Qt reads without its SVG plugin; the theme of the prefix when installed.
    const QString theme = QDir::cleanPath(places.appPath + QStringLiteral("/../share/icons/hicolor"));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString name = QStringLiteral("/%1x%1/apps/tessaron.png").arg(size);
        const QString file =
            firstFile({places.dataFolder + QStringLiteral("/icons/hicolor") + name, theme + name});
        // Read as PNG by name: left to guess, the reader would load every image plugin there
        // is to ask each whether the file is its own.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage picture = file.isEmpty() ? QImage() : reader.read();
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

class ShellWiring::Effects final : public SettingEffects {
public:
    explicit Effects(ShellWiring& w) : w_(w) {}

    void fileLink() override { w_.scheduleFileLink(); }
    void applyFaceSet(int16_t) override {
        FaceSetAtStart(w_.form_.game(), w_.form_.sound(), w_.places_.dataFolder.toStdString());
    }
    void setTimerInterval(int16_t ms) override {
        // The stored value runs as it is; only a timer that would never wait is held back.
        w_.form_.timer()->setInterval(std::max<int>(1, ms));
    }
    // A stored ratio too large for this screen (another screen's, or a maximised window's)
    // comes back as the largest that fits.
    void resize(float ratio) override { w_.form_.Resize(w_.form_.fittingRatio(ratio)); }
    void moveWindow(int16_t left, int16_t top) override {
        Form1& f = w_.form_;
        std::vector<ScreenRect> screens;
        QList<QScreen*> all = QGuiApplication::screens();
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            all.removeAll(primary);
            all.prepend(primary);
        }
        for (QScreen* s : all) {
            const QRect r = s->availableGeometry();
            screens.push_back({r.x(), r.y(), r.width(), r.height()});
        }
        const QSize size = f.frameGeometry().size();
        const auto [x, y] = reachablePlace(static_cast<int>(std::lround(twipsToPixels(left))),
                                           static_cast<int>(std::lround(twipsToPixels(top))), size.width(),
                                           size.height(), screens);
        f.move(x, y);
    }
    // The common dialog takes its filter, default extension and folder each time it opens.
    void prepareCommonDialog() override {}
    std::optional<std::pair<double, double>> windowLeftTop() override {
        if (w_.windowPlaceKnown && !w_.windowPlaceKnown()) return std::nullopt;
        const QPoint p = w_.form_.pos();
        return std::make_pair(p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
    }

private:
    ShellWiring& w_;
};

bool platformReportsWindowPlace(const QString& platform) {
    return !platform.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

ShellWiring::ShellWiring(Form1& form, SettingsStore& store, ToolRunner& tools, ShellPlaces places,
                         QObject* parent)
    : QObject(parent), form_(form), store_(store), tools_(tools), places_(std::move(places)),
      effects_(std::make_unique<Effects>(*this)) {
    endProgram = [] { QCoreApplication::exit(0); };
    windowPlaceKnown = [] { return platformReportsWindowPlace(QGuiApplication::platformName()); };

    MainMenu::of(form_).join(this);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &form_);
    connect(f1, &QShortcut::activated, this, &ShellWiring::showHelp);

    // The window has told the channels "CLOSE" by now. The palette and the help go with it.
    form_.onClose = [this] {
        settingSave();
        if (endProgram) endProgram();
    };
    form_.onKeyText = [this](const QString& text) { keyText(text); };
}

ShellWiring::~ShellWiring() {
    form_.onClose = nullptr;
    form_.onKeyText = nullptr;
    delete help_.data();
}

void ShellWiring::progInit(const std::string& commandLine) {
    Game& g = form_.game();
    StartupSteps steps;
    steps.channelSetup = [this] { form_.setupChannels(); };
    // The design geometry is the layout's own from the window's construction on.
    steps.settingLoad = [this, &g] { SettingLoad(g, store_, places_.appPath.toStdString(), *effects_); };
    steps.commandOpen = [this, &g](const std::string& text) {
        CodeProblem refused;
        StartupCommandOpenLink(g, text, &refused);
        // Said once the window is up, so the message has a window to stand on.
        if (refused) QTimer::singleShot(0, this, [this, refused] { showCodeProblem(&form_, refused); });
    };
    // The language comes first, so whatever the start-up says is said in it.
    form_.setEnglish(englishFromSetting(store_.get(settings::Language.key)));
    ProgInit(g, commandLine, steps);
}

void ShellWiring::scheduleFileLink() {
    // Two child processes and a handful of files: nothing the first picture needs.
    if (linkPending_) return;
    linkPending_ = true;
    afterFirstPaint(form_.board(), [self = QPointer<ShellWiring>(this)] {
        if (self) self->runFileLink(true);
    });
}

void ShellWiring::runFileLink(bool persistNow) {
    if (!linkPending_) return;
    linkPending_ = false;
    const bool linked = FileLink(places_.appPath.toStdString(), places_.icons, desktopPlaces(), tools_);
    if (!linked || !persistNow) return;
    // Kept at once, not only at the exit like every other setting: a start after a crash or a
    // kill must not write the association all again.
    const AppSettingRecord& s = form_.game().AppSetting;
    SaveLinkSettings(s, store_);
    store_.flush();
}

void ShellWiring::endCommand() {
    settingSave();
    if (endProgram) endProgram();
}

void ShellWiring::settingSave() {
    if (saved_) return;
    saved_ = true;
    runFileLink(false);  // the save below keeps Link
    // Beside the designed keys; the designed save's flush puts it where it lasts.
    store_.set(settings::Language.key, settingOfLanguage(form_.english()));
    SettingSave(form_.game(), store_, *effects_);
}

void ShellWiring::keyText(const QString& text) {
    KeyHandOff handOff;
    Game& g = form_.game();
    handOff.commandOpen = [this, &g](const std::string& t) {
        CodeProblem refused;
        CommandOpenLink(g, t, &refused);
        if (refused) showCodeProblem(&form_, refused);
    };
    handOff.busy = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    KeyPressText(g, text.toStdString(), handOff);
}

void ShellWiring::showHelp() {
    if (!help_) {
        help_ = new HelpViewer(nullptr);
        help_->onLanguageChange = [this] {
            help_->loadContents(helpFileForLanguage(places_.helpFile, form_.english()));
        };
    }
    help_->showContents(helpFileForLanguage(places_.helpFile, form_.english()));
}

HelpViewer* ShellWiring::helpViewer() const { return help_.data(); }

void ShellWiring::showVersion() {
    FrmTitle title(FrmTitle::kVersionHeight, &form_);
    title.exec();
}

}  // namespace tessaron
