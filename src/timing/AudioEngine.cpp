#include "timing/AudioEngine.h"

#include "platform/RegularFile.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <new>

AudioEngine* AudioEngine::s_instance = nullptr;

namespace {

// Frames per callback: about 12 ms at 44.1 kHz, so the position the playback clock reads moves in small steps.
constexpr Uint16 kDeviceBufferFrames = 512;
// Frames decoded per read while loading.
constexpr sf_count_t kDecodeChunkFrames = 16384;

// The decoded file: interleaved 16-bit frames at the file's own rate.
struct DecodedSound {
    std::vector<int16_t> samples;
    int rate = 0;
    int channels = 0;
    uint64_t frames = 0;
};

// 0 on success, else one of the negative codes of AudioEngine. The rate is set as soon as it is known.
int DecodeFile(const wxString& path, DecodedSound& sound)
{
    // A pipe or a device would hold the open, or the reads, for as long as nothing is written to it.
    if (!qvt::platform::IsRegularFile(path))
        return AudioEngine::kErrorNotAFile;
    if (wxFileName::GetSize(path) == 0)
        return AudioEngine::kErrorEmpty;
    SF_INFO info;
    std::memset(&info, 0, sizeof(info));
    const wxScopedCharBuffer utf8 = path.utf8_str();
    SNDFILE* file = sf_open(utf8.data(), SFM_READ, &info);
    if (!file) {
        const int error = sf_error(nullptr);
        return error > 0 ? -error : -SF_ERR_SYSTEM;
    }
    int result = 0;
    sound.rate = info.samplerate;
    if (info.channels <= 0 || info.channels > 8 || info.samplerate <= 0) {
        result = -SF_ERR_UNSUPPORTED_ENCODING;
    } else if (info.samplerate < AudioEngine::kLowestRate || info.samplerate > AudioEngine::kHighestRate) {
        result = AudioEngine::kErrorSampleRate;
    } else {
        try {
            std::vector<int16_t> chunk(static_cast<size_t>(kDecodeChunkFrames) * info.channels);
            if (info.frames > 0 && info.frames < (int64_t(1) << 33))
                sound.samples.reserve(static_cast<size_t>(info.frames) * info.channels);
            sf_count_t read;
            while ((read = sf_readf_short(file, chunk.data(), kDecodeChunkFrames)) > 0)
                sound.samples.insert(sound.samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
            const int error = sf_error(file);
            if (error != SF_ERR_NO_ERROR)
                result = -error;
        } catch (const std::bad_alloc&) {
            result = AudioEngine::kErrorOutOfMemory;
        } catch (const std::length_error&) {
            result = AudioEngine::kErrorOutOfMemory;
        }
    }
    sf_close(file);
    if (result != 0)
        return result;
    sound.channels = info.channels;
    sound.frames = sound.samples.size() / static_cast<size_t>(info.channels);
    if (sound.frames == 0)
        return AudioEngine::kErrorNoFrames;
    return 0;
}

// Why a load failed with the code, in a sentence for the user.
wxString DescribeFailure(int code, const wxString& path, int rate)
{
    switch (code) {
    case AudioEngine::kErrorNotAFile:
        return _("It") + " " + qvt::platform::DescribeFileKind(qvt::platform::GetFileKind(path));
    case AudioEngine::kErrorEmpty: return _("It is empty.");
    case -SF_ERR_UNSUPPORTED_ENCODING: return _("Its sound is stored in a way that Quorvant cannot play.");
    case AudioEngine::kErrorNoFrames: return _("It holds no sound.");
    case AudioEngine::kErrorSampleRate:
        return wxString::Format(_("Its sample rate of %d Hz is one that no audio output plays (Quorvant plays %d "
                                  "to %d Hz)."),
                                rate, AudioEngine::kLowestRate, AudioEngine::kHighestRate);
    case AudioEngine::kErrorOutOfMemory: return _("It is too long to be held in memory.");
    case AudioEngine::kErrorDevice: return _("No audio output of this computer can play it.");
    case AudioEngine::kErrorNoAudioOutput: return _("The sound system of this computer could not be started.");
    default: break;
    }
    // The decoder's own numbers do not tell a file of another kind from a damaged one (its log line has them).
    return _("It is not a sound file that Quorvant can play (such as MP3, WAV, FLAC or Ogg), or it is damaged.");
}

} // namespace

AudioEngine* AudioEngine::GetInstance()
{
    if (!s_instance)
        s_instance = new AudioEngine();
    return s_instance;
}

void AudioEngine::DestroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

AudioEngine::AudioEngine()
{
    InitEngine();
}

AudioEngine::~AudioEngine()
{
    Uninit();
}

int64_t AudioEngine::MsToFrames(int64_t ms, int rate)
{
    return rate > 0 ? ms * rate / 1000 : 0;
}

uint64_t AudioEngine::FramesToMs(uint64_t frames, int rate)
{
    return rate > 0 ? frames * 1000 / static_cast<uint64_t>(rate) : 0;
}

void AudioEngine::InitEngine()
{
    // The audio subsystem brings SDL's events with it, which would take SIGINT and SIGTERM over to post a quit
    // event that nothing here reads: the program then no longer ended when the system or the user asked it to.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_engineReady = true;
        m_usingDummyDriver = std::strcmp(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "", "dummy") == 0;
        return;
    }
    wxLogDebug("AudioEngine::InitEngine - no audio driver started (%s), music plays silently", SDL_GetError());
    if (SDL_AudioInit("dummy") == 0) {
        m_engineReady = true;
        m_usingDummyDriver = true;
    }
}

