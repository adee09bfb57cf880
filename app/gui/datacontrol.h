// Data controls and the picture containers bound to them.
//
// A data control reads one record source of the database file (a table, or a stored query of
// the catalogue without parameters) and keeps a current row. The controls open on one file share
// one connection of their own (not the program's), held while any of them is open.
// It is a hidden widget of its form, so forms declare it like any control. As a dynaset (the
// default) it holds every row of the source and moves with findFirst/findNext; as a table
// (tableType) it is a table-type result set that moves with setIndex and seek.
//
// A PictureBox bound to a data control shows the picture (an image file's bytes, PNG) of a field
// of the control's current row, and follows each move. Unbinding keeps the picture shown.
//
// Database failures throw db::DbError, as the result set itself does.
#pragma once

#include <QByteArray>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

#include "database.h"

namespace marlevo {

class DataControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString recordSource READ recordSource WRITE setRecordSource)
    Q_PROPERTY(bool tableType READ tableType WRITE setTableType)

public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& path);
    const QString& recordSource() const { return recordSource_; }
    void setRecordSource(const QString& source) { recordSource_ = source; }
    bool tableType() const { return tableType_; }
    void setTableType(bool tableType) { tableType_ = tableType; }

    // Opens the connection when needed and reads the record source again; the first row
    // becomes current.
    void refresh();
    // Releases the result and the connection.
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // The result set (its current row is the control's). Moving it directly needs moved()
    // afterwards so that bound pictures follow.
    db::Recordset& recordset() { return rs_; }
    const db::Recordset& recordset() const { return rs_; }

    void findFirst(const QString& criterion);
    void findNext(const QString& criterion);
    bool noMatch() const { return rs_.noMatch(); }
    void setIndex(const QString& indexName) { rs_.setIndex(indexName); }
    void seek(const QVariant& key1, const QVariant& key2 = {});
    void moveFirst();

    // A field of the current row, or an empty value at end of data.
    QVariant fieldOrEmpty(QStringView name) const;

    // Tells the bound pictures that the current row changed.
    void moved() { Q_EMIT repositioned(); }

Q_SIGNALS:
    void repositioned();

private:
    QString databaseName_;
    QString recordSource_;
    bool tableType_ = false;
    std::shared_ptr<db::Database> db_;
    db::Recordset rs_;
    int closerId_ = 0;
};

class PictureBox : public QLabel {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows the field of the control's current row, now and after every move.
    void bind(DataControl* source, const QString& field);
    // Stops following the control; the picture shown stays.
    void unbind();
    DataControl* boundTo() const { return source_; }

    // Shows an image from its file bytes; empty or unreadable bytes show nothing.
    void setPictureData(const QByteArray& data);
    void clearPicture() { setPictureData({}); }
    bool hasPicture() const { return !picture_.isNull(); }
    const QPixmap& picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBoundField();
    void showScaled();

    QPointer<DataControl> source_;
    QString field_;
    QMetaObject::Connection connection_;
    QPixmap picture_;
};

}  // namespace marlevo
