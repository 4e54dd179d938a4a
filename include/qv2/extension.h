/* Quorvalind 2 extension SDK: the records that extension libraries (.qvx) share with the program.
 * Plain C, packed, native 64-bit pointers; the field order of every record is part of the interface.
 * Each size and offset is pinned below, so a change that moves a field does not compile. */
#ifndef QV2_EXTENSION_H
#define QV2_EXTENSION_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* Voice flags (TVoice.Flags). */
enum {
    QV2_VOICE_CUT = 0x01,        /* ramp to silence over 64 samples, then stop */
    QV2_VOICE_NEW_NOTE = 0x02,   /* the note has just started */
    QV2_VOICE_SHORT_RAMP = 0x04, /* the next volume ramp lasts 8 samples */
    QV2_VOICE_KEY_RELEASED = 0x08,
    QV2_VOICE_FADING = 0x10,      /* fade-out running */
    QV2_VOICE_BACKWARDS = 0x20,   /* the sample plays backwards */
    QV2_VOICE_PITCH_EFFECT = 0x80 /* a pitch-modulating effect ran: dispatch on the next row */
};

/* One sounding sample. Positions and steps are 32.32 fixed point (integer part, 32-bit fraction). */
typedef struct TVoice {
    uint8_t Instrument;  /* 1..255; 0 none (drum and preview voices) */
    uint8_t Sample;      /* native: bank sample; XM mode: sample slot 0..15 */
    uint8_t Panning;     /* 1 full left .. 128 centre .. 255 full right (0 acts like 1) */
    uint8_t Polarity;    /* bit 0 left inverted, bit 1 right inverted */
    uint8_t Slot;        /* native: instrument slot 0..63 */
    uint8_t SlotVolume;  /* 128 is unity */
    uint8_t Flags;       /* QV2_VOICE_* */
    uint8_t Note;        /* 1..96 (drum voices: the trigger tick) */
    uint32_t NoteVolume; /* volume at note start, 0..$8000 */
    int8_t* Data;        /* sample data; nil: the voice is silent */
    int8_t* SampleStart; /* the same data, kept for restarts */
    uint32_t StepFrac;   /* pitch step fraction */
    uint16_t StepInt;    /* pitch step integer part, 0..32 */
    uint16_t VolumeEnvPos;
    uint16_t PanningEnvPos;
    uint16_t PitchEnvPos;
    uint16_t FilterEnvPos;
    uint8_t Surround; /* bit 0: new notes get the left channel inverted */
    uint8_t Reserved1[5];
    double NoteStep;   /* step as triggered */
    double BaseStep;   /* current step before vibrato */
    double TargetStep; /* tone-portamento target and arpeggio base */
    uint32_t Volume;   /* 0..$8000 ($FFFF at most through the native tremolo) */
    uint16_t FadeOutSpeed;
    uint16_t FadeVolume;  /* $8000 at note start, down to 0 */
    uint32_t PositionInt; /* frames from the start of the data */
    uint32_t PositionFrac;
    int32_t GainLeft;
    uint32_t GainLeftFrac;
    int32_t GainRight;
    uint32_t GainRightFrac;
    uint32_t RampLength; /* samples left in the volume ramp; 0 none */
    uint32_t RampStepLeftFrac;
    uint32_t RampStepLeft;
    uint32_t RampStepRightFrac;
    uint32_t RampStepRight;
    uint8_t RampLeftDown;
    uint8_t RampRightDown;
    uint8_t RetrigCount;
    uint8_t MultiRetrigCount;
    uint8_t MultiRetrigInterval;
    uint8_t MultiRetrigVolume;
    uint8_t VibratoWaveform;
    uint8_t VibratoSpeed;
    uint16_t VibratoDepth;
    uint16_t VibratoPos;
    uint16_t AutoVibratoDepth; /* 8.8 fixed point */
    uint16_t AutoVibratoPos;
    uint8_t TremoloWaveform;
    uint8_t TremoloSpeed;
    uint16_t TremoloDepth;
    uint16_t TremoloPos;
    uint8_t TremorCount;
    uint8_t TremorState;
    uint8_t TremorOn;
    uint8_t TremorOff;
    uint8_t PortaMemory;
    uint8_t EffectMemory;
    uint8_t VolumeSlideMemory;
    uint8_t IsPreview;
    uint16_t ParamMemory;
    uint8_t Reserved2[2];
    uint16_t NewNoteAction; /* bits 0..7 action, 8..11 duplicate-check type, 12..15 its action */
    uint16_t SynthFlags;    /* bit 0 generator, bit 1 filter on */
    uint8_t Generator;
    uint8_t FilterType; /* 0 low-pass, 1 high-pass */
    uint32_t FilterRampLength;
    double FilterF;
    double FilterQ;
    double FilterFStep;
    double FilterQStep;
    double FilterLowLeft;
    double FilterLowRight;
    double FilterBandLeft;
    double FilterBandRight;
    double FilterFTarget;
    double FilterQTarget;
    uint16_t FilterAttack;
    uint16_t FilterDecay;
    uint8_t Reserved3[4];
} TVoice;

