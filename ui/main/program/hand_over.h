// The hand-over of a second start to the running instance: the message that travels over the local socket,
// and the rules for what the running instance does with it and with its own command line.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace qv2 {

// Program arguments 1..n joined with single blanks (a path with blanks split by the shell comes back whole).
QString JoinArguments(const QStringList& arguments);

// The longest path a module name can hold, in UTF-8 bytes.
inline constexpr int MaxPathBytes = 255;

// What a command line (or a hand-over) asks for.
enum class StartRequest { Nothing, NewSong, FirstRun, Open, TooLong };
// "" → nothing; exactly "-new" → the empty song stays; exactly "-first" → the help's first page; else a path
// (other cases of "-new" too) made absolute against folder. TooLong: the absolute path is over MaxPathBytes.
struct StartAction {
    StartRequest request = StartRequest::Nothing;
    std::string path; // Open: the absolute path; TooLong: the text as given
};
StartAction DecideStart(const QString& joined, const QString& folder);

// The message: the sender's working folder and the joined arguments, each UTF-8 with a 4-byte length before
// it. Decoding refuses anything malformed or longer than MaxHandOverBytes.
inline constexpr qsizetype MaxHandOverBytes = 64 * 1024;
struct HandOverMessage {
    QString folder;
    QString text;
};
QByteArray EncodeHandOver(const HandOverMessage& message);
// nullopt while the bytes are incomplete or when they are malformed (see complete).
std::optional<HandOverMessage> DecodeHandOver(const QByteArray& bytes, bool& malformed);

} // namespace qv2
