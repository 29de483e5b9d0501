// The view state's file: in the user's configuration folder normally, beside
// the database when the user chose the data folder.

#include "ui/local_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qm;

namespace {

// Follows one key through two settings files: written in the user's file, absent in a newly chosen
// folder, given another value there, and unchanged in the first file after switching back.
// LocalSettings takes its location from keepIn, so the choice is shared by every instance.
class LocalSettingsFile : public ::testing::Test {
protected:
    // Qt's test mode moves the standard locations elsewhere, so the real configuration is not
    // written to.
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    // The chosen folder is static state and would otherwise carry over into a later test.
    void TearDown() override { LocalSettings::keepIn(QString()); }

    const QString key = QStringLiteral("qm.nav.organiseOpen");
};

TEST_F(LocalSettingsFile, AChosenDataFolderKeepsTheViewStateAndTheUsersFileIsLeftAlone) {
    const QString userFile = LocalSettings::fileName();
    EXPECT_TRUE(userFile.startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)))
        << userFile.toStdString();
    LocalSettings().setValue(key, QStringLiteral("1"));

    QTemporaryDir data;
    LocalSettings::keepIn(data.path());
    EXPECT_EQ(QFileInfo(LocalSettings::fileName()).absolutePath(),
              QDir(data.path()).absolutePath());
    EXPECT_FALSE(LocalSettings().value(key).isValid()) << "a fresh folder starts fresh";
    LocalSettings().setValue(key, QStringLiteral("0"));
    EXPECT_EQ(LocalSettings().value(key).toString(), "0");
    EXPECT_TRUE(
        QFileInfo::exists(QDir(data.path()).filePath(QStringLiteral("quillmoth-view.ini"))));

    LocalSettings::keepIn(QString());
    EXPECT_EQ(LocalSettings::fileName(), userFile);
    EXPECT_EQ(LocalSettings().value(key).toString(), "1") << "the user's own value is untouched";
}

} // namespace
