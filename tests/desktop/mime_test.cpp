// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's file type of dials, as a file manager sees it: the type's definition is
// compiled by update-mime-database into a data folder of the test's own, then asked through
// Qt's reader of that database.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QMimeDatabase>
#include <QProcess>
#include <QString>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/real6.h"
#include "model/sundial.h"
#include "model/sundialfile.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DialFileType, ADialIsKnownByItsNameOrByItsFormatTag) {
    test::ScratchDir data;
    fs::create_directories(data.path() / "mime" / "packages");
    fs::create_directories(data.path() / "home");
    fs::copy_file(UMBRAK_MIME_XML, data.path() / "mime" / "packages" / "umbrak.xml");
    QProcess update;
    update.start(QStringLiteral(UMBRAK_UPDATE_MIME_DATABASE),
                 {QString::fromStdString((data.path() / "mime").string())});
    ASSERT_TRUE(update.waitForFinished(60000)) << update.errorString().toStdString();
    ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    // Only this folder: the user's own types and the machine's stay out of it.
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((data.path() / "home").string()));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString(data.path().string()));

    // A dial of today's format, and the same record with the older format's tag.
    Sundial dial;
    InitSundial(dial);
    ASSERT_TRUE(SaveSundial(dial, data / "current.bin"));
    std::string older = ReadAll(data / "current.bin");
    const auto tag = Real6::FromDouble(5934.0);
    ASSERT_TRUE(tag.has_value());
    ASSERT_GE(older.size(), offsetof(Sundial, FileVersion) + sizeof(Real6));
    std::memcpy(older.data() + offsetof(Sundial, FileVersion), tag->bytes.data(), sizeof(Real6));
    test::WriteBytes(data / "older", older);
    // Not dials: the tag one byte off, and bytes of nothing.
    test::WriteBytes(data / "shifted.bin", std::string(1, '\0') + ReadAll(data / "current.bin"));
    test::WriteBytes(data / "zeros.bin", std::string(kSundialSize, '\0'));
    test::WriteBytes(data / "named.sol", "not read: the name says it");

    const QMimeDatabase types;
    const struct {
        const char* file;
        bool dial;
    } cases[] = {
        {"current.bin", true},  {"older", true},      {"named.sol", true},
        {"shifted.bin", false}, {"zeros.bin", false},
    };
    for (const auto& c : cases) {
        const QString type = types.mimeTypeForFile(QString::fromStdString(data / c.file)).name();
        EXPECT_EQ(type == QLatin1String("application/x-umbrak-sol"), c.dial)
            << c.file << " is " << type.toStdString();
    }
}

} // namespace
} // namespace umbrak
