/*
 * Moves WAVE bytes to and from the system clipboard through Qt's MIME data. Reading accepts either
 * of two type names, while writing publishes one. Nothing is cached: each call asks for the
 * clipboard again, and without one the queries report nothing and the writers do nothing.
 */
#include "ui/main/panels/system_wave_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

namespace qv2 {

namespace {

const QString WaveType = QStringLiteral("audio/wav");
const QString OldWaveType = QStringLiteral("audio/x-wav");

const QMimeData* data() {
    QClipboard* c = QGuiApplication::clipboard();
    return c ? c->mimeData() : nullptr;
}

} // namespace

bool SystemWaveClipboard::hasWave() const {
    const QMimeData* d = data();
    return d && (d->hasFormat(WaveType) || d->hasFormat(OldWaveType));
}

// Prefers audio/wav when both types are offered. Empty data becomes nullopt, so this can return
// nothing even after hasWave() said true, which tests only the format names.
std::optional<std::vector<u8>> SystemWaveClipboard::wave() const {
    const QMimeData* d = data();
    if (!d) return std::nullopt;
    const QByteArray bytes = d->hasFormat(WaveType) ? d->data(WaveType) : d->data(OldWaveType);
    if (bytes.isEmpty()) return std::nullopt;
    return std::vector<u8>(bytes.begin(), bytes.end());
}

void SystemWaveClipboard::setWave(std::vector<u8> bytes) {
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) return;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(WaveType, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));
    c->setMimeData(mime.release()); // the clipboard takes it
}

void SystemWaveClipboard::clear() {
    if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

} // namespace qv2
