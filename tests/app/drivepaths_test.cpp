// Drive paths map to folders of this system; names below a drive root match without regard to
// case.
#include <QDir>

#include "drivepaths.h"
#include "testenv.h"

namespace marlevo {
namespace {

using test::AppTest;
using test::writeFile;

class DrivePaths : public AppTest {};

TEST_F(DrivePaths, MapToTheDriveRoots) {
    writeFile(env().drive('d') + QStringLiteral("/depot/bx32.mda"), "x");
    writeFile(env().drive('e') + QStringLiteral("/Depot/Sub/File.MDA"), "x");
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {
        {"c:\\depot\\bx32.mda", env().home() + QStringLiteral("/depot/bx32.mda")},
        {"C:\\", env().home()},
        {"d:\\DEPOT\\BX32.MDA", env().drive('d') + QStringLiteral("/depot/bx32.mda")},
        {"D:/depot//bx32.mda", env().drive('d') + QStringLiteral("/depot/bx32.mda")},
        {"e:\\depot\\sub\\file.mda", env().drive('e') + QStringLiteral("/Depot/Sub/File.MDA")},
        // Not there: the rest keeps its spelling from the first missing name on.
        {"e:\\DEPOT\\New\\X.mda", env().drive('e') + QStringLiteral("/Depot/New/X.mda")},
        {"f:", env().drive('f')},
        {"f:\\.\\a", env().drive('f') + QStringLiteral("/a")},
        // Paths of this system and other texts stay as they are.
        {"/var/lib/bx32.mda", QStringLiteral("/var/lib/bx32.mda")},
        {"depot\\bx32.mda", QStringLiteral("depot\\bx32.mda")},
        {"1:\\x", QStringLiteral("1:\\x")},
        {"", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(toLocalPath(QString::fromLatin1(c.stored)), c.expected);
    }
}

TEST_F(DrivePaths, ExactSpellingWinsOverOtherCases) {
    writeFile(env().drive('d') + QStringLiteral("/DEPOT/BX32.MDA"), "upper");
    writeFile(env().drive('d') + QStringLiteral("/depot/bx32.mda"), "lower");
    EXPECT_EQ(toLocalPath(QStringLiteral("d:\\depot\\bx32.mda")),
              env().drive('d') + QStringLiteral("/depot/bx32.mda"));
    EXPECT_EQ(toLocalPath(QStringLiteral("d:\\DEPOT\\BX32.MDA")),
              env().drive('d') + QStringLiteral("/DEPOT/BX32.MDA"));
    // Neither spelling exact: the first in sorted order.
    EXPECT_EQ(toLocalPath(QStringLiteral("d:\\Depot\\Bx32.mda")),
              env().drive('d') + QStringLiteral("/DEPOT/BX32.MDA"));
}

TEST_F(DrivePaths, RootsComeFromTheEnvironment) {
    qunsetenv("MARLEVO_DRIVE_D");
    qunsetenv("MARLEVO_DRIVE_C");
    EXPECT_EQ(driveRoot(u'd'), QStringLiteral("/mnt/d"));
    EXPECT_EQ(driveRoot(u'Z'), QStringLiteral("/mnt/z"));
    EXPECT_EQ(driveRoot(u'c'), env().home());  // the home folder
    qputenv("MARLEVO_DRIVE_Z", QFile::encodeName(env().root() + QStringLiteral("/z/")));
    EXPECT_EQ(driveRoot(u'z'), env().root() + QStringLiteral("/z"));
    qunsetenv("MARLEVO_DRIVE_Z");
}

TEST_F(DrivePaths, ProbeTellsAbsentFromFailed) {
    const QString file = env().root() + QStringLiteral("/file.mda");
    writeFile(file, "x");
    QDir(env().root()).mkpath(QStringLiteral("folder.mda"));
    EXPECT_EQ(probeFile(file), FileProbe::Found);
    EXPECT_EQ(probeFile(env().root() + QStringLiteral("/missing.mda")), FileProbe::Absent);
    EXPECT_EQ(probeFile(env().root() + QStringLiteral("/folder.mda")), FileProbe::Absent);
    EXPECT_EQ(probeFile(file + QStringLiteral("/below")), FileProbe::Absent);
    EXPECT_EQ(probeFile(QString()), FileProbe::Absent);
    EXPECT_EQ(probeFile(env().root() + u'/' + QString(300, u'n')), FileProbe::Failed);
}

}  // namespace
}  // namespace marlevo
