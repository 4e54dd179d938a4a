// Showing the current instrument and sample, and the edits that write them.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "core/panel_rules.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "ui/main/panels/instrument_panels.h"
#include "ui/main/panels/panel_controls.h"

namespace qv2 {

namespace {

// Song texts are Windows-1252 bytes; the controls show them as Latin-1, which covers what a name holds.
QString songText(std::string_view s) {
    // The length is passed along, so the view need not end in a zero byte.
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
// Characters outside Latin-1 do not survive this conversion. The edit goes on showing what was
// typed until editing ends, when showStoredWhenEditsEnd puts the stored bytes back.
std::string songBytes(const QString& s) {
    return s.toLatin1().toStdString();
}

// Sets a control without its change signal, so that showing a value does not run the handler that
// stores it. The blocker lasts until the function returns, then restores the control's earlier
// blocking state.
template <class W, class V>
void setBlocked(W* w, V value) {
    const QSignalBlocker block(w);
    if constexpr (std::is_same_v<W, QLineEdit>) {
        w->setText(value);
    } else if constexpr (std::is_same_v<W, QCheckBox>) {
        w->setChecked(value);
    } else if constexpr (std::is_base_of_v<QSpinBox, W>) {
        // A number being typed already holds the value: setting it again would write the padded text
        // under the cursor ("0" typed becomes "00", and the next digit lands between them).
        if (w->value() != value) w->setValue(value);
    } else {
        w->setValue(value);
    }
}

// Clamped to the notes that have a name here: 0 shows as note 1, and 97 as note 96.
QString noteText(int note) {
    return songText(NoteName(std::clamp(note, 1, 96)).view());
}

char decimalSeparator() {
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? '.' : s.at(0).toLatin1();
}

QString hexText(int v) {
    return QString::fromStdString(HexByte(v));
}

bool xmMode() {
    return ModuleMode != 0;
}

// Finds the header of the current sample at each call, so handlers connected once keep writing to
// the sample shown. The index is held to 255.
TSampleHeader& bankHeader() {
    return SampleHeaders[std::min<int>(CurSample, 255)];
}

// Returns nullptr when no XM instrument is current or the sample number is above 15. A CurSample
// of 20 left from the native page, for example, gives nullptr until showXMSample has clamped it,
// so callers must test the result.
TXMSampleHeader* xmHeader() {
    if (CurInstrument < 1 || CurInstrument > MaxXMInstruments || CurSample > 15) return nullptr;
    return &XMSampleHeaders[CurInstrument][CurSample];
}

} // namespace

// ---- Instrument page ----

void InstrumentPanels::showInstrument() {
    const bool xm = xmMode();
    const int max = InstrumentMax(xm);
    const int n = std::clamp<int>(StepInstrument(CurInstrument, CurInstrument, xm), 1, max);
    CurInstrument = static_cast<u16>(n);
    setBlocked(c_->inbrt, n);
    c_->icaption->setText(QStringLiteral("Instrument ") + hexText(n));
    // Rows are matched by the instrument number kept in their user data, not by their position.
    // With no match the selection stays as it was.
    for (int i = 0; i < c_->linstr->count(); ++i) {
        QListWidgetItem* item = c_->linstr->item(i);
        if (item->data(Qt::UserRole).toInt() != n) continue;
        // Selecting the row would otherwise emit currentItemChanged, whose handler sets the number
        // box and so starts another change of instrument.
        const QSignalBlocker block(c_->linstr);
        c_->linstr->setCurrentItem(item);
        c_->linstr->scrollToItem(item);
    }
    setBlocked(c_->einamet, songText(InstrumentNames[n].view()));
    links.updateInstrumentParams();
    if (xm) {
        // Another XM instrument has its own samples, so the sample number starts again at 0 before
        // the sample is shown. In native mode samples belong to the bank and CurSample is kept.
        CurSample = 0;
        showXMSample();
    }
}

void InstrumentPanels::fillInstrumentList(const std::vector<InstrumentListItem>& items, int selected) {
    // Blocks from before clear() to the end of the filling. Clearing and adding rows can move the
    // current item, and its handler would then change CurInstrument while the list is only being
    // refreshed.
    const QSignalBlocker block(c_->linstr);
    c_->linstr->clear();
    for (const InstrumentListItem& it : items) {
        auto* item = new QListWidgetItem(songText(it.caption), c_->linstr);
        item->setData(Qt::UserRole, it.instrument);
        if (it.instrument == selected) c_->linstr->setCurrentItem(item);
    }
}

// Changes only the row's text, so the selection and the scroll position stay. An instrument that
// is not in the list changes nothing.
void InstrumentPanels::instrumentRenamed(int instrument, std::string_view caption) {
    for (int i = 0; i < c_->linstr->count(); ++i)
        if (c_->linstr->item(i)->data(Qt::UserRole).toInt() == instrument)
            c_->linstr->item(i)->setText(songText(caption));
}

void InstrumentPanels::showInstrumentName(std::string_view name) {
    setBlocked(c_->einamet, songText(name));
}

// Goes through every row, giving the normal colour as well as the disabled one, so a row marked
// earlier is restored. An empty vector clears all the marks.
void InstrumentPanels::markInaudibleInstruments(const std::vector<int>& instruments) {
    for (int i = 0; i < c_->linstr->count(); ++i) {
        QListWidgetItem* item = c_->linstr->item(i);
        const bool muted = std::find(instruments.begin(), instruments.end(),
                                     item->data(Qt::UserRole).toInt()) != instruments.end();
        item->setForeground(muted ? palette().color(QPalette::Disabled, QPalette::Text)
                                  : palette().color(QPalette::Text));
    }
}

void InstrumentPanels::connectInstrumentPage() {
    connect(c_->inbrt, &QSpinBox::valueChanged, this, [this](int n) {
        const bool xm = xmMode();
        // StepInstrument receives both the requested number and the one being left, and its result
        // may differ from the request. showInstrument then writes the accepted number back into
        // the box with signals blocked, so this handler does not run again.
        CurInstrument =
            static_cast<u16>(std::clamp(StepInstrument(n, CurInstrument, xm), 1, InstrumentMax(xm)));
        showInstrument();
    });
    // textEdited comes from the user's typing, not from setText, so showing a name does not store
    // it again.
    connect(c_->einamet, &QLineEdit::textEdited, this, [this](const QString& text) {
        SetInstrumentName(static_cast<u8>(CurInstrument), xmMode(), songBytes(text));
        links.updateInstrumentParams();
    });
    connect(c_->linstr, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null when the list has no current row. Choosing a row goes through the
        // number box, so typing, arrows and list share one path; if the box already has that
        // number, nothing happens.
        if (item) c_->inbrt->setValue(item->data(Qt::UserRole).toInt());
    });
    connect(c_->linstr, &QListWidget::itemClicked, this, [this] { links.dropFocus(); });
    connect(c_->linstr, &QListWidget::itemDoubleClicked, this, [this] { links.openInstrumentEditor(); });
}

// ---- Native sample page ----

void InstrumentPanels::showNativeVolume(int position, bool fromSlider) {
    if (!fromSlider) setBlocked(c_->s.volume, position);
    setBlocked(c_->s.volumeText, hexText(position));
}

// The slider gives an int, but the header and the text use a signed byte, hence the narrowing.
void InstrumentPanels::showNativePanning(int value, bool fromSlider) {
    if (!fromSlider) setBlocked(c_->s.panning, value);
    setBlocked(c_->s.panningText, QString::fromStdString(NativePanningText(static_cast<s8>(value))));
}

void InstrumentPanels::showNativeNote(int note) {
    setBlocked(c_->s.note, noteText(note));
}

// Both texts derive from BeatLength, the BPM together with the rate and the beats together with
// the frame count. A change of BeatLength therefore alters both.
void InstrumentPanels::showBeats() {
    const TSampleHeader& h = bankHeader();
    const char sep = decimalSeparator();
    setBlocked(c_->sbpm, QString::fromStdString(FourDecimals(SampleBpm(h.Rate, h.BeatLength), sep)));
    setBlocked(c_->sbeats, QString::fromStdString(FourDecimals(SampleBeats(h.Frames, h.BeatLength), sep)));
}

// Brings the sample number and header into order, then shows them. The corrections to the header
// are made even when the page is not built, because the sample editor is refreshed from the same
// song data.
void InstrumentPanels::showSample() {
    CurSample = std::min<u16>(CurSample, 255);
    const int n = CurSample;
    // The page's caption, kept as a hidden tab keeps it: the number box shows the number.
    pages_->widget(SamplePage)->setWindowTitle(Tr("Échantillon ", "Sample ") + hexText(n));
    TSampleHeader& h = SampleHeaders[n];
    const bool stored = !SampleFilePaths[n].empty();
    // A sample without a file path loses bits 1 and 4, while bit 2, the ssynchro box, is kept:
    // Flags 7 becomes 2. The skeep box shows bit 4 and is disabled for such a sample.
    if (!stored) h.Flags &= static_cast<u8>(~(1u | 4u));
    // Must come before showBeats, which passes the beat length to both calculations.
    if (h.BeatLength == 0) h.BeatLength = DefaultBeatLength;
    if (built_[SamplePage]) {
        setBlocked(c_->s.number, n);
        setBlocked(c_->s.name, songText(SampleNames[n].view()));
        showNativeVolume(PositionOfBankVolume(h.Volume), false);
        showNativePanning(h.Panning, false);
        showNativeNote(h.BaseNote);
        c_->skeep->setEnabled(stored);
        setBlocked(c_->skeep, (h.Flags & 4) != 0);
        setBlocked(c_->ssynchro, (h.Flags & 2) != 0);
        showBeats();
    } else {
        // Remembers that values were due, so that they can be shown when the page is built. The
        // controls are still null here and must not be touched.
        shownBeforeBuilt_[SamplePage] = true;
    }
    links.updateSampleParams();
}

void InstrumentPanels::connectSamplePage() {
    connect(c_->s.number, &QSpinBox::valueChanged, this, [this](int n) {
        CurSample = static_cast<u16>(n);
        showSample();
    });
    connect(c_->s.name, &QLineEdit::textEdited, this, [this](const QString& text) {
        SetSampleName(0, static_cast<u8>(CurSample), false, songBytes(text));
        links.updateSampleParams();
    });
    connect(c_->s.volume, &QSlider::valueChanged, this, [this](int position) {
        bankHeader().Volume = BankVolumeOfPosition(position);
        showNativeVolume(position, true);
    });
    connect(c_->s.volumeText, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text that cannot be read counts as 0 and the value is held to 0..128, so 255 stores
        // position 128. The typed text is left alone until editing ends, when the stored value is
        // shown.
        const int position = std::clamp(ReadHexEdit(text.toStdString()).value_or(0), 0, 128);
        // Blocked, since the slider's own handler would rewrite this text under the cursor.
        setBlocked(c_->s.volume, position);
        bankHeader().Volume = BankVolumeOfPosition(position);
    });
    connect(c_->s.panning, &QSlider::valueChanged, this, [this](int value) {
        bankHeader().Panning = static_cast<s8>(value);
        showNativePanning(value, true);
    });
    connect(c_->s.panningText, &QLineEdit::editingFinished, this, [this] {
        // A text that cannot be read leaves the stored panning unchanged, and the next line then
        // puts that value back in the edit.
        if (const auto p = ReadNativePanning(c_->s.panningText->text().toStdString()))
            bankHeader().Panning = *p;
        showNativePanning(bankHeader().Panning, false);
    });
    connect(c_->s.note, &QLineEdit::editingFinished, this, [this] {
        if (const auto note = NoteOfName(c_->s.note->text().toStdString())) bankHeader().BaseNote = *note;
        showNativeNote(bankHeader().BaseNote);
    });
    // Reads the stored note, not the edit's text, so a half-typed name does not affect the step.
    // The connections below copy this lambda, as the local one is gone when the function returns.
    const auto step = [this](int delta) {
        bankHeader().BaseNote = StepNote(bankHeader().BaseNote, delta);
        showNativeNote(bankHeader().BaseNote);
    };
    connect(c_->s.arrows.up, &QToolButton::clicked, this, [step] { step(1); });
    connect(c_->s.arrows.down, &QToolButton::clicked, this, [step] { step(-1); });
    connect(c_->s.arrows.octaveUp, &QToolButton::clicked, this, [step] { step(12); });
    connect(c_->s.arrows.octaveDown, &QToolButton::clicked, this, [step] { step(-12); });
    // Changes one bit and keeps the others: with Flags 5, switching bit 2 on gives 7, and
    // switching it off again gives 5.
    const auto flag = [](u8 bit, bool on) {
        TSampleHeader& h = bankHeader();
        h.Flags = static_cast<u8>(on ? h.Flags | bit : h.Flags & ~bit);
    };
    connect(c_->ssynchro, &QCheckBox::toggled, this, [flag](bool on) { flag(2, on); });
    connect(c_->skeep, &QCheckBox::toggled, this, [flag](bool on) { flag(4, on); });
    connect(c_->sbeats, &QLineEdit::editingFinished, this, [this] {
        TSampleHeader& h = bankHeader();
        // A sample without frames has no length to divide into beats, so the beat length stays as
        // it is.
        if (h.Frames == 0) return;
        if (const auto l = BeatLengthForBeats(
                h.Frames, ReadDecimal(c_->sbeats->text().toStdString(), decimalSeparator())))
            h.BeatLength = *l;
        // Only the other edit is refreshed here. The edit just finished is rewritten by the
        // handler that showStoredWhenEditsEnd connects.
        setBlocked(c_->sbpm,
                   QString::fromStdString(FourDecimals(SampleBpm(h.Rate, h.BeatLength), decimalSeparator())));
    });
    connect(c_->sbpm, &QLineEdit::editingFinished, this, [this] {
        TSampleHeader& h = bankHeader();
        if (h.Frames == 0) return;
        // The reverse of the beats edit: the BPM and the rate give the beat length, from which the
        // number of beats follows. An unreadable or refused value leaves BeatLength unchanged.
        if (const auto l =
                BeatLengthForBpm(h.Rate, ReadDecimal(c_->sbpm->text().toStdString(), decimalSeparator())))
            h.BeatLength = *l;
        setBlocked(c_->sbeats, QString::fromStdString(
                                   FourDecimals(SampleBeats(h.Frames, h.BeatLength), decimalSeparator())));
    });
}