/* Four voices per song track: voice 0 the current note, 1..3 background voices, 3 also the preview voice. */
typedef struct TTrackVoices {
    uint8_t Unused0;
    uint8_t RowCountdown;
    uint8_t Unused1[2];
    TVoice Voices[4];
} TTrackVoices;

/* Two voices per drum track: voice 0 the current hit, voice 1 the previous one fading out. */
typedef struct TDrumVoices {
    uint8_t Unused0;
    uint8_t RowCountdown;
    uint8_t Unused1[2];
    TVoice Voices[2];
} TDrumVoices;

/* One call of a mix routine: adds a voice's sample data, resampled and scaled by its gains, into a track
 * buffer (stereo frames of two int32) and, when asked, also into an output buffer. */
typedef struct TMixCall {
    int32_t* TrackPos;    /* in: first track frame to write; out: the first frame not produced (where the
                             sample ended, when it did; the built-in routines also advance it otherwise) */
    int32_t* OutputPos;   /* first output frame to add to (used when AddToOutput is 1); not changed */
    uint32_t Frames;      /* in: frames to produce; out: frames not produced, from TrackPos on (0 unless the
                             sample ended without loop; then the voice's Data is nil) */
    uint32_t LoopStart;   /* frames */
    uint32_t LoopEnd;     /* frames; without loop: the sample length */
    uint32_t LoopMode;    /* 0 none, 1 forward, 2 ping-pong */
    uint32_t Length;      /* sample length in frames */
    uint8_t AddToOutput;  /* also add each frame into the output buffer */
    uint8_t TrackHasData; /* add into the track buffer; 0: store (the first writer of the chunk) */
    uint8_t Reserved[6];
} TMixCall;

typedef void (*TMixRoutine)(TVoice* voice, TMixCall* call);

/* A named set of mix routines. Routines 0..7: index (bytes per sample - 1) * 2 + (channels - 1), plus 4 when
 * the voice's step exceeds 1.0. Entries 8..15 are not used. */
typedef struct TMixingMethod {
    uint32_t Usage;     /* bit 0 offered for playback, bit 1 offered for export */
    uint8_t NameLength; /* length-prefixed name of up to 35 characters */
    char Name[35];
    TMixRoutine Routines[16];
} TMixingMethod;

/* Sample file formats. Kind 0 addresses bank sample Slot (Instrument: the native instrument that gets a slot
 * for it, 0 none); any other Kind addresses sample Slot 0..15 of XM-mode instrument Instrument 1..128. Both
 * return 0 on success. MaxBytes 0 reads the whole sample; a positive MaxBytes reads at most that many bytes
 * of sample data and takes no name from the file (a quiet load: previews, samples kept on disk). */
typedef int32_t (*TSampleLoadProc)(const char* FileName, uint8_t Instrument, uint8_t Slot, uint8_t Kind,
                                   int32_t Reserved, int32_t MaxBytes);
typedef int32_t (*TSampleSaveProc)(const char* FileName, uint8_t Instrument, uint8_t Slot, uint8_t Kind,
                                   int32_t Reserved);
