#include "forms/FrmFile.h"

#include "forms/Design.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "forms/Texts.h"
#include "forms/TileArt.h"

namespace tessaron {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
constexpr const char* kContext = "FrmFile";

// The chooser's captions, made by its logic.
[[maybe_unused]] constexpr const char* kCaptionsForTranslators[] = {
    QT_TRANSLATE_NOOP("FrmFile", "ゲームの保存"),
    QT_TRANSLATE_NOOP("FrmFile", "保存"),
    QT_TRANSLATE_NOOP("FrmFile", "ゲームを開く"),
    QT_TRANSLATE_NOOP("FrmFile", "開く"),
};

// A designed text of this window, in the language now chosen.
QString qs(const char* s) { return texts::tx(kContext, s); }

// The design's sizes are in twips, 15 to a pixel.
constexpr int px(int twips) { return twips / 15; }

constexpr int kPreviewPitch = px(240);

QFont japaneseFont(const QFont& base) {
    QFont f = base;
    f.setFamilies(design::pGothicFamilies());
    return f;
}

QFont atLeast(QFont f, qreal points) {
    if (f.pointSizeF() > 0 && f.pointSizeF() < points) f.setPointSizeF(points);
    return f;
}

}  // namespace

// --- preview ---

PreviewCells::PreviewCells(const Game& game, QWidget* parent) : QWidget(parent), game_(game) {
    codes_.fill(TileEmpty);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PreviewCells::setCodes(const std::array<int16_t, kCellCount>& codes) {
    codes_ = codes;
    update();
}

QSize PreviewCells::sizeHint() const {
    // Grows with the font the lists beside it are set in, never below the design's pitch.
    const int cell = std::max(kPreviewPitch, static_cast<int>(std::lround(fontMetrics().height() * 1.4)));
    return QSize(8 * cell, 8 * cell);
}

QSize PreviewCells::minimumSizeHint() const { return QSize(8 * kPreviewPitch, 8 * kPreviewPitch); }

void PreviewCells::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int cell = std::min(width(), height()) / 8;
    p.fillRect(QRect(0, 0, 8 * cell, 8 * cell), Qt::black);
    for (int i = 0; i < kCellCount; ++i) {
        const int code = codes_[i];
        if (!isPictureCode(code)) continue;
        const QRectF r((i % 8) * cell, (i / 8) * cell, cell, cell);
        art::paintPicture(p, r, game_.PictureSet[code]);
    }
}

// --- the chooser window ---

FrmFile::FrmFile(Game& game, QWidget* parent) : QDialog(parent), game_(game), chooser_(game) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(japaneseFont(font()));
    buildControls();

    chooser_.load();
    // The chooser's own captions, translated where they are shown.
    setWindowTitle(texts::tx(kContext, chooser_.windowCaption()));
    CmdExec->setText(texts::tx(kContext, chooser_.execCaption()));
    showName();
    {
        const QSignalBlocker block(CmbFileType);
        CmbFileType->setCurrentText(qs(chooser_.pattern()));
    }
    fillDrives();
    showFolder();
    showFiles();
    showPreview();

    connect(File, &QLineEdit::textChanged, this, [this](const QString& text) {
        chooser_.nameChanged(text.toStdString());
        CmdExec->setEnabled(chooser_.execEnabled());
    });
    connect(CmdExec, &QPushButton::clicked, this, &FrmFile::FileExec);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmFile::FileCancel);
    connect(FlbFile, &QListWidget::currentRowChanged, this, &FrmFile::fileChosen);
    connect(FlbFile, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { fileChosen(FlbFile->row(item)); });
    connect(FlbFile, &QListWidget::itemDoubleClicked, this, &FrmFile::FileExec);
    connect(DirDirectory, &QTreeWidget::itemDoubleClicked, this, &FrmFile::folderChosen);
    connect(drvDrive, &QComboBox::activated, this, &FrmFile::driveChosen);
    connect(CmbFileType, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        chooser_.setPattern(text.toStdString());
        showFiles();
    });

    // Every key passes the window first: Escape cancels and Enter acts, whichever control has
    // the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    File->setFocus();
}

