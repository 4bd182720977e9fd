#pragma once
// The per-user settings store on QSettings: an INI file, organisation and application
// "Tessaron", every value under group "Settings" as text.
#include <QString>
#include <memory>

#include "shell/Settings.h"

class QSettings;

namespace tessaron {

class QtSettingsStore final : public SettingsStore {
public:
    // The user's own store (under $XDG_CONFIG_HOME/Tessaron).
    QtSettingsStore();
    // A store in the given INI file.
    explicit QtSettingsStore(const QString& iniFile);
    ~QtSettingsStore() override;

    std::optional<std::string> get(const std::string& key) override;
    void set(const std::string& key, const std::string& text) override;
    void flush() override;
    QString fileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace tessaron