/* Export formats: the render routine renders one output buffer per call; the result is not used. */
typedef void (*TRenderRoutine)(void);
typedef void (*TExportProc)(const char* FileName, TRenderRoutine Render, uint32_t TotalFrames);

/* An entry of the sample-format registry (Load, Save) or of the export-format registry (Capabilities: bit 0
 * enables the summary button of the export dialog; Export). Texts are length-prefixed, not terminated. */
typedef struct TSampleFormat {
    uint8_t ExtensionLength;
    char Extension[16]; /* with its dot, compared with the upper-cased extension of a file: ".WAV" */
    uint8_t DescriptionLength;
    char Description[32]; /* UTF-8, shown in the file dialogs */
    uint8_t Reserved[6];
    union {
        TSampleLoadProc Load;
        uint32_t Capabilities;
    } First;
    union {
        TSampleSaveProc Save;
        TExportProc Export;
    } Second;
} TSampleFormat;

/* Track effects. Open, Close and Edit take the track (0..39). The block routine processes `Frames` frames of
 * the track's ring from `RingPos` on: `Source` points there and holds the chunk's dry mix (the effect may
 * change it, as its delay line); it adds into `Destination` (the master buffer or another track's ring at the
 * same chunk). The tick routine runs once per tick when the entry's flags carry QV2_FX_TICK, and on a
 * parameter change with the mask of the changed parameters; `Settings` is the track's TTrackSettings record.
 */
typedef void (*TTrackEffectRoutine)(uint32_t Track);
typedef void (*TTrackEffectProc)(uint32_t Track, uint32_t Frames, uint32_t RingPos, int32_t* Source,
                                 int32_t* Destination);
typedef void (*TTrackEffectTickProc)(uint32_t Track, void* Settings, uint32_t ChangedParams);

enum {
    QV2_FX_DRY = 0x001, /* the track's dry mix also reaches its destination; the effect adds its wet signal */
    QV2_FX_TICK = 0x100, /* the tick routine runs every tick */
    QV2_FX_ARGS = 0x200  /* routines take ordinary arguments (every routine does here) */
};

/* A parameter exists (shown, automatable, listed) only when Min differs from Max. */
typedef struct TTrackEffectParam {
    uint16_t Default;
    uint16_t Min;
    uint16_t Max;
    uint16_t Reserved;
    char Name[24]; /* zero-terminated */
} TTrackEffectParam;

/* An entry of the track-effect registry. Id 0 marks a free slot (and "No effect"). */
typedef struct TTrackEffect {
    uint32_t Id;
    uint32_t Flags;            /* QV2_FX_* */
    char Name[32];             /* zero-terminated, shown in the effect lists */
    char ShortName[16];        /* the mixer column and the automation window's title */
    TTrackEffectRoutine Open;  /* a track switches to the effect; nil: nothing */
    TTrackEffectRoutine Close; /* a track leaves the effect; nil: nothing */
    TTrackEffectRoutine Edit;  /* opens the effect's editor */
    TTrackEffectParam Params[8];
} TTrackEffect;

/* Sample functions: nine arguments (tag, instrument, sample, data, size in bytes, selection start and end in
 * frames, bytes per sample, channels); the result is not used. */
typedef uint32_t (*TSampleFunctionProc)(uint32_t Tag, uint32_t Instrument, uint32_t Sample, int8_t* Data,
                                        uint32_t SizeBytes, uint32_t SelStart, uint32_t SelEnd,
                                        uint32_t BytesPerSample, uint32_t Channels);

enum {
    QV2_SAMPLE_FN_MONO = 0x2,  /* needs a mono sample */
    QV2_SAMPLE_FN_STEREO = 0x4 /* needs a stereo sample */
};

typedef struct TSampleFunction {
    TSampleFunctionProc Proc;
    uint32_t Flags; /* QV2_SAMPLE_FN_* */
} TSampleFunction;

#pragma pack(pop)

#ifdef __cplusplus
} /* extern "C" */

#define QV2_PIN(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)
#else
#define QV2_PIN(type, field, offset) _Static_assert(offsetof(type, field) == (offset), #type "." #field)
#endif

