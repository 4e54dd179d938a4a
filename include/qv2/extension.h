/* Quorvalind 2 extension SDK: everything an extension library (.qvx) shares with the program.
 *
 * An extension is a shared library named "*.qvx" in the Extensions folder beside the program (or one
 * subfolder below it). It exports QV2Initialize (and optionally QV2Terminate, QV2About), returns a table of
 * entries from QV2Initialize, and reaches the song and the engine through the program's three exports
 * QV2GetVariable, QV2SetVariable and QV2GetQV2Interface.
 *
 * Plain C, packed, native 64-bit pointers; the field order of every record is part of the interface.
 * Each size and offset is pinned below, so a change that moves a field does not compile. Texts are UTF-8;
 * a text field of n bytes may fill all n bytes without a terminator. */
#ifndef QV2_EXTENSION_H
#define QV2_EXTENSION_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#pragma pack(push, 1)

/* ---- The song's records, reached in place through the tables of QV2GetVariable(VarGroupTables, 0) ---- */

/* Native pattern cell (rows of 32 cells, 224 bytes). Effect 0: Param high byte = FastTracker effect 0..35,
 * low byte its parameter; Effect $10: Param high byte = Impulse Tracker letter (A = 1 .. Z = 26). */
typedef struct TPatternCell {
    uint8_t Note;       /* 0 empty, 1..96 C-0..B-7, 97 key off */
    uint8_t Instrument; /* 0 none, 1..255 */
    uint8_t Volume;     /* volume-column command, 0 empty */
    uint8_t Panning;    /* panning column, 0 empty */
    uint8_t Effect;     /* effect-command registry index */
    uint16_t Param;
} TPatternCell;

/* XM-mode pattern cell (rows of 32 cells, 160 bytes). */
typedef struct TXMPatternCell {
    uint8_t Note;
    uint8_t Instrument;
    uint8_t Volume; /* FastTracker volume-column byte */
    uint8_t Effect; /* FastTracker effect 0..35 */
    uint8_t Param;
} TXMPatternCell;

/* Drum pattern cell (rows of 8 cells, 32 bytes). */
typedef struct TDrumCell {
    uint8_t Trigger;  /* bit 7: a hit in this row; bits 0..4: the tick within the row */
    uint8_t Volume;   /* 128 is unity */
    int8_t FinePitch; /* 1/128 semitone */
    uint8_t Unused;
} TDrumCell;

typedef struct TInstrument {
    uint16_t SlotCount;  /* native: slots in use; XM: samples in use (0..16) */
    uint8_t NoteMap[96]; /* native: slot 0..63 per note; XM: sample 0..15 */
    uint8_t VibratoType;
    uint8_t VibratoSweep;
    uint8_t VibratoDepth;
    uint8_t VibratoRate;
    uint16_t FadeOut;       /* fade-out speed after key off */
    uint16_t NewNoteAction; /* bits 0..7 action, 8..11 duplicate-check type, 12..15 duplicate-check action */
    uint16_t SynthFlags;    /* bit 1: instrument filter on */
    uint8_t Generator;
    uint8_t FilterType; /* 0 low-pass, 1 high-pass */
    uint16_t Cutoff;    /* Hz */
    uint8_t Resonance;  /* 0..128 */
    uint8_t Attack;
    uint8_t Decay;
    uint8_t Reserved[25];
} TInstrument;

typedef struct TInstrumentSlot {
    uint8_t Sample;   /* bank sample 0..255 */
    uint8_t Volume;   /* 128 is unity */
    int8_t FinePitch; /* 1/128 semitone */
    uint8_t Unused[5];
} TInstrumentSlot;

typedef struct TEnvelopePoint {
    uint16_t X; /* tick from the note's start */
    uint16_t Y; /* 0..64 */
} TEnvelopePoint;

typedef struct TEnvelope {
    uint8_t Flags;      /* bit 0 on, bit 1 sustain, bit 2 loop */
    uint8_t PointCount; /* 0..16 */
    uint8_t SustainPoint;
    uint8_t LoopStart;
    uint8_t LoopEnd;
    uint8_t Unused[3];
    TEnvelopePoint Points[16];
} TEnvelope;

