/* A test extension with an entry of every kind the host enters, and counters the tests read back through its
 * exported TestCounter. */
#include <stdio.h>
#include <string.h>

#include "qv2/extension.h"

/* QV2Initialize clears and fills one static table of eleven entries and passes its address to the
   host. Each callback in that table has a small effect or none, then adds one to its slot in
   Counters, which TestCounter reads from outside. The enum values index that array and
   CounterCount sizes it, so a new counter goes before CounterCount. Nothing here resets the
   counts, so a test compares them before and after an action. QV2Initialize has to run before
   QV2Terminate, which uses the Host pointer it keeps. */
enum {
    CounterLoads,
    CounterExports,
    CounterCommand,
    CounterOpen,
    CounterClose,
    CounterBlocks,
    CounterMenu,
    CounterMix,
    CounterAbout,
    CounterCount
};
static int Counters[CounterCount];

/* An index outside the array gives -1, which differs from a counter still at 0: with nine
   counters, 8 is the last valid index and 9 gives -1. */
QV2_EXPORT int TestCounter(int which);
int TestCounter(int which) {
    return which >= 0 && which < CounterCount ? Counters[which] : -1;
}

/* Null until QV2Initialize stores the interface here. */
static const THostInterface* Host;

/* The test format: the file's first four bytes become the bank sample's rate. */
static int32_t LoadTest(const char* FileName, uint8_t Instrument, uint8_t Slot, uint8_t Kind,
                        int32_t Reserved, int32_t MaxBytes) {
    TVariableTables tables;
    uint8_t rate[4] = {0};
    FILE* f;
    (void)Instrument, (void)Reserved, (void)MaxBytes;
    if (Kind != 0) return 1;
    f = fopen(FileName, "rb");
    if (f == NULL) return 1;
    /* A file shorter than four bytes still loads, but with rate 0: the bytes that were read are
       discarded rather than used as a partial value. */
    if (fread(rate, 1, 4, f) != 4) rate[0] = rate[1] = rate[2] = rate[3] = 0;
    fclose(f);
    /* The rate is assembled low byte first, so the bytes 44 AC 00 00 give $AC44, or 44100. The
       casts come before the shifts so that the top byte is not shifted into the sign bit of an
       int. */
    QV2GetVariable(VarGroupTables, VarTablesAddresses, &tables, sizeof tables);
    ((TSampleHeader*)tables.SamplePtrs[Slot])->Rate =
        (uint32_t)rate[0] | (uint32_t)rate[1] << 8 | (uint32_t)rate[2] << 16 | (uint32_t)rate[3] << 24;
    /* Reached only after a rate has been stored; a refused Kind or an unopened file leaves the
       count alone. */
    ++Counters[CounterLoads];
    return 0;
}

/* The test export: renders each buffer and writes the frame count. */
static void ExportTest(const char* FileName, TRenderRoutine Render, uint32_t TotalFrames) {
    FILE* f = fopen(FileName, "wb");
    /* Opening comes first, so a path that cannot be written costs no rendering and no count. */
    if (f == NULL) return;
    Render();
    /* The count goes out as decimal text without a line end: 48000 frames make a five-byte file. */
    fprintf(f, "%u", TotalFrames);
    fclose(f);
    ++Counters[CounterExports];
}

/* Command $30: the voice's volume becomes the parameter. */
static void Command30(uint32_t command, uint32_t tick, uint32_t param, TVoice* voice, uint8_t* cell) {
    (void)command, (void)cell;
    /* Volume changes on tick 0 alone, while the counter below rises on each call: ticks 0, 1 and 2
       set it once and count three. */
    if (tick == 0) voice->Volume = param;
    ++Counters[CounterCommand];
}

static void OpenEffect(uint32_t Track) {
    (void)Track;
    ++Counters[CounterOpen];
}
static void CloseEffect(uint32_t Track) {
    (void)Track;
    ++Counters[CounterClose];
}

/* Id 300: the wet signal is the dry one halved. */
static void HalfBlock(uint32_t Track, uint32_t Frames, uint32_t RingPos, int32_t* Source,
                      int32_t* Destination) {
    uint32_t i;
    (void)Track, (void)RingPos;
    /* Each frame is two values. The result is added to what Destination already holds, and the
       division rounds toward zero, so -3 adds -1. */
    for (i = 0; i < Frames * 2; ++i) Destination[i] += Source[i] / 2;
    ++Counters[CounterBlocks];
}

static void MenuCommand(void) {
    ++Counters[CounterMenu];
}

/* The mixing method: silence, the whole chunk produced. */
static void MixSilence(TVoice* voice, TMixCall* call) {
    (void)voice;
    /* With data already on the track, silence changes nothing, so only a track without data is
       cleared. */
    if (!call->TrackHasData) memset(call->TrackPos, 0, call->Frames * 8);
    /* The position must advance before Frames is zeroed, or it would not move at all. */
    call->TrackPos += call->Frames * 2;
    call->Frames = 0;
    ++Counters[CounterMix];
}

