// SPDX-License-Identifier: MIT
#include "platform/QtSound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace tessaron {

namespace {

bool validChannel(int channel) { return channel >= 0 && channel < 3; }

}  // namespace

QtSound::QtSound() : hasDevice_(!QMediaDevices::audioOutputs().isEmpty()) {}

QtSound::~QtSound() = default;

void QtSound::setWait(int, bool) {}  // commands never hold up the caller

void QtSound::setFileName(int channel, const std::string& path) {
    if (validChannel(channel)) fileName_[channel] = path;
}

void QtSound::command(int channel, const std::string& word) {
    if (!validChannel(channel) || !hasDevice_) return;
    auto& effect = effect_[channel];
    if (word == "OPEN") {
        const QString path = QString::fromStdString(fileName_[channel]);
        // A missing file leaves the channel silent.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            effect.reset();
            return;
        }
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effect->setVolume(0.8f);
    } else if (word == "CLOSE") {
        effect.reset();
    } else if (!effect) {
        return;
    } else if (word == "STOP") {
        effect->stop();
    } else if (word == "PLAY") {
        effect->play();  // from the start; "PREV" has nothing to do on an effect
    }
}

void QtSound::refresh(int) {}

}  // namespace tessaron