/* Native bank sample (SamplePtrs entries 0..256 in native mode). */
typedef struct TSampleHeader {
    uint32_t Size; /* bytes */
    uint32_t Rate; /* Hz */
    uint8_t BytesPerSample;
    uint8_t Channels;
    uint8_t Flags;      /* bit 0 not stored, bit 1 beat sync, bit 2 kept on disk */
    uint8_t LoopType;   /* 0 none, 1 forward, 2 ping-pong */
    uint32_t LoopStart; /* frames */
    uint32_t LoopEnd;   /* frames */
    uint16_t Volume;    /* 32768 is unity */
    int8_t Panning;     /* 0 centre, -128 surround */
    uint8_t BaseNote;   /* note played at Rate */
    uint16_t BeatLength;
    uint32_t Frames;
    uint8_t BytesPerFrame;
    uint8_t Unused;
} TSampleHeader;

/* XM-mode sample (SamplePtrs entry (instrument - 1) * 16 + sample in XM mode). */
typedef struct TXMSampleHeader {
    uint32_t Size;
    uint32_t LoopStart; /* frames */
    uint32_t LoopEnd;   /* frames */
    uint8_t Volume;     /* 0..128 */
    int8_t FineTune;
    uint8_t LoopType;
    uint8_t Panning; /* 0..255 */
    int8_t RelativeNote;
    uint8_t Reserved;
    uint16_t Rate;
    uint32_t Frames;
    uint8_t BytesPerSample;
    uint8_t Channels;
    uint8_t BytesPerFrame;
    uint8_t Unused;
} TXMSampleHeader;

/* Entries 0..31 the song tracks, 32..39 the drum tracks, 40 the master bus. */
typedef struct TTrackSettings {
    uint8_t On;
    uint8_t Solo;         /* in the master entry: the solo-mode switch */
    uint16_t Volume;      /* 32768 is unity */
    uint32_t EffectFlags; /* a copy of the Flags of the track effect in use */
    uint8_t EffectSlot;   /* track-effect registry entry, 0 no effect */
    uint8_t Output;       /* 0 master, n >= 1 mixed into track n */
    uint8_t Unused[6];
    uint16_t EffectParams[8];
} TTrackSettings;

typedef struct TAutomationPoint {
    uint16_t Line;
    uint16_t Value;
} TAutomationPoint;

typedef struct TAutomationEnvelope {
    uint32_t PointCount; /* 0..64 */
    TAutomationPoint Points[64];
} TAutomationEnvelope;

/* Per pattern and track: slots 0..7 the effect's parameters, 8 the volume, 10..13 the instrument filter. */
typedef struct TAutomationBlock {
    TAutomationEnvelope Slots[16];
} TAutomationBlock;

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
typedef union TFormatFirst {
    TSampleLoadProc Load;
    uint32_t Capabilities;
} TFormatFirst;
typedef union TFormatSecond {
    TSampleSaveProc Save;
    TExportProc Export;
} TFormatSecond;

