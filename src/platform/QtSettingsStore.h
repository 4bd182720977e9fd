// SPDX-License-Identifier: MIT
#pragma once
// The per-user settings store on QSettings: an INI file, organisation and application
// "Tessaron", every value under group "Settings" as text.
//
// Only a regular file is read or written. A link, a pipe, a device or a folder in its place is
// treated like a missing file: the defaults apply, start-up goes on (a pipe would block it for
// ever), nothing is written through it, and it is named once on stderr.
#include <QString>
#include <QVariantMap>
#include <QStringList>

#include "shell/Settings.h"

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
    bool refused() const { return refused_; }

private:
    bool usable();

    QString file_;
    QVariantMap values_;   // what the file held, then what was set
    QStringList changed_;  // keys set since the last flush, in order
    bool refused_ = false;
};

}  // namespace tessaron
