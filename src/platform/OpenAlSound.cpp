// SPDX-License-Identifier: MIT
#include "platform/OpenAlSound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/WavFile.h"

namespace tessaron {

namespace {

bool validChannel(int channel) { return channel >= 0 && channel < 3; }

constexpr float kGain = 0.8f;

}  // namespace

OpenAlSound::OpenAlSound() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return;
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    alGetError();
    alGenSources(3, source_.data());
    if (alGetError() != AL_NO_ERROR) {
        source_ = {};
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    for (unsigned source : source_) alSourcef(source, AL_GAIN, kGain);
}

OpenAlSound::~OpenAlSound() {
    if (!context_) return;
    for (unsigned source : source_) alSourceStop(source);
    alDeleteSources(3, source_.data());
    for (const auto& [path, buffer] : buffers_)
        if (buffer) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlSound::setWait(int, bool) {}  // commands never hold up the caller

void OpenAlSound::setFileName(int channel, const std::string& path) {
    if (validChannel(channel)) fileName_[channel] = path;
}

unsigned OpenAlSound::bufferFor(const std::string& path) {
    if (const auto it = buffers_.find(path); it != buffers_.end()) return it->second;
    unsigned buffer = 0;
    if (const auto wav = WavFile::read(path)) {
        const ALenum format = wav->channels == 1
                                  ? (wav->bitsPerSample == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16)
                                  : (wav->bitsPerSample == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16);
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() == AL_NO_ERROR) {
            alBufferData(buffer, format, wav->samples.data(), static_cast<ALsizei>(wav->samples.size()),
                         wav->sampleRate);
            if (alGetError() != AL_NO_ERROR) {
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        } else {
            buffer = 0;
        }
    }
    // A file that cannot be read is not tried again on every open.
    buffers_.emplace(path, buffer);
    return buffer;
}

void OpenAlSound::command(int channel, const std::string& word) {
    if (!validChannel(channel) || !context_) return;
    const unsigned source = source_[channel];
    if (word == "OPEN") {
        alSourceStop(source);
        // A missing or damaged file leaves the channel silent.
        const unsigned buffer = fileName_[channel].empty() ? 0 : bufferFor(fileName_[channel]);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        open_[channel] = buffer != 0;
    } else if (word == "CLOSE") {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        open_[channel] = false;
    } else if (!open_[channel]) {
        return;
    } else if (word == "STOP") {
        alSourceStop(source);
    } else if (word == "PLAY") {
        // From the start, cutting off whatever the channel was playing; "PREV" has nothing
        // to do on a buffer played whole.
        alSourceRewind(source);
        alSourcePlay(source);
    }
}

void OpenAlSound::refresh(int) {}

}  // namespace tessaron