// ---- XM sample page ----

void InstrumentPanels::showXMNote(int note) {
    setBlocked(c_->x.note, noteText(note));
}

// Works in two parts: the song's instrument data is brought up to date with the sample first,
// whether or not the page is built, and the controls are set afterwards.
void InstrumentPanels::showXMSample() {
    CurSample = std::min<u16>(CurSample, 15);
    TXMSampleHeader* h = xmHeader();
    const bool exists = h != nullptr && h->Size > 0;
    // A sample with data must lie within its instrument's slot count. With SlotCount 2 and sample
    // 3 holding data, the count becomes 4, since samples are numbered from 0. The count is only
    // raised here, never lowered.
    if (exists && Instruments[CurInstrument].SlotCount < CurSample + 1u) {
        Instruments[CurInstrument].SlotCount = static_cast<u16>(CurSample + 1);
        // InstrumentUsed counts from 0 while instruments count from 1. A sample that exists has a
        // header, which means CurInstrument is at least 1, so the index cannot go below zero.
        InstrumentUsed[CurInstrument - 1] = 1;
        FillInstrumentList();
        NumInstruments = std::max(NumInstruments, CurInstrument);
    }
    if (!built_[XMSamplePage]) {
        shownBeforeBuilt_[XMSamplePage] = true;
        if (h) links.updateSampleParams();
        return;
    }
    setBlocked(c_->x.number, static_cast<int>(CurSample));
    c_->x.caption->setText(QStringLiteral("Instrument ") + hexText(CurInstrument) + QStringLiteral(" / ") +
                           Tr("Échantillon ", "Sample ") + QString::number(CurSample, 16).toUpper());
    // Number and caption are already right at this point. Without a header there are no values to
    // read, so the remaining controls keep what they showed.
    if (!h) return;
    setBlocked(c_->x.name, songText(XMSampleNames[CurInstrument][CurSample].view()));
    // An empty sample, Size 0, has these controls disabled. The name and number edits are left out
    // of the list, so an empty slot can still be named and left.
    for (QWidget* w : std::initializer_list<QWidget*>{
             c_->x.volume, c_->x.volumeText, c_->x.panning, c_->x.panningText, c_->xptchb, c_->xptcht,
             c_->x.note, c_->x.arrows.up, c_->x.arrows.down, c_->x.arrows.octaveUp, c_->x.arrows.octaveDown})
        w->setEnabled(exists);
    setBlocked(c_->x.volume, static_cast<int>(h->Volume));
    setBlocked(c_->x.volumeText, hexText(h->Volume));
    setBlocked(c_->x.panning, static_cast<int>(h->Panning));
    setBlocked(c_->x.panningText, QString::fromStdString(XMPanningText(h->Panning)));
    setBlocked(c_->xptchb, static_cast<int>(h->FineTune));
    setBlocked(c_->xptcht, QString::fromStdString(FineTuneText(h->FineTune)));
    // The header stores the note as an offset, while the edit shows a named note; the two
    // conversion functions must be used as a pair.
    showXMNote(BaseNoteOfRelative(h->RelativeNote));
    links.updateSampleParams();
}