typedef struct TSampleFormat {
    uint8_t ExtensionLength;
    char Extension[16]; /* with its dot, compared with the upper-cased extension of a file: ".WAV" */
    uint8_t DescriptionLength;
    char Description[32]; /* UTF-8, shown in the file dialogs */
    uint8_t Reserved[6];
    TFormatFirst First;
    TFormatSecond Second;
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

/* Effect commands: (command byte, tick within the row (0 at the row start), 16-bit parameter, voice 0 of the
 * track, the 7-byte native cell). Runs on the audio context, once per tick for every song track whose cell
 * carries the command. */
typedef void (*TEffectHandler)(uint32_t command, uint32_t tick, uint32_t param, TVoice* voice, uint8_t* cell);

/* A routine on the master buffer before the output conversion (VarRenderPostMixHook): Frames stereo frames of
 * two int32. Audio context. */
typedef void (*TPostMixProc)(int32_t* Buffer, uint32_t Frames);

/* A Pattern- or Export-menu command, and the About entry point: no arguments. */
typedef void (*TExtensionCommandProc)(void);

/* ---- The extension table that QV2Initialize hands back ---- */

enum {
    ExtKindSampleFormat = 0,
    ExtKindEffectCommand = 1,
    ExtKindTrackEffect = 2,
    ExtKindPatternCommand = 6,
    ExtKindExportCommand = 7,
    ExtKindSampleFunctionItem = 21,
    ExtKindMixingMethod = 0x10000,
    ExtKindExportFormat = -2081649835 /* $83EC8B55 as a signed 32-bit value */
};

/* Kinds 0 and ExtKindExportFormat. An export format's First holds its capability flags (bit 0: the export
 * dialog's summary button), its Second the export procedure. */
typedef struct TExtFormatEntry {
    uint8_t Reserved[4];
    char Extension[16];   /* with its dot: ".WAV" */
    char Description[32]; /* shown in the file dialogs */
    TFormatFirst First;
    TFormatSecond Second;
} TExtFormatEntry;

typedef struct TExtCommandEntry {
    uint8_t Command; /* the effect byte */
    uint8_t Reserved[3];
    TEffectHandler Handler;
    char Name[32];
    int32_t Param;
} TExtCommandEntry;

/* A track effect. Effect.Id below 256 replaces the built-in effect with that Id; 256 and above takes the
 * first free registry slot (Effect.Edit nil: the built-in parameter editor). */
typedef struct TExtTrackEffectEntry {
    uint8_t Reserved[4];
    TTrackEffectProc Process;
    TTrackEffectTickProc Tick;
    TTrackEffect Effect;
} TExtTrackEffectEntry;

/* Kinds 6 (Pattern menu) and 7 (Export menu); a nil Procedure gives an item that does nothing. */
typedef struct TExtMenuEntry {
    uint8_t Reserved[4];
    char Caption[32];
    TExtensionCommandProc Procedure;
} TExtMenuEntry;

/* An item of the sample-processing menu: chosen, it runs sample function Tag when one is registered. */
typedef struct TExtSampleFunctionEntry {
    int32_t Tag;
    char Caption[32];
} TExtSampleFunctionEntry;

typedef struct TExtMixingEntry {
    uint32_t Usage; /* bit 0 offered for playback, bit 1 for export */
    char Name[32];
    TMixRoutine Routines[8];
} TExtMixingEntry;

typedef struct TExtensionEntry {
    int32_t Kind; /* ExtKind*; other kinds are ignored */
    union {
        TExtFormatEntry Format;
        TExtCommandEntry Command;
        TExtTrackEffectEntry TrackEffect;
        TExtMenuEntry Menu;
        TExtSampleFunctionEntry SampleFunction;
        TExtMixingEntry Mixing;
        uint8_t Raw[356];
    };
} TExtensionEntry;

/* The table: HighIndex (entries - 1; negative: none), then the entries from offset 4. Owned by the
 * extension, never changed or freed by the host. Declare one of n entries with QV2_EXTENSION_TABLE. */
typedef struct TExtensionTable {
    int32_t HighIndex;
} TExtensionTable;

#define QV2_EXTENSION_TABLE(TypeName, Count)                                                                 \
    typedef struct TypeName {                                                                                \
        int32_t HighIndex;                                                                                   \
        TExtensionEntry Entries[Count];                                                                      \
    } TypeName

/* ---- Entry points of an extension ---- */

enum { QV2LanguageFrench = 0, QV2LanguageEnglish = 1 };

/* Name: a zero-filled 64-byte buffer for the display name (at most 63 bytes and a zero); Language:
 * QV2Language*; HostInstance: the program's handle (dlsym works on it); Table: nil on entry, may receive the
 * address of the extension's table (a QV2_EXTENSION_TABLE type cast to TExtensionTable). The result is not
 * used. */
typedef int32_t (*TQV2Initialize)(char* Name, uint32_t Language, void* HostInstance,
                                  const TExtensionTable** Table);
typedef void (*TQV2Terminate)(void); /* once at exit, before the library is unloaded */
typedef void (*TQV2About)(void);     /* the extension's item in the Extensions menu was chosen */
typedef void (*TQV2Notify)(void);    /* resolved, never called */

typedef struct TExtensionProcs {
    TQV2Initialize Initialize;
    TQV2Terminate Terminate;
    TQV2About About;
    TQV2Notify Notify;
} TExtensionProcs;

/* ---- The host interface ---- */

/* Groups and indexes of QV2GetVariable and QV2SetVariable. */
enum {
    VarGroupPattern = 2, /* index: pattern 0..255; with VarPatternDrum: drum pattern */
    VarGroupSong = 3,
    VarGroupPaths = 4,
    VarGroupEngine = 5,
    VarGroupSystem = 6,
    VarGroupTables = 16,
    VarGroupRender = 78
};

enum { VarPatternDrum = 0x100 };

enum {
    VarSongMode = 0,       /* u16 (set: the first byte, 0 native or 1 XM) */
    VarSongTitle = 1,      /* text */
    VarSongTracks = 2,     /* u16, 1..32 */
    VarSongLength = 3,     /* u16, 1..256 */
    VarSongRestart = 4,    /* u16, 0..255 */
    VarSongOrders = 5,     /* up to 256 bytes */
    VarSongTickLength = 6, /* u16: samples per tick at 44100 Hz */
    VarSongLPB = 7,        /* u16 */
    VarSongSpeed = 8,      /* u16 */
    VarSongPlayState = 9,  /* u16, get only */
    VarSongMixFreq = 10    /* u32, get only */
};

enum { VarPathsProgramFolder = 3 };                     /* text, no trailing separator */
enum { VarEngineFXTrack = 0, VarEngineMixFreq = 1 };    /* u32 each */
enum { VarSystemMainWindow = 0, VarSystemProgram = 1 }; /* 8 bytes each: native window id, handle */
enum { VarTablesAddresses = 0, VarTablesEditorPosition = 1 };
enum {
    VarRenderProgramPath = 71,    /* text */
    VarRenderExportSettings = 76, /* TExportSettings */
    VarRenderAudioOptions = 77,   /* TAudioOptions */
    VarRenderPlaybackState = 78,  /* TPlaybackState */
    VarRenderPostMixHook = 80     /* set only: Data is the TPostMixProc itself (nil removes it) */
};

typedef struct TPatternInfo {
    uint16_t Rows;
    uint8_t* Data; /* the pattern's block or nil */
} TPatternInfo;

typedef struct TVariableTables {
    TInstrument** InstrumentPtrs;  /* [256], entry 0 nil */
    void** SamplePtrs;             /* [2049]: TSampleHeader or TXMSampleHeader by mode */
    uint8_t** PatternData;         /* [256] */
    TDrumCell** DrumPatternData;   /* [256] */
    TTrackVoices* TrackVoices;     /* [32] */
    TDrumVoices* DrumVoices;       /* [8] */
    TTrackSettings* TrackSettings; /* [41] */
    int32_t** MasterBuffer;        /* the variable holding the master mix buffer's address */
    int32_t** TrackBuffers;        /* [40] */
    TTrackEffect* TrackEffects;    /* the track-effect registry: [64] */
    uint16_t* SavedEffectParams;   /* [40][64][8] */
} TVariableTables;

typedef struct TEditorPosition {
    uint16_t CurInstrument;
    uint16_t CurSample;
    uint16_t CurPosition;
    uint16_t CurPattern;
    uint16_t CurDrumPattern;
} TEditorPosition;

typedef struct TAudioOptions {
    uint8_t OutputBytesPerSample; /* 1, 2 or 4 */
    uint8_t OutputChannels;       /* 1 or 2 */
    uint8_t OutputBlockAlign;     /* bytes per sample * channels */
    uint8_t Amplification;        /* 0..12 */
    uint8_t MixingMethodIndex;
    uint8_t Polyphony;
    uint8_t TrackEffectsEnabled;
    uint8_t RampingEnabled;
    uint32_t MixFreq; /* 5000..192000 */
} TAudioOptions;

typedef struct TPlaybackState {
    uint32_t WaveBufferBytes;
    uint32_t RingBytes;
    uint32_t WaveBufferCount; /* 1..16 */
    uint32_t BufferFrames;
    uint32_t PlayPosition;
    uint8_t* WaveBufferPtrs[16];
    uint32_t FramesDone;
    uint8_t OutputBufferIndex;
    uint8_t PlayState; /* 0 stopped .. 4 export */
    uint8_t SoundEnabled;
    uint8_t FilterLength; /* 12 or 48 */
} TPlaybackState;

/* A length-prefixed text of up to 255 bytes, not terminated. */
typedef struct TShortString255 {
    uint8_t Length;
    char Text[255];
} TShortString255;

/* The export dialog's settings (VarRenderExportSettings). */
typedef struct TExportSettings {
    TShortString255 FileName;
    uint8_t SaveSummary;    /* 1: the export format writes the summary */
    uint8_t IncludeTags[6]; /* INAM, IART, ICOP, ICMT, ICRD, IGNR: 1 = write the tag */
    TShortString255 Artist;
    TShortString255 Copyright;
    TShortString255 Comments; /* lines separated by CR LF */
    TShortString255 Genre;
    uint8_t Reserved1;
    uint16_t FromPosition;  /* first order position rendered */
    uint16_t ToPosition;    /* last order position rendered */
    uint8_t BytesPerSample; /* 1, 2, or 4 for 24-bit output */
    uint8_t Channels;
    uint8_t BlockAlign;
    uint8_t Gain; /* 1..16 */
    uint8_t MixingMethod;
    uint8_t Polyphony;
    uint8_t TrackEffects;
    uint8_t Reserved2; /* the host sets it to 1 before it hands the record out */
    uint32_t SampleRate;
    uint32_t Reserved3;
} TExportSettings;

/* HostMessage flags: an icon in bits 0..3, the buttons in bits 4..7. Answers as the QV2Id* values. */
enum {
    QV2MsgIconNone = 0x00,
    QV2MsgIconInformation = 0x01,
    QV2MsgIconQuestion = 0x02,
    QV2MsgIconExclamation = 0x03,
    QV2MsgIconStop = 0x04,
    QV2MsgOk = 0x00,
    QV2MsgOkCancel = 0x10,
    QV2MsgYesNo = 0x20,
    QV2MsgYesNoCancel = 0x30,
    QV2MsgAbortRetryIgnore = 0x40
};
enum {
    QV2IdOk = 1,
    QV2IdCancel = 2,
    QV2IdAbort = 3,
    QV2IdRetry = 4,
    QV2IdIgnore = 5,
    QV2IdYes = 6,
    QV2IdNo = 7
};

/* QV2GetQV2Interface: host routines. Window routines do nothing on the audio context. */
typedef struct THostInterface {
    void (*HostOpenCommand)(int32_t Dummy); /* File > Open */
    void (*HostPlay)(uint32_t Mode);        /* Mode 0: stop the rows, the voices ring on */
    void (*StopPlay)(void);
    void (*HostRefresh)(void); /* the windows follow a changed song */
    void (*ClearModule)(uint32_t Parts);
    void (*HostSetPosition)(uint32_t Position); /* playback continues from order position Position */
    int32_t (*AllocMixBuffers)(void);           /* 1 when the mix buffers exist afterwards */
    void (*FreeMixBuffers)(void);
    void (*HostUpdateMainWindow)(void); /* repaint at once */
    void (*HostProgressSetup)(int32_t Max, int32_t Step);
    void (*HostProgressPosition)(int32_t Position);
    void (*HostProgressStep)(void);
    int32_t (*HostMessage)(const char* Text, const char* Caption, uint32_t Flags);
} THostInterface;

/* ---- The program's exports ---- */

#if defined(__GNUC__)
#define QV2_EXPORT __attribute__((visibility("default")))
#else
#define QV2_EXPORT
#endif

/* Unknown groups and indexes do nothing; no result, no error. */
QV2_EXPORT void QV2SetVariable(uint32_t Group, uint32_t Index, const void* Data, int32_t Size);
QV2_EXPORT const THostInterface* QV2GetQV2Interface(void);
QV2_EXPORT void QV2GetVariable(uint32_t Group, uint32_t Index, void* Buffer, int32_t Size);

typedef void (*TQV2SetVariable)(uint32_t Group, uint32_t Index, const void* Data, int32_t Size);
typedef const THostInterface* (*TQV2GetQV2Interface)(void);
typedef void (*TQV2GetVariable)(uint32_t Group, uint32_t Index, void* Buffer, int32_t Size);

#pragma pack(pop)

#ifdef __cplusplus
} /* extern "C" */

