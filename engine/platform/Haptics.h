#pragma once

// The device's haptics: preset impact patterns. Counts the pulses it was asked to play, so
// that tests and the state dump can see them whatever the backend.
class Haptics
{
public:
    enum class ePreset
    {
        LIGHT_IMPACT,
        RIGID_IMPACT,
    };

    virtual ~Haptics() = default;

    void Play(ePreset preset)
    {
        ++pulsesPlayed;
        Pulse(preset);
    }
    int PulsesPlayed() const { return pulsesPlayed; }

protected:
    // The backend's pulse; the silent backend does nothing.
    virtual void Pulse(ePreset preset) = 0;

private:
    int pulsesPlayed = 0;
};