void AudioEngine::Uninit()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseSound();
    if (m_engineReady) {
        if (SDL_WasInit(SDL_INIT_AUDIO))
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        else
            SDL_AudioQuit();
    }
    m_engineReady = false;
}

SDL_AudioDeviceID AudioEngine::OpenDevice(int rate, int channels)
{
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(channels);
    wanted.samples = kDeviceBufferFrames;
    wanted.callback = &AudioEngine::AudioCallback;
    wanted.userdata = this;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts our format, rate and channels to the hardware's.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0 && !m_usingDummyDriver && m_device == 0) {
        // A driver that starts but has no device behind it (a machine without sound): play silently. Switching
        // drivers closes every device, so it is done only while no sound is loaded.
        wxLogDebug("AudioEngine::OpenDevice - no audio device (%s), music plays silently", SDL_GetError());
        if (SDL_AudioInit("dummy") == 0) {
            m_usingDummyDriver = true;
            device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        }
    }
    return device;
}

void AudioEngine::ReleaseSound()
{
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);  // joins the audio thread
        m_device = 0;
    }
    m_running = false;
    m_cursor = 0;
    m_samples.clear();
    m_samples.shrink_to_fit();
    m_rate = 0;
    m_channels = 0;
    m_totalFrames = 0;
    m_loaded = false;
    m_playing = false;
    m_paused = false;
    m_filePath.clear();
    m_lengthMs = 0;
}

bool AudioEngine::LoadFile(const wxString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    DecodedSound sound;
    int result = m_engineReady ? DecodeFile(path, sound) : kErrorNoAudioOutput;
    SDL_AudioDeviceID device = 0;
    if (result == 0) {
        // Opened before the old sound is released, so the old music stays when no device takes the new one.
        device = OpenDevice(sound.rate, sound.channels);
        if (device == 0 && m_device != 0) {
            // Drivers with a single output (the dummy one among them) open one device at a time.
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
            device = OpenDevice(sound.rate, sound.channels);
            if (device == 0) {
                m_device = OpenDevice(m_rate, m_channels);
                if (m_device == 0)
                    ReleaseSound();  // nothing can play the old music any more
                else if (m_running)
                    SDL_PauseAudioDevice(m_device, 0);
            }
        }
        if (device == 0)
            result = kErrorDevice;
    }
    if (result != 0) {
        wxLogError("Failed to load audio file: %s (error: %d)", path, result);
        m_loadFailure = DescribeFailure(result, path, sound.rate);
        return false;
    }
    m_loadFailure.clear();

    ReleaseSound();
    m_samples = std::move(sound.samples);
    m_rate = sound.rate;
    m_channels = sound.channels;
    m_totalFrames = sound.frames;
    m_device = device;
    m_gain = static_cast<float>(m_volume);
    m_filePath = path;
    m_loaded = true;
    m_lengthMs = FramesToMs(m_totalFrames, m_rate);
    return true;
}

