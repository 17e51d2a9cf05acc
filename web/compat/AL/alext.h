/* The browser build's AL/alext.h: emscripten's OpenAL (over WebAudio) ships no extension header. These are
   the few OpenAL Soft extension names the engine's mixer mentions, with OpenAL Soft's values. The browser's
   OpenAL has neither the loopback nor the pause-device extension; the mixer asks before using them. */
#pragma once
#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_MONO_SOFT 0x1500
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A

typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void(ALC_APIENTRY* LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