void FrmFile::buildControls() {
    Label4 = new QLabel(qs(QT_TRANSLATE_NOOP("FrmFile", "ﾌｧｲﾙ名")), this);
    File = new QLineEdit(QStringLiteral("*.*"), this);
    File->setFont(atLeast(font(), 11.25));
    File->setMinimumWidth(px(2295));

    DirDirectory = new QTreeWidget(this);
    DirDirectory->setHeaderHidden(true);
    DirDirectory->setRootIsDecorated(false);
    DirDirectory->setItemsExpandable(false);
    DirDirectory->setExpandsOnDoubleClick(false);
    DirDirectory->setIndentation(std::max(8, fontMetrics().averageCharWidth()));
    DirDirectory->setMinimumSize(px(1815), px(2340));
    DirDirectory->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DirDirectory->header()->setStretchLastSection(false);

    FlbFile = new QListWidget(this);
    FlbFile->setFont(atLeast(font(), 11.25));
    FlbFile->setMinimumSize(px(1935), px(2310));

    Label3 = new QLabel(qs(QT_TRANSLATE_NOOP("FrmFile", "ﾄﾞﾗｲﾌﾞ")), this);
    drvDrive = new QComboBox(this);
    drvDrive->setMinimumWidth(px(2415));
    LblFileType = new QLabel(qs(QT_TRANSLATE_NOOP("FrmFile", "ﾌｧｲﾙの種類")), this);
    CmbFileType = new QComboBox(this);
    CmbFileType->setEditable(true);
    CmbFileType->setInsertPolicy(QComboBox::NoInsert);
    CmbFileType->addItems({QStringLiteral("*.tsm"), QStringLiteral("*.*")});
    CmbFileType->setMinimumWidth(px(1335));

    CmdExec = new QPushButton(qs(QT_TRANSLATE_NOOP("FrmFile", "実行")), this);
    CmdExec->setEnabled(false);
    CmdCancel = new QPushButton(qs(QT_TRANSLATE_NOOP("FrmFile", "ｷｬﾝｾﾙ")), this);
    // Enter is the focused control's (see eventFilter), never a default button's.
    for (QPushButton* b : {CmdExec, CmdCancel}) {
        b->setAutoDefault(false);
        b->setMinimumSize(px(735), px(375));
    }

    Label2 = new QLabel(qs(QT_TRANSLATE_NOOP("FrmFile", "得点")), this);
    TxtScore = new QLabel(this);
    Label1 = new QLabel(qs(QT_TRANSLATE_NOOP("FrmFile", "名前")), this);
    TxtName = new QLabel(this);
    // The name comes from whatever file was clicked: text, never markup.
    TxtName->setTextFormat(Qt::PlainText);
    // A long holder name is cut at the window's edge rather than widening the window.
    TxtName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ImgTile = new PreviewCells(game_, this);

    // Every control has a name a reader can say; a label names the control beside it.
    Label4->setBuddy(File);
    Label3->setBuddy(drvDrive);
    LblFileType->setBuddy(CmbFileType);
    File->setAccessibleName(Label4->text());
    drvDrive->setAccessibleName(Label3->text());
    CmbFileType->setAccessibleName(LblFileType->text());
    DirDirectory->setAccessibleName(qs(QT_TRANSLATE_NOOP("FrmFile", "ﾌｫﾙﾀﾞ")));
    FlbFile->setAccessibleName(qs(QT_TRANSLATE_NOOP("FrmFile", "ﾌｧｲﾙ")));
    TxtScore->setAccessibleDescription(Label2->text());
    TxtName->setAccessibleDescription(Label1->text());
    ImgTile->setAccessibleName(qs(QT_TRANSLATE_NOOP("FrmFile", "問題のﾌﾟﾚﾋﾞｭｰ")));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Label4);
    nameRow->addWidget(File, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(DirDirectory, 1);
    lists->addWidget(FlbFile, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(nameRow);
    left->addLayout(lists, 1);

    auto* info = new QGridLayout;
    info->addWidget(Label2, 0, 0);
    info->addWidget(TxtScore, 0, 1);
    info->addWidget(Label1, 1, 0);
    info->addWidget(TxtName, 1, 1);
    info->setColumnStretch(1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(info);
    right->addWidget(ImgTile, 0, Qt::AlignLeft | Qt::AlignTop);
    right->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label3);
    bottom->addWidget(drvDrive, 1);
    bottom->addSpacing(px(120));
    bottom->addWidget(LblFileType);
    bottom->addWidget(CmbFileType);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdExec);
    buttons->addWidget(CmdCancel);
    buttons->addStretch(1);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(px(120), px(120), px(120), px(120));
    root->addLayout(top, 1);
    root->addLayout(bottom);
    root->addLayout(buttons);
    root->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmFile::fillDrives() {
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString root = v.rootPath();
        if (!QFileInfo(root).isDir() || roots.contains(root)) continue;
        roots << root;
    }
    roots.removeAll(QStringLiteral("/"));
    roots.sort();
    roots.prepend(QStringLiteral("/"));
    const QSignalBlocker block(drvDrive);
    drvDrive->clear();
    for (const QString& root : roots) {
        const QString name = QStorageInfo(root).name();
        drvDrive->addItem(name.isEmpty() ? root : root + QStringLiteral(" [") + name + QLatin1Char(']'), root);
    }
    selectDriveOfFolder();
}

