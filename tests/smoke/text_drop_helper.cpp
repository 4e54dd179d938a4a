// The text-drop test's helper: writes a song whose message opens when it is loaded, or plays another program
// that drags a file (a small window at the screen's top left that starts a drag of the file's address, as a
// file manager does, when the mouse is pressed in it).
//   text_drop_helper song <native.qv2>
//   text_drop_helper drag <file> <done-file>   (writes "dropped" to done-file once each drag has ended)
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstring>
#include <memory>

#include "core/short_string.h"
#include "core/song_ops.h"
#include "core/song_state.h"
#include "engine/engine_link_install.h"
#include "formats/native/qv2_module.h"

namespace {

int WriteSong(const char* path) {
    using namespace qv2;
    InstallEngineLink();
    InitSongModel();
    ModuleTitle = "Message";
    FieldAssign(ModuleMessage, "Read me first.");
    ShowMessageOnLoad = 1;
    const bool saved = SaveQV2Module(path);
    FreeSongMemory();
    return saved ? 0 : 1;
}

class DragSource final : public QWidget {
public:
    DragSource(QString file, QString done) : file_(std::move(file)), done_(std::move(done)) {
        setWindowTitle(QStringLiteral("qv2 drag source"));
        setGeometry(0, 0, 100, 100);
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(file_)});
        QDrag drag(this);
        drag.setMimeData(data.release()); // owned by the drag
        drag.exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        QFile done(done_);
        if (done.open(QIODevice::WriteOnly | QIODevice::Append)) done.write("dropped\n");
    }

private:
    QString file_;
    QString done_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "song") == 0) return WriteSong(argv[2]);
    if (argc != 4 || std::strcmp(argv[1], "drag") != 0) return 2;
    QApplication app(argc, argv);
    DragSource source(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    source.show();
    return QApplication::exec();
}