void InstrumentPanels::connectXMSamplePage() {
    connect(c_->x.number, &QSpinBox::valueChanged, this, [this](int n) {
        CurSample = static_cast<u16>(n);
        showXMSample();
    });
    connect(c_->x.name, &QLineEdit::textEdited, this, [this](const QString& text) {
        SetSampleName(static_cast<u8>(CurInstrument), static_cast<u8>(CurSample), true, songBytes(text));
        links.updateSampleParams();
    });
    connect(c_->x.volume, &QSlider::valueChanged, this, [this](int v) {
        // The slider's value is stored as it is, with no conversion as on the native page. Without
        // a header nothing is stored, but the text still follows the slider.
        if (TXMSampleHeader* h = xmHeader()) h->Volume = static_cast<u8>(v);
        setBlocked(c_->x.volumeText, hexText(v));
    });
    connect(c_->x.volumeText, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int v = std::clamp(ReadHexEdit(text.toStdString()).value_or(0), 0, 128);
        // The slider is moved with signals blocked so that its handler does not replace the text
        // being typed. An unreadable text counts as 0 and larger values stop at 128.
        setBlocked(c_->x.volume, v);
        if (TXMSampleHeader* h = xmHeader()) h->Volume = static_cast<u8>(v);
    });
    connect(c_->x.panning, &QSlider::valueChanged, this, [this](int v) {
        if (TXMSampleHeader* h = xmHeader()) h->Panning = static_cast<u8>(v);
        setBlocked(c_->x.panningText, QString::fromStdString(XMPanningText(static_cast<u8>(v))));
    });
    connect(c_->x.panningText, &QLineEdit::editingFinished, this, [this] {
        TXMSampleHeader* h = xmHeader();
        if (!h) return;
        // A refused text leaves the panning as stored; slider and text are then both set from the
        // header, so they agree in either case.
        if (const auto p = ReadXMPanning(c_->x.panningText->text().toStdString())) h->Panning = *p;
        setBlocked(c_->x.panning, static_cast<int>(h->Panning));
        setBlocked(c_->x.panningText, QString::fromStdString(XMPanningText(h->Panning)));
    });
    connect(c_->xptchb, &QSlider::valueChanged, this, [this](int v) {
        if (TXMSampleHeader* h = xmHeader()) h->FineTune = static_cast<s8>(v);
        setBlocked(c_->xptcht, QString::fromStdString(FineTuneText(static_cast<s8>(v))));
    });
    connect(c_->xptcht, &QLineEdit::editingFinished, this, [this] {
        TXMSampleHeader* h = xmHeader();
        if (!h) return;
        // Stored only if the text can be read. Both controls then show the header's value, which
        // is the old one after a refusal.
        if (const auto f = ReadFineTune(c_->xptcht->text().toStdString())) h->FineTune = *f;
        setBlocked(c_->xptchb, static_cast<int>(h->FineTune));
        setBlocked(c_->xptcht, QString::fromStdString(FineTuneText(h->FineTune)));
    });
    connect(c_->x.note, &QLineEdit::editingFinished, this, [this] {
        TXMSampleHeader* h = xmHeader();
        if (!h) return;
        if (const auto note = NoteOfName(c_->x.note->text().toStdString()))
            h->RelativeNote = RelativeOfBaseNote(*note);
        showXMNote(BaseNoteOfRelative(h->RelativeNote));
    });
    const auto step = [this](int delta) {
        TXMSampleHeader* h = xmHeader();
        if (!h) return;
        // The step is made on the base note, so StepNote works on the same scale as on the native
        // page, and the result is turned back into an offset for the header.
        h->RelativeNote = RelativeOfBaseNote(StepNote(BaseNoteOfRelative(h->RelativeNote), delta));
        showXMNote(BaseNoteOfRelative(h->RelativeNote));
    };
    connect(c_->x.arrows.up, &QToolButton::clicked, this, [step] { step(1); });
    connect(c_->x.arrows.down, &QToolButton::clicked, this, [step] { step(-1); });
    connect(c_->x.arrows.octaveUp, &QToolButton::clicked, this, [step] { step(12); });
    connect(c_->x.arrows.octaveDown, &QToolButton::clicked, this, [step] { step(-12); });
}

// ---- Every page ----

void InstrumentPanels::showStoredWhenEditsEnd(Page page) {
    // Connected after each edit's own handlers, so that an edit that ends (Enter, focus out) shows what they
    // stored, in the edit's format: a refused text goes back to the stored value, a clamped one to the
    // clamped value, a name to the bytes the song holds.
    const std::function<void()> shows[] = {
        [this] { showInstrumentName(InstrumentNames[CurInstrument & 0xFF].view()); },
        [this] { showSample(); },
        [this] { showXMSample(); },
    };
    // The page must already be built, as edits added later would not be connected. The search goes
    // through all descendants, so it also finds the line edit inside a spin box: finishing a
    // number shows the stored values too.
    for (QLineEdit* edit : pages_->widget(page)->findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::editingFinished, this, shows[page]);
}

} // namespace qv2
