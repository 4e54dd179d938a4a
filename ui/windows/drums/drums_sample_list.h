// The drums window's sample list: the 256 samples of the bank ("NN name", the number in two hexadecimal
// digits), laid over a drum track's name; choosing an entry makes it the sample the track plays. Enter,
// Escape and leaving the list hide it.
#pragma once

#include <QListWidget>

namespace qv2 {

// "NN name" of bank sample n, its stored name decoded from Windows-1252.
QString DrumSampleText(int sample);

class DrumsSampleList final : public QListWidget {
    Q_OBJECT
public:
    explicit DrumsSampleList(QWidget* parent);

    // The entries from the sample names.
    void Refill();
    // Shown over the track's row (y the row's top), the track's sample selected, with the focus.
    void OpenFor(int track, int rowTop);
    void Close();
    int Track() const { return track_; }

signals:
    // DrumSamples[track] changed.
    void sampleChosen(int track);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void choose(int row);

    int track_ = -1;
};

} // namespace qv2
