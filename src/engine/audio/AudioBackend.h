// What the audio sources need of whatever makes the sound. Sources keep their own state on
// the engine's clock; a back end only mirrors it: start a clip on a channel (from an offset),
// pause, resume, stop, set a volume, place it left or right. Channels are numbered by the back
// end; a source keeps one reserved for its clip and borrows others for its one-shots.
#pragma once

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // False for the silent back end: nothing is mirrored at all.
    virtual bool audible() const = 0;

    // A channel kept for one owner until released; -1 when none can be had.
    virtual int ReserveChannel() = 0;
    // A channel for one play; given back with ReleaseChannel once the play is over.
    virtual int BorrowChannel() = 0;
    virtual void ReleaseChannel(int channel) = 0;

    // Starts the clip on the channel, `offset` seconds in, placed at `pan` (-1 left, 0 the
    // middle, 1 right). False when it cannot sound (the data did not decode); the source's own
    // state is not affected.
    virtual bool Start(int channel, AudioClip& clip, double offset, bool loop, float volume, float pan) = 0;
    virtual void Stop(int channel) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Lets a looping play end after `seconds` more.
    virtual void StopAfter(int channel, double seconds) = 0;
    virtual bool IsSounding(int channel) const = 0;
    // Drops what the back end decoded for a clip (its channels are already stopped).
    virtual void ReleaseClip(AudioClip& clip) = 0;
};

// No sound: headless runs, tests, and machines where the audio device cannot open.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool audible() const override { return false; }
    int ReserveChannel() override { return -1; }
    int BorrowChannel() override { return -1; }
    void ReleaseChannel(int) override {}
    bool Start(int, AudioClip&, double, bool, float, float) override { return false; }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    void StopAfter(int, double) override {}
    bool IsSounding(int) const override { return false; }
    void ReleaseClip(AudioClip&) override {}
};

}  // namespace engine