void FrmFile::selectDriveOfFolder() {
    const QString folder = qs(chooser_.folder());
    const QString root = QStorageInfo(folder).rootPath();
    int best = 0;
    qsizetype bestLength = -1;
    for (int i = 0; i < drvDrive->count(); ++i) {
        const QString r = drvDrive->itemData(i).toString();
        if (r == root) {
            best = i;
            break;
        }
        const bool under = r == QStringLiteral("/") || folder == r || folder.startsWith(r + QLatin1Char('/'));
        if (under && r.size() > bestLength) {
            best = i;
            bestLength = r.size();
        }
    }
    const QSignalBlocker block(drvDrive);
    drvDrive->setCurrentIndex(best);
}

void FrmFile::showName() {
    const QString text = qs(chooser_.nameText());
    if (File->text() != text) {
        const QSignalBlocker block(File);
        File->setText(text);
    }
    CmdExec->setEnabled(chooser_.execEnabled());
}

void FrmFile::showPreview() {
    const PreviewState& p = chooser_.preview();
    ImgTile->setCodes(p.codes);
    TxtScore->setText(qs(p.score));
    TxtName->setText(qs(p.name));
    TxtName->setToolTip(p.name.empty() ? QString() : Qt::convertFromPlainText(qs(p.name), Qt::WhiteSpaceNormal));
}

void FrmFile::showFolder() {
    const QSignalBlocker block(DirDirectory);
    DirDirectory->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* current = nullptr;
    for (const FolderEntry& e : chooser_.folderEntries()) {
        auto* item = current ? new QTreeWidgetItem(current) : parent ? new QTreeWidgetItem(parent)
                                                                     : new QTreeWidgetItem(DirDirectory);
        item->setText(0, qs(e.label));
        item->setData(0, Qt::UserRole, qs(e.path));
        item->setIcon(0, current ? closed : open);
        item->setToolTip(0, qs(e.path));
        if (!current) parent = item;
        if (e.current) current = item;
    }
    DirDirectory->expandAll();
    if (current) {
        DirDirectory->setCurrentItem(current);
        DirDirectory->scrollToItem(current);
    }
}

void FrmFile::showFiles() {
    const QSignalBlocker block(FlbFile);
    FlbFile->clear();
    for (const std::string& name : chooser_.fileEntries()) FlbFile->addItem(qs(name));
    FlbFile->setCurrentRow(-1);
}

void FrmFile::driveChosen(int index) {
    const QString root = drvDrive->itemData(index).toString();
    if (!chooser_.enterFolder(root.toStdString())) {
        // A drive that cannot be listed: back to the drive of the listed folder, no message.
        selectDriveOfFolder();
        chooser_.enterFolder(chooser_.folder());
        return;
    }
    showFolder();
    showFiles();
}

void FrmFile::folderChosen(QTreeWidgetItem* item) {
    if (!item) return;
    // A folder that has gone away meanwhile leaves the lists on the folder they show, renewed.
    chooser_.enterFolder(item->data(0, Qt::UserRole).toString().toStdString());
    showFolder();
    showFiles();
    selectDriveOfFolder();
}

void FrmFile::fileChosen(int row) {
    QListWidgetItem* item = FlbFile->item(row);
    if (!item) return;
    chooser_.fileClicked(item->text().toStdString());
    showName();
    showPreview();
}

void FrmFile::FileExec() {
    chooser_.FileExec();
    showName();
    accept();
}

void FrmFile::FileCancel() {
    chooser_.FileCancel();
    reject();
}

void FrmFile::done(int result) {
    // Closed through the frame (or any way but the two buttons' own): a cancel.
    if (result != QDialog::Accepted && chooser_.outcome() == Chooser::Outcome::Running) chooser_.FileCancel();
    QDialog::done(result);
}

bool FrmFile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A list that drops down from a combo box keeps its own keys.
        const auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() != this) return QDialog::eventFilter(watched, event);
        if (key->key() == Qt::Key_Escape) {
            FileCancel();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == File || watched == FlbFile) {
                FileExec();
            } else if (watched == DirDirectory) {
                folderChosen(DirDirectory->currentItem());
            } else if (auto* button = qobject_cast<QPushButton*>(watched)) {
                button->click();
            }
            return true;  // the file-type box applies its text as it is typed
        }
    } else if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched == File) {
            QTimer::singleShot(0, File, [this] { File->selectAll(); });
        } else if (watched == FlbFile && FlbFile->currentRow() < 0 && FlbFile->count() > 0 &&
                   (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
            FlbFile->setCurrentRow(0);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tessaron
