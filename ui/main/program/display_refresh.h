// The display refresh: while the program runs, once per output-buffer duration, the live displays follow the
// player (scopes, mixer, sample editor, time, pattern view, automation, instrument editor, About box). A
// single-shot timer on the user-interface thread, armed again after each refresh for the buffer's duration
// less the time the refresh took, at least 5 ms.
#pragma once

#include <QObject>
#include <QTimer>

#include "core/song_types.h"

namespace qv2 {

// The wait after a refresh: one buffer's duration in ms (integer divisions) less the refresh's own, >= 5.
int DisplayInterval(u32 bufferBytes, u32 mixFreq, u32 blockAlign, qint64 elapsedMs);

// One refresh, every step in order, each only when its window exists.
void DisplaySync();

class DisplayRefresh final : public QObject {
    Q_OBJECT
public:
    explicit DisplayRefresh(QObject* parent = nullptr);

    void Start();
    // No refresh runs after this returns.
    void Stop();
    bool Running() const { return running_; }

private:
    void Tick();

    QTimer timer_;
    bool running_ = false;
};

} // namespace qv2
