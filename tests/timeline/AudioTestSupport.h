#pragma once
// Short music files made on the spot with libsndfile, and SDL's silent dummy output for every test that touches
// the audio engine.

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace qvt::test {

// The audio engine plays into SDL's dummy driver: silent, with a position that advances with the clock.
inline void UseSilentAudio()
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

enum class AudioFormat { Wav, Flac, Mp3 };

// Writes a 440 Hz tone of the given length; false when libsndfile cannot write the format.
inline bool WriteTone(const std::string& path, AudioFormat format, int rate, int channels, int milliseconds)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    switch (format) {
    case AudioFormat::Wav: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; break;
    case AudioFormat::Flac: info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16; break;
    case AudioFormat::Mp3: info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; break;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    const sf_count_t frames = static_cast<sf_count_t>(rate) * milliseconds / 1000;
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = 0.25f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return written;
}

} // namespace qvt::test