#define QV2_STATIC_ASSERT static_assert
#else
#define QV2_STATIC_ASSERT _Static_assert
#endif
#define QV2_PIN(type, field, offset) QV2_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field)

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

QV2_PIN(TPatternCell, Param, 5);
QV2_PIN(TDrumCell, FinePitch, 2);
QV2_PIN(TInstrument, NoteMap, 2);
QV2_PIN(TInstrument, VibratoType, 98);
QV2_PIN(TInstrument, FadeOut, 102);
QV2_PIN(TInstrument, NewNoteAction, 104);
QV2_PIN(TInstrument, SynthFlags, 106);
QV2_PIN(TInstrument, Generator, 108);
QV2_PIN(TInstrument, FilterType, 109);
QV2_PIN(TInstrument, Cutoff, 110);
QV2_PIN(TInstrument, Resonance, 112);
QV2_PIN(TInstrument, Attack, 113);
QV2_PIN(TInstrument, Decay, 114);
QV2_PIN(TInstrument, Reserved, 115);
QV2_PIN(TEnvelope, Points, 8);
QV2_PIN(TSampleHeader, Rate, 4);
QV2_PIN(TSampleHeader, BytesPerSample, 8);
QV2_PIN(TSampleHeader, LoopType, 11);
QV2_PIN(TSampleHeader, LoopStart, 12);
QV2_PIN(TSampleHeader, LoopEnd, 16);
QV2_PIN(TSampleHeader, Volume, 20);
QV2_PIN(TSampleHeader, Panning, 22);
QV2_PIN(TSampleHeader, BaseNote, 23);
QV2_PIN(TSampleHeader, BeatLength, 24);
QV2_PIN(TSampleHeader, Frames, 26);
QV2_PIN(TSampleHeader, BytesPerFrame, 30);
QV2_PIN(TXMSampleHeader, Volume, 12);
QV2_PIN(TXMSampleHeader, RelativeNote, 16);
QV2_PIN(TXMSampleHeader, Rate, 18);
QV2_PIN(TXMSampleHeader, Frames, 20);
QV2_PIN(TXMSampleHeader, BytesPerSample, 24);
QV2_PIN(TXMSampleHeader, BytesPerFrame, 26);
QV2_PIN(TTrackSettings, Volume, 2);
QV2_PIN(TTrackSettings, EffectFlags, 4);
QV2_PIN(TTrackSettings, EffectSlot, 8);
QV2_PIN(TTrackSettings, Output, 9);
QV2_PIN(TTrackSettings, EffectParams, 16);
QV2_PIN(TAutomationEnvelope, Points, 4);

