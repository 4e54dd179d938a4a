// Opening and closing the audio output (user-interface thread).
//
// Three modes, by the settings: the looping wave ring refilled by the timer (the default), wave buffers
// queued to the device and rendered by the Player thread (CallbackThreadMode), and the ring with play and
// write cursors refilled by the timer (UseDirectSound). Whatever shapes the mix buffers or the output is
// changed only while the output is closed: CloseSound, change, OpenSound.
#pragma once

namespace qv2 {

// Opens the output as configured, with the stored settings brought into range first. On a device failure
// shows the device's error box; every failure leaves the output closed with its buffers released. A
// configured device that no longer exists, or a mode without devices, leaves it closed without a message.
// An output that is open is closed first. True when open afterwards.
bool OpenSound();

// Closes the output: sound off, the render context stopped (timer killed, Player thread ended), a render
// still running waited for, then playback stopped and the voices cleared, the device closed and every
// buffer released. Harmless when closed.
void CloseSound();

} // namespace qv2
