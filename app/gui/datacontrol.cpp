#include "datacontrol.h"

#include <QBuffer>
#include <QImageReader>
#include <QRegularExpression>
#include <map>

#include "shutdown.h"

namespace marlevo {

// ---- DataControl ----------------------------------------------------------------------------

namespace {

// A form opens several controls on the same file: they share one connection, which closes with
// the last control that holds it.
std::shared_ptr<db::Database> sharedConnection(const QString& path) {
    static std::map<QString, std::weak_ptr<db::Database>> open;
    std::weak_ptr<db::Database>& slot = open[path];
    if (std::shared_ptr<db::Database> db = slot.lock())
        return db;
    db::Database::Options options;
    options.attachHost = false;
    std::shared_ptr<db::Database> db = db::Database::open(path, options);
    slot = db;
    return db;
}

}  // namespace

DataControl::DataControl(QWidget* parent) : QWidget(parent) {
    setVisible(false);
    closerId_ = addDatabaseCloser([this] { close(); });
}

DataControl::~DataControl() {
    removeDatabaseCloser(closerId_);
}

void DataControl::setDatabaseName(const QString& path) {
    if (path == databaseName_)
        return;
    close();
    databaseName_ = path;
}

void DataControl::refresh() {
    if (!db_)
        db_ = sharedConnection(databaseName_);
    if (data::findStoredQuery(recordSource_)) {
        rs_ = db::runStoredQuery(*db_, recordSource_);
    } else if (tableType_) {
        rs_ = db_->openTable(recordSource_);
    } else {
        // A table of the schema named by the form (never by outside input); openTable checks
        // that it exists before its rows are read.
        static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!plainName.match(recordSource_).hasMatch()) {
            db::raise(db::ErrorKind::ItemNotFound, recordSource_);
        }
        db_->openTable(recordSource_);
        rs_ = db_->openRecordsetSql(QStringLiteral("SELECT * FROM \"%1\"").arg(recordSource_));
    }
    moved();
}

void DataControl::close() {
    rs_.close();
    rs_ = db::Recordset();
    db_.reset();
}

void DataControl::findFirst(const QString& criterion) {
    rs_.findFirst(criterion);
    moved();
}

void DataControl::findNext(const QString& criterion) {
    rs_.findNext(criterion);
    moved();
}

void DataControl::seek(const QVariant& key1, const QVariant& key2) {
    rs_.seek(key1, key2);
    moved();
}

void DataControl::moveFirst() {
    rs_.moveFirst();
    moved();
}

QVariant DataControl::fieldOrEmpty(QStringView name) const {
    if (!rs_.isOpen() || rs_.eof() || rs_.bof())
        return {};
    return rs_.field(name);
}

// ---- PictureBox -----------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setMinimumSize(1, 1);
}

void PictureBox::bind(DataControl* source, const QString& field) {
    unbind();
    source_ = source;
    field_ = field;
    if (!source)
        return;
    connection_ = connect(source, &DataControl::repositioned, this, &PictureBox::showBoundField);
    showBoundField();
}

void PictureBox::unbind() {
    if (connection_)
        disconnect(connection_);
    connection_ = {};
    source_ = nullptr;
}

void PictureBox::showBoundField() {
    if (!source_)
        return;
    try {
        setPictureData(source_->fieldOrEmpty(field_).toByteArray());
    } catch (const std::exception&) {
        clearPicture();
    }
}

void PictureBox::setPictureData(const QByteArray& data) {
    picture_ = QPixmap();
    // PNG, the catalogue's format, is read by name: guessing the format from the bytes would
    // first load and ask every image format plugin.
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.startsWith(pngSignature)) {
        QBuffer buffer;
        buffer.setData(data);
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        picture_ = QPixmap::fromImage(reader.read());
    } else if (!data.isEmpty()) {
        picture_.loadFromData(data);
    }
    showScaled();
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showScaled();
}

void PictureBox::showScaled() {
    if (picture_.isNull()) {
        QLabel::clear();
        return;
    }
    const QSize room = contentsRect().size();
    if (picture_.width() <= room.width() && picture_.height() <= room.height()) {
        setPixmap(picture_);
    } else {
        setPixmap(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

}  // namespace marlevo
