/*
 * Turns a command line into a start request and packs one for another process as two
 * length-prefixed fields. DecodeHandOver reads from the first byte on each call, so it can be
 * tried again as more bytes gather. The folder and text it returns are the pair DecideStart takes.
 */
#include "ui/main/program/hand_over.h"

#include <QDir>
#include <QtEndian>

namespace qv2 {
namespace {

void AppendField(QByteArray& out, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    char length[4];
    qToBigEndian(static_cast<quint32>(utf8.size()), length);
    out.append(length, 4);
    out.append(utf8);
}

// Reads one field at pos; false when it is not all there yet. Sets malformed when it can never be read.
bool ReadField(const QByteArray& bytes, qsizetype& pos, QString& text, bool& malformed) {
    if (bytes.size() - pos < 4) return false;
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + pos);
    // Checked before waiting for the text: a length of 70000 is over the 65536 limit, so no
    // further bytes could make the field acceptable.
    if (length > static_cast<quint32>(MaxHandOverBytes)) {
        malformed = true;
        return false;
    }
    if (bytes.size() - pos - 4 < static_cast<qsizetype>(length)) return false;
    const QByteArray utf8 = bytes.mid(pos + 4, static_cast<qsizetype>(length));
    text = QString::fromUtf8(utf8);
    // fromUtf8 puts replacement characters in place of invalid bytes, so encoding the text again
    // gives different bytes.
    if (text.toUtf8() != utf8) { // not valid UTF-8
        malformed = true;
        return false;
    }
    pos += 4 + static_cast<qsizetype>(length);
    return true;
}

} // namespace

QString JoinArguments(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

StartAction DecideStart(const QString& joined, const QString& folder) {
    if (joined.isEmpty()) return {};
    if (joined == QLatin1String("-new")) return {StartRequest::NewSong, {}};
    if (joined == QLatin1String("-first")) return {StartRequest::FirstRun, {}};
    const QString absolute = QDir::cleanPath(QDir(folder).absoluteFilePath(joined));
    const QByteArray utf8 = absolute.toUtf8();
    // Both are measured because cleaning can shorten a path: a long text full of "../" may fit
    // once absolute, yet is still refused.
    if (utf8.size() > MaxPathBytes || joined.toUtf8().size() > MaxPathBytes)
        return {StartRequest::TooLong, joined.toStdString()};
    return {StartRequest::Open, utf8.toStdString()};
}

QByteArray EncodeHandOver(const HandOverMessage& message) {
    QByteArray out;
    AppendField(out, message.folder);
    AppendField(out, message.text);
    return out;
}

std::optional<HandOverMessage> DecodeHandOver(const QByteArray& bytes, bool& malformed) {
    malformed = bytes.size() > MaxHandOverBytes;
    if (malformed) return std::nullopt;
    HandOverMessage m;
    qsizetype pos = 0;
    if (!ReadField(bytes, pos, m.folder, malformed) || !ReadField(bytes, pos, m.text, malformed))
        return std::nullopt;
    // Folder "/a" and text "-new" take 6 + 8 = 14 bytes; a 15th byte makes the message malformed,
    // not the start of another.
    if (pos != bytes.size()) {
        malformed = true;
        return std::nullopt;
    }
    return m;
}

} // namespace qv2
