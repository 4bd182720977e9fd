#include "platform/QtSettingsStore.h"

#include <QSettings>
#include <QStringList>

namespace tessaron {

namespace {

QString keyOf(const std::string& key) { return QStringLiteral("Settings/") + QString::fromStdString(key); }

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Tessaron"), QStringLiteral("Tessaron"))) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::string> QtSettingsStore::get(const std::string& key) {
    const QString k = keyOf(key);
    if (!settings_->contains(k)) return std::nullopt;
    const QVariant v = settings_->value(k);
    // A hand-edited value with an unquoted comma reads back as a list; it meant the whole text.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(',')).toStdString();
    // Anything else that is no text (an "@Rect(...)" typed by hand) gives a text that converts
    // to nothing, so numbers fall back to their default.
    if (!v.canConvert<QString>()) return std::string();
    return v.toString().toStdString();
}

void QtSettingsStore::set(const std::string& key, const std::string& text) {
    settings_->setValue(keyOf(key), QString::fromStdString(text));
}

void QtSettingsStore::flush() { settings_->sync(); }

QString QtSettingsStore::fileName() const { return settings_->fileName(); }

}  // namespace tessaron