wxString AudioEngine::GetLoadFailure()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadFailure;
}

void AudioEngine::Unload()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseSound();
}

void AudioEngine::SetCursor(uint64_t frame)
{
    SDL_LockAudioDevice(m_device);
    m_cursor = frame;
    SDL_UnlockAudioDevice(m_device);
}

bool AudioEngine::Play()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded)
        return false;
    SDL_LockAudioDevice(m_device);
    if (m_cursor.load() >= m_totalFrames)
        m_cursor = 0;
    m_running = true;
    SDL_UnlockAudioDevice(m_device);
    SDL_PauseAudioDevice(m_device, 0);
    m_playing = true;
    m_paused = false;
    return true;
}

bool AudioEngine::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded || !m_playing)
        return false;
    SDL_PauseAudioDevice(m_device, 1);  // waits for a running callback
    m_running = false;
    m_playing = false;
    m_paused = true;
    return true;
}

bool AudioEngine::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded)
        return false;
    SDL_PauseAudioDevice(m_device, 1);
    m_running = false;
    SetCursor(0);
    m_playing = false;
    m_paused = false;
    return true;
}

bool AudioEngine::SeekMs(int64_t ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded)
        return false;
    const int64_t frame = MsToFrames(ms, m_rate);
    if (frame < 0)
        return false;
    SetCursor(std::min<uint64_t>(static_cast<uint64_t>(frame), m_totalFrames));
    return true;
}

int64_t AudioEngine::GetPositionMs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_loaded)
        return 0;
    return static_cast<int64_t>(FramesToMs(m_cursor.load(), m_rate));
}

int64_t AudioEngine::GetLengthMs()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded ? static_cast<int64_t>(m_lengthMs) : 0;
}

void AudioEngine::SetVolume(double volume)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_loaded)
        m_gain = static_cast<float>(volume);
    m_volume = volume;
}

double AudioEngine::GetVolume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volume;
}

bool AudioEngine::IsLoaded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded;
}

bool AudioEngine::IsPlaying()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded && m_running.load();
}

bool AudioEngine::IsPaused()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded && !m_playing && m_paused;
}

wxString AudioEngine::GetFilePath()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_filePath;
}

int AudioEngine::GetSampleRate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loaded ? m_rate : 0;
}

double AudioEngine::GetSoundVolume()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gain.load();
}

void AudioEngine::AudioCallback(void* userdata, Uint8* stream, int length)
{
    static_cast<AudioEngine*>(userdata)->Fill(stream, length);
}

// On SDL's audio thread, with SDL's device lock held.
void AudioEngine::Fill(Uint8* stream, int length)
{
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m_channels);
    const uint64_t wanted = frameBytes ? static_cast<uint64_t>(length) / frameBytes : 0;
    uint64_t copied = 0;
    if (m_running.load()) {
        const uint64_t cursor = m_cursor.load();
        copied = cursor < m_totalFrames ? std::min(wanted, m_totalFrames - cursor) : 0;
        const float gain = m_gain.load();
        const int16_t* source = m_samples.data() + cursor * static_cast<uint64_t>(m_channels);
        int16_t* target = reinterpret_cast<int16_t*>(stream);
        const size_t count = static_cast<size_t>(copied) * static_cast<size_t>(m_channels);
        if (gain == 1.0f) {
            std::memcpy(target, source, count * sizeof(int16_t));
        } else {
            for (size_t i = 0; i < count; ++i) {
                const float scaled = source[i] * gain;
                target[i] = static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
            }
        }
        m_cursor = cursor + copied;
        if (cursor + copied >= m_totalFrames)
            m_running = false;  // ran to its end: rests there, the playing flag stays
    }
    std::memset(stream + copied * frameBytes, 0, static_cast<size_t>(length) - copied * frameBytes);
}
