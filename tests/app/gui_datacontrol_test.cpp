// Data controls on one file share a connection only while one of them holds it, and a picture
// box reads the catalogue's PNG pictures as well as other image files and shows nothing for
// bytes that are no image.
#include <QBuffer>
#include <QFile>
#include <QImage>

#include "datacontrol.h"
#include "shutdown.h"
#include "testenv.h"

namespace marlevo {
namespace {

class DataControlTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        path_ = env().catalogueCopy();
    }
    static void openOn(DataControl& control, const QString& path) {
        control.setRecordSource(QStringLiteral("GroupsMV"));
        control.setDatabaseName(path);
        control.refresh();
    }
    QString path_;
};

TEST_F(DataControlTest, ControlsOnOneFileReadOnAfterAnotherCloses) {
    DataControl first;
    DataControl second;
    openOn(first, path_);
    openOn(second, path_);
    const int rows = first.recordset().recordCount();
    ASSERT_GT(rows, 0);
    EXPECT_EQ(second.recordset().recordCount(), rows);

    first.close();
    EXPECT_FALSE(first.isOpen());
    second.refresh();
    EXPECT_EQ(second.recordset().recordCount(), rows);
    first.refresh();  // opens again
    EXPECT_EQ(first.recordset().recordCount(), rows);
}

TEST_F(DataControlTest, NoConnectionOutlivesTheLastControl) {
    int before = 0;
    {
        DataControl control;
        openOn(control, path_);
        before = control.recordset().recordCount();
    }
    // The file is replaced by another with fewer rows: a connection kept from before would go
    // on reading the old one.
    const QString other = env().catalogueCopy(QStringLiteral("other"));
    test::execSql(other, QStringLiteral("DELETE FROM GroupsMV WHERE ID IN "
                                        "(SELECT ID FROM GroupsMV ORDER BY ID DESC LIMIT 3)"));
    ASSERT_TRUE(QFile::remove(path_));
    ASSERT_TRUE(QFile::rename(other, path_));

    DataControl control;
    openOn(control, path_);
    EXPECT_EQ(control.recordset().recordCount(), before - 3);

    CloseAllDbs();
    EXPECT_FALSE(control.isOpen());
}

QByteArray imageFile(const char* format) {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PictureBoxTest, ReadsImageFilesAndShowsNothingForOtherBytes) {
    const struct {
        const char* what;
        QByteArray bytes;
        bool shown;
    } cases[] = {
        {"png", imageFile("PNG"), true},
        {"bmp", imageFile("BMP"), true},
        {"png signature, damaged", imageFile("PNG").left(40), false},
        {"no image", QByteArray("not a picture"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        PictureBox box;
        box.resize(40, 40);
        box.setPictureData(c.bytes);
        EXPECT_EQ(box.hasPicture(), c.shown) << c.what;
        if (c.shown) {
            EXPECT_EQ(box.picture().size(), QSize(12, 8)) << c.what;
        }
    }
}

}  // namespace
}  // namespace marlevo