QV2_PIN(TExtFormatEntry, Extension, 4);
QV2_PIN(TExtensionEntry, Format.Extension, 8);
QV2_PIN(TExtensionEntry, Format.Description, 24);
QV2_PIN(TExtensionEntry, Format.First, 56);
QV2_PIN(TExtensionEntry, Format.Second, 64);
QV2_PIN(TExtensionEntry, Command.Command, 4);
QV2_PIN(TExtensionEntry, Command.Handler, 8);
QV2_PIN(TExtensionEntry, Command.Name, 16);
QV2_PIN(TExtensionEntry, Command.Param, 48);
QV2_PIN(TExtensionEntry, TrackEffect.Process, 8);
QV2_PIN(TExtensionEntry, TrackEffect.Tick, 16);
QV2_PIN(TExtensionEntry, TrackEffect.Effect, 24);
QV2_PIN(TExtensionEntry, Menu.Caption, 8);
QV2_PIN(TExtensionEntry, Menu.Procedure, 40);
QV2_PIN(TExtensionEntry, SampleFunction.Tag, 4);
QV2_PIN(TExtensionEntry, SampleFunction.Caption, 8);
QV2_PIN(TExtensionEntry, Mixing.Usage, 4);
QV2_PIN(TExtensionEntry, Mixing.Name, 8);
QV2_PIN(TExtensionEntry, Mixing.Routines, 40);
QV2_PIN(TExtensionProcs, Notify, 24);

