#pragma once
// SDL_mixer, loaded when the first SdlAudio opens rather than with the program:
// linked in, it brings some sixteen libraries (synthesiser, sound servers,
// decoders) into every start-up, and headless runs and the test programs never
// play a sound. The functions SdlAudio uses, resolved all together or not at
// all; the header gives their types only.

#include <SDL_mixer.h>

#include <memory>
#include <string>

// Each function as (member, exported name). Mix_PlayChannelTimed and
// Mix_LoadWAV_RW stand in for Mix_PlayChannel and Mix_LoadWAV, which older
// releases of the library have only as macros.
#define VARNELLE_MIXER_FUNCTIONS(X)          \
    X(init, Mix_Init)                        \
    X(quit, Mix_Quit)                        \
    X(openAudio, Mix_OpenAudio)              \
    X(closeAudio, Mix_CloseAudio)            \
    X(allocateChannels, Mix_AllocateChannels) \
    X(loadMusic, Mix_LoadMUS)                \
    X(freeMusic, Mix_FreeMusic)              \
    X(playMusic, Mix_PlayMusic)              \
    X(haltMusic, Mix_HaltMusic)              \
    X(pauseMusic, Mix_PauseMusic)            \
    X(resumeMusic, Mix_ResumeMusic)          \
    X(playingMusic, Mix_PlayingMusic)        \
    X(pausedMusic, Mix_PausedMusic)          \
    X(loadChunk, Mix_LoadWAV_RW)             \
    X(freeChunk, Mix_FreeChunk)              \
    X(playChannel, Mix_PlayChannelTimed)     \
    X(haltChannel, Mix_HaltChannel)          \
    X(volume, Mix_Volume)                    \
    X(setPanning, Mix_SetPanning)            \
    X(playing, Mix_Playing)                  \
    X(getChunk, Mix_GetChunk)

namespace engine {

class MixerLibrary {
public:
    // The soname of SDL_mixer 2.
    static constexpr const char* kFile = "libSDL2_mixer-2.0.so.0";

    // The system's library, loaded on the first call and kept for the run; null
    // when it or one of its functions is missing, with the reason in *why. A
    // failed load is not tried again.
    static const MixerLibrary* get(std::string* why = nullptr);
    // Loads `file` (a soname or a path); null with the reason in `why` when it
    // cannot be opened or lacks one of the functions. A library once opened
    // stays mapped: nothing it started may outlive its code.
    static std::unique_ptr<MixerLibrary> load(const std::string& file, std::string& why);

#define VARNELLE_MIXER_MEMBER(member, name) decltype(&::name) member = nullptr;
    VARNELLE_MIXER_FUNCTIONS(VARNELLE_MIXER_MEMBER)
#undef VARNELLE_MIXER_MEMBER

private:
    MixerLibrary() = default;
};

}  // namespace engine