/* The voice layout: the 32-bit program's order, with 8-byte pointers (everything after them moves by 8). */
QV2_PIN(TVoice, NoteVolume, 8);
QV2_PIN(TVoice, Data, 12);
QV2_PIN(TVoice, SampleStart, 20);
QV2_PIN(TVoice, StepFrac, 28);
QV2_PIN(TVoice, StepInt, 32);
QV2_PIN(TVoice, FilterEnvPos, 40);
QV2_PIN(TVoice, Surround, 42);
QV2_PIN(TVoice, NoteStep, 48);
QV2_PIN(TVoice, Volume, 72);
QV2_PIN(TVoice, PositionInt, 80);
QV2_PIN(TVoice, GainLeft, 88);
QV2_PIN(TVoice, RampLength, 104);
QV2_PIN(TVoice, RampLeftDown, 124);
QV2_PIN(TVoice, VibratoDepth, 132);
QV2_PIN(TVoice, TremoloDepth, 142);
QV2_PIN(TVoice, PortaMemory, 150);
QV2_PIN(TVoice, ParamMemory, 154);
QV2_PIN(TVoice, NewNoteAction, 158);
QV2_PIN(TVoice, FilterRampLength, 164);
QV2_PIN(TVoice, FilterF, 168);
QV2_PIN(TVoice, FilterQTarget, 240);
QV2_PIN(TVoice, FilterAttack, 248);
QV2_PIN(TVoice, Reserved3, 252);
QV2_PIN(TTrackVoices, Voices, 4);
QV2_PIN(TDrumVoices, Voices, 4);
QV2_PIN(TMixCall, Frames, 16);
QV2_PIN(TMixCall, AddToOutput, 36);
QV2_PIN(TMixingMethod, Name, 5);
QV2_PIN(TMixingMethod, Routines, 40);
QV2_PIN(TSampleFormat, Extension, 1);
QV2_PIN(TSampleFormat, DescriptionLength, 17);
QV2_PIN(TSampleFormat, Description, 18);
QV2_PIN(TSampleFormat, First, 56);
QV2_PIN(TSampleFormat, Second, 64);

QV2_PIN(TTrackEffectParam, Name, 8);
QV2_PIN(TTrackEffect, Flags, 4);
QV2_PIN(TTrackEffect, Name, 8);
QV2_PIN(TTrackEffect, ShortName, 40);
QV2_PIN(TTrackEffect, Open, 56);
QV2_PIN(TTrackEffect, Close, 64);
QV2_PIN(TTrackEffect, Edit, 72);
QV2_PIN(TTrackEffect, Params, 80);
QV2_PIN(TSampleFunction, Flags, 8);

#ifdef __cplusplus
static_assert(sizeof(TVoice) == 256, "TVoice");
static_assert(sizeof(TTrackVoices) == 1028, "TTrackVoices");
static_assert(sizeof(TDrumVoices) == 516, "TDrumVoices");
static_assert(sizeof(TMixCall) == 44, "TMixCall");
static_assert(sizeof(TMixingMethod) == 168, "TMixingMethod");
static_assert(sizeof(TSampleFormat) == 72, "TSampleFormat");
static_assert(sizeof(TTrackEffectParam) == 32, "TTrackEffectParam");
static_assert(sizeof(TTrackEffect) == 336, "TTrackEffect");
static_assert(sizeof(TSampleFunction) == 12, "TSampleFunction");
#else
_Static_assert(sizeof(TVoice) == 256, "TVoice");
_Static_assert(sizeof(TTrackVoices) == 1028, "TTrackVoices");
_Static_assert(sizeof(TDrumVoices) == 516, "TDrumVoices");
_Static_assert(sizeof(TMixCall) == 44, "TMixCall");
_Static_assert(sizeof(TMixingMethod) == 168, "TMixingMethod");
_Static_assert(sizeof(TSampleFormat) == 72, "TSampleFormat");
_Static_assert(sizeof(TTrackEffectParam) == 32, "TTrackEffectParam");
_Static_assert(sizeof(TTrackEffect) == 336, "TTrackEffect");
_Static_assert(sizeof(TSampleFunction) == 12, "TSampleFunction");
#endif

#endif /* QV2_EXTENSION_H */
