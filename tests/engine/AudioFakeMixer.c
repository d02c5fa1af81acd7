/* A stand-in for SDL_mixer with every function the engine uses but the last one
   it resolves, Mix_GetChunk: only a loader that checks them all refuses it.
   Nothing here is ever called. */

#define FAKE(name) \
    void name(void); \
    void name(void) {}

FAKE(Mix_Init)
FAKE(Mix_Quit)
FAKE(Mix_OpenAudio)
FAKE(Mix_CloseAudio)
FAKE(Mix_AllocateChannels)
FAKE(Mix_LoadMUS)
FAKE(Mix_FreeMusic)
FAKE(Mix_PlayMusic)
FAKE(Mix_HaltMusic)
FAKE(Mix_PauseMusic)
FAKE(Mix_ResumeMusic)
FAKE(Mix_PlayingMusic)
FAKE(Mix_PausedMusic)
FAKE(Mix_LoadWAV_RW)
FAKE(Mix_FreeChunk)
FAKE(Mix_PlayChannelTimed)
FAKE(Mix_HaltChannel)
FAKE(Mix_Volume)
FAKE(Mix_SetPanning)
FAKE(Mix_Playing)