QV2_EXTENSION_TABLE(TKindsTable, 11);
/* Static, because the host receives its address and QV2Initialize has returned by the time the
   entries are used. */
static TKindsTable Table;

static void SetText(char* field, size_t size, const char* text) {
    memset(field, 0, size);
    /* Short text is padded with zeros, but text of size bytes or more fills the field and leaves
       no terminating zero. The export description below has 47 characters, of which 32 are kept. */
    memcpy(field, text, strlen(text) < size ? strlen(text) : size);
}

static void FillTable(void) {
    TExtensionEntry* e = Table.Entries;
    int i;
    /* Fields not set below stay zero or null, and entry 6 relies on this. */
    memset(&Table, 0, sizeof Table);
    /* The index of the last entry, not the count, so it changes together with the 11 in the
       table's declaration. */
    Table.HighIndex = 10;

    e[0].Kind = ExtKindSampleFormat;
    SetText(e[0].Format.Extension, 16, ".TST");
    SetText(e[0].Format.Description, 32, "Test samples");
    e[0].Format.First.Load = LoadTest;

    e[1].Kind = ExtKindExportFormat;
    SetText(e[1].Format.Extension, 16, ".TXP");
    SetText(e[1].Format.Description, 32, "Test export, a description that fills its field");
    e[1].Format.First.Capabilities = 1;
    e[1].Format.Second.Export = ExportTest;

    e[2].Kind = ExtKindEffectCommand;
    e[2].Command.Command = 0x30;
    e[2].Command.Handler = Command30;
    SetText(e[2].Command.Name, 32, "First");
    e[2].Command.Param = 7;

    e[3].Kind = ExtKindTrackEffect;
    e[3].TrackEffect.Process = HalfBlock;
    e[3].TrackEffect.Effect.Id = 300;
    SetText(e[3].TrackEffect.Effect.Name, 32, "Half");
    SetText(e[3].TrackEffect.Effect.ShortName, 16, "Half");
    e[3].TrackEffect.Effect.Flags = QV2_FX_DRY | QV2_FX_ARGS;
    e[3].TrackEffect.Effect.Open = OpenEffect;
    e[3].TrackEffect.Effect.Close = CloseEffect;
    e[3].TrackEffect.Effect.Params[0].Default = 5;
    e[3].TrackEffect.Effect.Params[0].Max = 10;
    SetText(e[3].TrackEffect.Effect.Params[0].Name, 24, "Amount");

    /* Shares HalfBlock with effect 300 but has no Open or Close, so its blocks are counted while
       CounterOpen and CounterClose stay as they are. */
    e[4].Kind = ExtKindTrackEffect;
    e[4].TrackEffect.Process = HalfBlock;
    e[4].TrackEffect.Effect.Id = 3;
    SetText(e[4].TrackEffect.Effect.Name, 32, "Test filter");
    e[4].TrackEffect.Effect.Flags = QV2_FX_ARGS;

    e[5].Kind = ExtKindPatternCommand;
    SetText(e[5].Menu.Caption, 32, "Pattern command");
    e[5].Menu.Procedure = MenuCommand;

    /* Procedure stays null here: a menu item with nothing to call. */
    e[6].Kind = ExtKindPatternCommand;
    SetText(e[6].Menu.Caption, 32, "Inert command");

    e[7].Kind = ExtKindExportCommand;
    SetText(e[7].Menu.Caption, 32, "Export command");
    e[7].Menu.Procedure = MenuCommand;

    e[8].Kind = ExtKindSampleFunctionItem;
    e[8].SampleFunction.Tag = 3;
    SetText(e[8].SampleFunction.Caption, 32, "Sample item");

    e[9].Kind = ExtKindMixingMethod;
    e[9].Mixing.Usage = 3;
    SetText(e[9].Mixing.Name, 32, "Silence");
    /* All eight routines are the same, so CounterMix rises whichever one the host picks. */
    for (i = 0; i < 8; ++i) e[9].Mixing.Routines[i] = MixSilence;

    e[10].Kind = 99; /* unknown: ignored */
}

QV2_EXPORT int32_t QV2Initialize(char* Name, uint32_t Language, void* HostInstance,
                                 const TExtensionTable** Table_);
int32_t QV2Initialize(char* Name, uint32_t Language, void* HostInstance, const TExtensionTable** Table_) {
    (void)HostInstance;
    /* Any language other than English gets the French name. */
    strcpy(Name, Language == QV2LanguageEnglish ? "Every kind" : "Toutes sortes");
    Host = QV2GetQV2Interface();
    FillTable();
    *Table_ = (const TExtensionTable*)&Table;
    return 0;
}

QV2_EXPORT void QV2About(void);
void QV2About(void) {
    ++Counters[CounterAbout];
}

QV2_EXPORT void QV2Terminate(void);
void QV2Terminate(void) {
    Host->HostMessage("kinds", "Terminate", 0);
}