QV2_PIN(TPatternInfo, Data, 2);
QV2_PIN(TVariableTables, TrackSettings, 48);
QV2_PIN(TVariableTables, SavedEffectParams, 80);
QV2_PIN(TEditorPosition, CurDrumPattern, 8);
QV2_PIN(TAudioOptions, Amplification, 3);
QV2_PIN(TAudioOptions, RampingEnabled, 7);
QV2_PIN(TAudioOptions, MixFreq, 8);
QV2_PIN(TPlaybackState, PlayPosition, 16);
QV2_PIN(TPlaybackState, WaveBufferPtrs, 20);
QV2_PIN(TPlaybackState, FramesDone, 148);
QV2_PIN(TPlaybackState, OutputBufferIndex, 152);
QV2_PIN(TPlaybackState, FilterLength, 155);
QV2_PIN(TExportSettings, SaveSummary, 256);
QV2_PIN(TExportSettings, IncludeTags, 257);
QV2_PIN(TExportSettings, Artist, 263);
QV2_PIN(TExportSettings, Copyright, 519);
QV2_PIN(TExportSettings, Comments, 775);
QV2_PIN(TExportSettings, Genre, 1031);
QV2_PIN(TExportSettings, FromPosition, 1288);
QV2_PIN(TExportSettings, ToPosition, 1290);
QV2_PIN(TExportSettings, BytesPerSample, 1292);
QV2_PIN(TExportSettings, Gain, 1295);
QV2_PIN(TExportSettings, MixingMethod, 1296);
QV2_PIN(TExportSettings, Reserved2, 1299);
QV2_PIN(TExportSettings, SampleRate, 1300);
QV2_PIN(TExportSettings, Reserved3, 1304);
QV2_PIN(THostInterface, HostSetPosition, 40);
QV2_PIN(THostInterface, HostProgressStep, 88);
QV2_PIN(THostInterface, HostMessage, 96);

#define QV2_SIZE(type, bytes) QV2_STATIC_ASSERT(sizeof(type) == (bytes), #type)

QV2_SIZE(TPatternCell, 7);
QV2_SIZE(TXMPatternCell, 5);
QV2_SIZE(TDrumCell, 4);
QV2_SIZE(TInstrument, 140);
QV2_SIZE(TInstrumentSlot, 8);
QV2_SIZE(TEnvelopePoint, 4);
QV2_SIZE(TEnvelope, 72);
QV2_SIZE(TSampleHeader, 32);
QV2_SIZE(TXMSampleHeader, 28);
QV2_SIZE(TTrackSettings, 32);
QV2_SIZE(TAutomationPoint, 4);
QV2_SIZE(TAutomationEnvelope, 260);
QV2_SIZE(TAutomationBlock, 4160);
QV2_SIZE(TVoice, 256);
QV2_SIZE(TTrackVoices, 1028);
QV2_SIZE(TDrumVoices, 516);
QV2_SIZE(TMixCall, 44);
QV2_SIZE(TMixingMethod, 168);
QV2_SIZE(TFormatFirst, 8);
QV2_SIZE(TFormatSecond, 8);
QV2_SIZE(TSampleFormat, 72);
QV2_SIZE(TTrackEffectParam, 32);
QV2_SIZE(TTrackEffect, 336);
QV2_SIZE(TSampleFunction, 12);
QV2_SIZE(TExtFormatEntry, 68);
QV2_SIZE(TExtensionEntry, 360);
QV2_SIZE(TExtensionTable, 4);
QV2_SIZE(TExtensionProcs, 32);
QV2_SIZE(TPatternInfo, 10);
QV2_SIZE(TVariableTables, 88);
QV2_SIZE(TEditorPosition, 10);
QV2_SIZE(TAudioOptions, 12);
QV2_SIZE(TPlaybackState, 156);
QV2_SIZE(TShortString255, 256);
QV2_SIZE(TExportSettings, 1308);
QV2_SIZE(THostInterface, 104);

#endif /* QV2_EXTENSION_H */
